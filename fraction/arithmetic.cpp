// Arithmetic of Fraction: the schoolbook formula on the stored parts,
// wrapped modulo 2^32 and reduced with its signs kept.

#include <cassert>
#include <cstdint>

#include "fraction/fraction.h"
#include "fraction/lowest_terms.h"

namespace {

using fraction_internal::binaryGcd;
using fraction_internal::divideExactly;
using fraction_internal::kSmall;
using fraction_internal::kSmallGcds;
using fraction_internal::lowestTermsOf;
using fraction_internal::magnitude;
using fraction_internal::nonzeroDivisor;
using fraction_internal::quickGcd;
using fraction_internal::quotientBySmall;
using fraction_internal::Terms;
using fraction_internal::TwoGcds;
using fraction_internal::twoGcds;
using fraction_internal::withSignOf;

constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

constexpr std::int64_t wide(std::int32_t value) { return value; }

constexpr bool fitsIn32Bits(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

// x + y, or x - y when `subtracting`, of fractions given by their stored
// parts and their lowest terms.
template <bool subtracting>
Terms sum(Terms x, Terms x_lowest, Terms y, Terms y_lowest) {
  const std::int64_t sign = subtracting ? -1 : 1;
  // Each product is exact in 64 bits, but their sum can reach 2^63
  // (-2147483648 squared, twice), so it is added modulo 2^64. Only that one
  // sum comes out wrong, as -2^63, and it fails the 32-bit test as it
  // should; modulo 2^32 every sum is the wrapped 32-bit one.
  const auto exact_sum = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(wide(x.numerator) * y.denominator) +
      static_cast<std::uint64_t>(sign * wide(x.denominator) * y.numerator));
  const std::int64_t exact_product = wide(x.denominator) * y.denominator;
  if (exact_product == 0 || !fitsIn32Bits(exact_sum) ||
      !fitsIn32Bits(exact_product)) [[unlikely]] {
    return lowestTermsOf(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(exact_sum)),
        static_cast<std::int32_t>(static_cast<std::uint32_t>(exact_product)));
  }
  // Nothing wrapped, so the result is the exact sum in lowest terms, with
  // the signs where the products put them; the lowest terms of the
  // operands give the same, as they only divide both products by the same
  // positive number. With g = gcd(d1, d2), d1 = g a and d2 = g b, the sum
  // is g (n1 b + n2 a) over g g a b. As n1 shares nothing with a, nor n2
  // with b, nor a with b, the numerator n1 b + n2 a shares nothing with
  // a b, so the sum's gcd is g gcd(n1 b + n2 a, g), which is the gcd of
  // the numerator and g g.
  const std::int64_t n1 = x_lowest.numerator;
  const std::int32_t d1 = x_lowest.denominator;
  const std::int64_t n2 = sign * y_lowest.numerator;
  const std::int32_t d2 = y_lowest.denominator;
  const auto numerator = static_cast<std::int32_t>(n1 * d2 + n2 * d1);
  const auto denominator = static_cast<std::int32_t>(wide(d1) * d2);
  const std::uint32_t g = quickGcd(magnitude(d1), magnitude(d2));
  // g g divides the denominator, so it fits.
  const std::uint32_t g_squared = g * g;
  const std::uint32_t numerator_magnitude = magnitude(numerator);
  // For g below 8, most sums, the remainder, its gcd with g g and both
  // quotients are multiplications and lookups, g = 1 included: a branch on
  // g = 1 goes either way on random denominators, and without it sums of
  // chains went from 0.98 to 0.93 x the floor of the benchmark.
  if (g_squared < kSmall) {
    const std::uint32_t remainder =
        numerator_magnitude -
        g_squared * quotientBySmall(numerator_magnitude, g_squared);
    const std::uint32_t divisor = kSmallGcds.of[remainder][g_squared];
    return {
        withSignOf(numerator, quotientBySmall(numerator_magnitude, divisor)),
        withSignOf(denominator,
                   quotientBySmall(magnitude(denominator), divisor))};
  }
  // The remainder first spares the gcd most of its rounds; g g is at
  // least kSmall here, past the table.
  const std::uint32_t divisor =
      binaryGcd(numerator_magnitude % g_squared, g_squared);
  return {divideExactly(numerator, divisor),
          divideExactly(denominator, divisor)};
}

// x * y, or x / y when `dividing` (the product with y's parts swapped), of
// fractions given by their stored parts and their lowest terms.
template <bool dividing>
Terms product(Terms x, Terms x_lowest, Terms y, Terms y_lowest) {
  if constexpr (dividing) {
    y = {y.denominator, y.numerator};
    y_lowest = {y_lowest.denominator, y_lowest.numerator};
  }
  // Parts from -2^15 to below 2^15: their products, at most 2^30, cannot
  // wrap, so the result is the exact product in lowest terms, which the
  // operands' lowest terms give too. As n1 shares nothing with d1, nor n2
  // with d2, the gcd of n1 n2 and d1 d2 is gcd(n1, d2) times gcd(n2, d1):
  // two gcds of half the size, which run side by side (products and
  // quotients below 2^15 went from 1.04-1.06 to 0.87-0.93 x the floor of
  // the benchmark) or, for lowest terms below kSmall, are looked up.
  constexpr std::uint32_t kHalf = 1u << 15;
  if (((bits(x.numerator) + kHalf) | (bits(x.denominator) + kHalf) |
       (bits(y.numerator) + kHalf) | (bits(y.denominator) + kHalf)) <
      2 * kHalf) {
    const std::int32_t n1 = x_lowest.numerator, d1 = x_lowest.denominator;
    const std::int32_t n2 = y_lowest.numerator, d2 = y_lowest.denominator;
    const std::uint32_t m1 = magnitude(n1), e1 = magnitude(d1);
    const std::uint32_t m2 = magnitude(n2), e2 = magnitude(d2);
    const auto [g, h] =
        (m1 | e1 | m2 | e2) < kSmall
            ? TwoGcds{kSmallGcds.of[m1][e2], kSmallGcds.of[m2][e1]}
            : twoGcds(m1, e2, m2, e1);
    // g h is 0 only for a product of 0/0.
    const std::uint32_t divisor = nonzeroDivisor(g * h);
    return {divideExactly(n1 * n2, divisor), divideExactly(d1 * d2, divisor)};
  }
  return lowestTermsOf(
      static_cast<std::int32_t>(bits(x.numerator) * bits(y.numerator)),
      static_cast<std::int32_t>(bits(x.denominator) * bits(y.denominator)));
}

}  // namespace

Fraction Fraction::inLowestTerms(std::int32_t new_numerator,
                                 std::int32_t new_denominator) {
  Fraction result;
  result.numerator = result.lowest_numerator = new_numerator;
  result.denominator = result.lowest_denominator = new_denominator;
  assert((fraction_internal::lowestTermsOf(new_numerator, new_denominator) ==
          fraction_internal::Terms{new_numerator, new_denominator}));
  return result;
}

Fraction Fraction::operator+(const Fraction& other) const {
  const Terms result = sum<false>(
      {numerator, denominator}, {lowest_numerator, lowest_denominator},
      {other.numerator, other.denominator},
      {other.lowest_numerator, other.lowest_denominator});
  return inLowestTerms(result.numerator, result.denominator);
}

Fraction Fraction::plus(const Fraction& other) const { return *this + other; }

Fraction Fraction::operator-(const Fraction& other) const {
  const Terms result = sum<true>(
      {numerator, denominator}, {lowest_numerator, lowest_denominator},
      {other.numerator, other.denominator},
      {other.lowest_numerator, other.lowest_denominator});
  return inLowestTerms(result.numerator, result.denominator);
}

Fraction subtract(const Fraction& a, const Fraction& b) { return a - b; }

Fraction Fraction::operator*(const Fraction& other) const {
  const Terms result = product<false>(
      {numerator, denominator}, {lowest_numerator, lowest_denominator},
      {other.numerator, other.denominator},
      {other.lowest_numerator, other.lowest_denominator});
  return inLowestTerms(result.numerator, result.denominator);
}

Fraction Fraction::operator/(const Fraction& other) const {
  const Terms result = product<true>(
      {numerator, denominator}, {lowest_numerator, lowest_denominator},
      {other.numerator, other.denominator},
      {other.lowest_numerator, other.lowest_denominator});
  return inLowestTerms(result.numerator, result.denominator);
}

Fraction Fraction::operator++() {
  const std::int64_t exact = wide(numerator) + denominator;
  if (fitsIn32Bits(exact)) {
    // (n + d) / g = n / g + d / g with the same g = gcd(n, d), and the
    // lowest numerator's sum cannot wrap where the stored one did not.
    numerator = static_cast<std::int32_t>(exact);
    lowest_numerator += lowest_denominator;
    assert((lowestTermsOf(numerator, denominator) ==
            Terms{lowest_numerator, lowest_denominator}));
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
