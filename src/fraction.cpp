// Lifecycle, text and conversion of Fraction.

#include "fraction/fraction.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "src/exact_double.h"
#include "src/lowest_terms.h"
#include "src/texts.h"

Fraction::Fraction(int numerator, int denominator) {
  // A zero denominator is reported but not stored: the default 1 stays, so
  // the fraction is still a usable value.
  if (denominator == 0) {
    std::cout << fractions::detail::texts::kZeroDenominator << std::endl;
    setParts(numerator, 1);
  } else {
    setParts(numerator, denominator);
  }
}

Fraction Fraction::fromParts(int numerator, int denominator) noexcept {
  Fraction fraction;
  fraction.setParts(numerator, denominator);
  return fraction;
}

void Fraction::setParts(std::int32_t new_numerator,
                        std::int32_t new_denominator) {
  numerator = new_numerator;
  denominator = new_denominator;
  const fractions::detail::Parts lowest =
      fractions::detail::lowestTermsOf(numerator, denominator);
  lowest_numerator = lowest.numerator;
  lowest_denominator = lowest.denominator;
}

bool Fraction::keepsLowestTerms() const {
  return fractions::detail::lowestTermsOf(numerator, denominator) ==
         fractions::detail::Parts{lowest_numerator, lowest_denominator};
}

void Fraction::setText(const char* new_text) {
  setText(new_text == nullptr ? std::string_view()
                              : std::string_view(new_text));
}

// The text ends at a NUL, as getText's reader would see it end.
void Fraction::setText(std::string_view new_text) {
  text.assign(new_text.substr(0, new_text.find('\0')));
}

Fraction::operator double() const noexcept {
  // A division by zero is undefined even for doubles, so the three values
  // with a zero denominator are given, not divided out.
  if (denominator == 0) {
    if (numerator == 0) return std::numeric_limits<double>::quiet_NaN();
    return numerator > 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
  }
  // Zero is +0.0 whatever the denominator's sign, as it is for any other
  // rational type; the division would give -0.0 for 0/-5.
  if (numerator == 0) return 0.0;
  // Both parts are exact in a double, so the one rounding is the
  // division's.
  return static_cast<double>(numerator) / denominator;
}

std::optional<Fraction> Fraction::fromDouble(double value) {
  if (std::isnan(value)) return fromParts(0, 0);
  if (std::isinf(value)) return fromParts(value > 0 ? 1 : -1, 0);
  const auto [numerator, exponent] = fractions::detail::binaryFractionOf(value);
  if (numerator == 0) return fromParts(0, 1);
  const auto fits = [](std::int64_t part) {
    return part >= INT32_MIN && part <= INT32_MAX;
  };
  if (exponent >= 0) {
    // An integer: it fits only below 2^31 in magnitude.
    if (exponent > 31) return std::nullopt;
    const std::int64_t whole = numerator * (std::int64_t{1} << exponent);
    if (!fits(whole)) return std::nullopt;
    return fromParts(static_cast<int>(whole), 1);
  }
  // A denominator of 2^31 does not fit a positive int.
  if (exponent < -30 || !fits(numerator)) return std::nullopt;
  return fromParts(static_cast<int>(numerator), 1 << -exponent);
}
