// Arithmetic of Fraction. Products, sums and differences are taken in
// uint32_t, where wrapping modulo 2^32 is defined, and converted back.

#include "fraction/fraction.h"
#include "fraction/magnitude.h"

namespace {

constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

}  // namespace

Fraction Fraction::reducedFrom(std::uint32_t numerator,
                               std::uint32_t denominator) {
  Fraction result;
  result.numerator = static_cast<std::int32_t>(numerator);
  result.denominator = static_cast<std::int32_t>(denominator);
  fraction_internal::reduceParts(result.numerator, result.denominator);
  return result;
}

Fraction Fraction::operator+(const Fraction& other) const {
  return reducedFrom(bits(numerator) * bits(other.denominator) +
                         bits(denominator) * bits(other.numerator),
                     bits(denominator) * bits(other.denominator));
}

Fraction Fraction::plus(const Fraction& other) const { return *this + other; }

Fraction Fraction::operator-(const Fraction& other) const {
  return subtract(*this, other);
}

Fraction subtract(const Fraction& a, const Fraction& b) {
  return Fraction::reducedFrom(bits(a.numerator) * bits(b.denominator) -
                                   bits(a.denominator) * bits(b.numerator),
                               bits(a.denominator) * bits(b.denominator));
}

Fraction Fraction::operator*(const Fraction& other) const {
  return reducedFrom(bits(numerator) * bits(other.numerator),
                     bits(denominator) * bits(other.denominator));
}

Fraction Fraction::operator/(const Fraction& other) const {
  return reducedFrom(bits(numerator) * bits(other.denominator),
                     bits(denominator) * bits(other.numerator));
}

Fraction Fraction::operator++() {
  numerator = static_cast<std::int32_t>(bits(numerator) + bits(denominator));
  return *this;
}

Fraction Fraction::operator++(int) {
  Fraction before = *this;
  ++*this;
  return before;
}
