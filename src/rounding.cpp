// The integers near a Fraction, and its integer powers.

#include <cstdint>
#include <utility>

#include "fraction/fraction.h"
#include "src/lowest_terms.h"
#include "src/signed_terms.h"

namespace {

// The way an exact quotient is rounded to an integer.
enum class Rounding { kDown, kUp, kTowardZero, kHalfToEven };

// The value's lowest terms, signs kept where they are.
Fraction lowestTermsOf(const Fraction& value) {
  Fraction lowest =
      Fraction::fromParts(value.getNumerator(), value.getDenominator());
  lowest.reduce();
  return lowest;
}

// value rounded `kRounding`'s way, as n/1; x/0 and 0/0 in lowest terms.
template <Rounding kRounding>
Fraction rounded(const Fraction& value) {
  const auto [n, magnitude] = fractions::detail::SignedTermsOf::of(value);
  if (magnitude == 0) return Fraction::fromParts(static_cast<int>(n), 0);
  const std::int64_t d = magnitude;
  // Floor division: the quotient toward minus infinity, and a remainder
  // from 0 to d - 1.
  std::int64_t quotient = n / d;
  std::int64_t remainder = n % d;
  if (remainder < 0) {
    --quotient;
    remainder += d;
  }
  if (remainder != 0) {
    switch (kRounding) {
      case Rounding::kDown:
        break;
      case Rounding::kUp:
        ++quotient;
        break;
      case Rounding::kTowardZero:
        if (quotient < 0) ++quotient;
        break;
      case Rounding::kHalfToEven:
        if (2 * remainder > d || (2 * remainder == d && quotient % 2 != 0)) {
          ++quotient;
        }
        break;
    }
  }
  return Fraction(static_cast<int>(static_cast<std::uint32_t>(quotient)));
}

// base^exponent modulo 2^32, by squaring.
std::uint32_t power(std::uint32_t base, std::uint32_t exponent) {
  std::uint32_t result = 1;
  while (exponent != 0) {
    if ((exponent & 1u) != 0) result *= base;
    base *= base;
    exponent >>= 1;
  }
  return result;
}

}  // namespace

Fraction floor(const Fraction& value) {
  return rounded<Rounding::kDown>(value);
}

Fraction ceil(const Fraction& value) { return rounded<Rounding::kUp>(value); }

Fraction trunc(const Fraction& value) {
  return rounded<Rounding::kTowardZero>(value);
}

Fraction round(const Fraction& value) {
  return rounded<Rounding::kHalfToEven>(value);
}

Fraction pow(const Fraction& base, int exponent) {
  // The lowest terms with their signs where they are: the product of
  // copies of base, each reduced, puts the signs there too.
  const Fraction lowest = lowestTermsOf(base);
  std::int32_t n = lowest.getNumerator(), d = lowest.getDenominator();
  if (exponent < 0) std::swap(n, d);
  // The exponent's magnitude, -2147483648's included.
  const std::uint32_t times = exponent < 0
                                  ? 0u - static_cast<std::uint32_t>(exponent)
                                  : static_cast<std::uint32_t>(exponent);
  const fractions::detail::Parts parts = fractions::detail::lowestTermsOf(
      static_cast<std::int32_t>(power(static_cast<std::uint32_t>(n), times)),
      static_cast<std::int32_t>(power(static_cast<std::uint32_t>(d), times)));
  return Fraction::fromParts(parts.numerator, parts.denominator);
}
