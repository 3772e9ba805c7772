// Arithmetic of Fraction. Products, sums and differences are taken in
// uint32_t, where wrapping modulo 2^32 is defined, and converted back; sums
// of fractions in lowest terms take a shorter way to the same result.

#include <cstdint>

#include "fraction/fraction.h"
#include "fraction/magnitude.h"

namespace {

using fraction_internal::divideExactly;
using fraction_internal::gcdOfMagnitudes;
using fraction_internal::magnitude;

constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

constexpr bool fitsIn32Bits(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

Fraction Fraction::reducedFrom(std::uint32_t numerator,
                               std::uint32_t denominator) {
  Fraction result;
  result.setParts(static_cast<std::int32_t>(numerator),
                  static_cast<std::int32_t>(denominator));
  result.reduce();
  return result;
}

Fraction Fraction::sumOf(const Fraction& x, const Fraction& y,
                         bool subtracting) {
  const std::int64_t sign = subtracting ? -1 : 1;
  const auto wide = [](std::int32_t part) {
    return static_cast<std::int64_t>(part);
  };
  // Each product is exact in 64 bits, but their sum can reach 2^63
  // (-2147483648 squared, twice), so it is added modulo 2^64. Only that one
  // sum comes out wrong, as -2^63, and it fails the 32-bit test as it
  // should; modulo 2^32 every sum is the wrapped 32-bit one.
  const std::int64_t sum = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(wide(x.numerator) * wide(y.denominator)) +
      static_cast<std::uint64_t>(sign * wide(x.denominator) *
                                 wide(y.numerator)));
  const std::int64_t product = wide(x.denominator) * wide(y.denominator);
  if (product == 0 || !fitsIn32Bits(sum) || !fitsIn32Bits(product)) {
    return reducedFrom(static_cast<std::uint32_t>(sum),
                       static_cast<std::uint32_t>(product));
  }
  // Nothing wrapped, so the result is the exact sum in lowest terms, with
  // the signs where the products put them, and the operands may be taken
  // in lowest terms first: that divides both products by the same positive
  // number. Then, with g = gcd(d1, d2), d1 = g a and d2 = g b, the sum is
  // g (n1 b + n2 a) over g g a b. As n1 shares nothing with a, nor n2 with
  // b, nor a with b, the numerator n1 b + n2 a shares nothing with a b, and
  // the sum's gcd is g h with h = gcd(n1 b + n2 a, g): gcds of values no
  // larger than the operands', where reducing the products would take the
  // gcd of the products. boost::rational adds the same way.
  const auto lowest = [](std::int32_t part, std::uint32_t divisor) {
    return divisor == 1 ? part : divideExactly(part, divisor);
  };
  const std::int64_t n1 = lowest(x.numerator, x.parts_gcd);
  const std::int32_t d1 = lowest(x.denominator, x.parts_gcd);
  const std::int64_t n2 = sign * lowest(y.numerator, y.parts_gcd);
  const std::int32_t d2 = lowest(y.denominator, y.parts_gcd);
  Fraction result;
  const std::uint32_t g = gcdOfMagnitudes(magnitude(d1), magnitude(d2));
  if (g == 1) {
    result.numerator = static_cast<std::int32_t>(n1 * d2 + n2 * d1);
    result.denominator = static_cast<std::int32_t>(wide(d1) * wide(d2));
    return result;
  }
  // 32-bit divisions throughout: 64-bit ones cost several times as much.
  const std::int64_t a = divideExactly(d1, g);
  const std::int64_t b = divideExactly(d2, g);
  const auto numerator = static_cast<std::int32_t>(n1 * b + n2 * a);
  // g is small next to the numerator, so one remainder first spares the
  // gcd most of its rounds.
  const std::uint32_t h = gcdOfMagnitudes(magnitude(numerator) % g, g);
  result.numerator = divideExactly(numerator, h);
  result.denominator = static_cast<std::int32_t>(a * divideExactly(d2, h));
  return result;
}

Fraction Fraction::operator+(const Fraction& other) const {
  return sumOf(*this, other, false);
}

Fraction Fraction::plus(const Fraction& other) const { return *this + other; }

Fraction Fraction::operator-(const Fraction& other) const {
  return subtract(*this, other);
}

Fraction subtract(const Fraction& a, const Fraction& b) {
  return Fraction::sumOf(a, b, true);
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
  const std::int64_t exact = std::int64_t{numerator} + denominator;
  // gcd(n + d, d) = gcd(n, d), unless the sum wrapped.
  if (fitsIn32Bits(exact)) {
    numerator = static_cast<std::int32_t>(exact);
  } else {
    setParts(static_cast<std::int32_t>(exact), denominator);
  }
  return *this;
}

Fraction Fraction::operator++(int) {
  Fraction before = *this;
  ++*this;
  return before;
}
