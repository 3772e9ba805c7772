// The arithmetic of the library at commit 08cc870, as it was then but for
// the names: its gcd, its lowest terms and its four operators. A zero
// denominator, which the benchmark never makes, is left to the caller.

#include "bench/library_08cc870.h"

#include <bit>
#include <cstdint>

namespace at_08cc870 {
namespace {

// Fraction keeps its parts as given beside the same value in lowest terms, which setParts works
// out once through lowestTermsOf. Sums and differences use both pairs: the given parts decide
// whether the result fits in 32 bits, the lowest terms then give it with smaller numbers. Products
// and quotients multiply the given parts modulo 2^32 and reduce what is left. Each operator hands
// its reduced result to inLowestTerms, which stores it without another gcd.
struct Terms {
  std::int32_t numerator;
  std::int32_t denominator;
};

// Binary gcd on magnitudes: both values are kept odd, and the larger is replaced by their
// difference. For 12 and 18 the shared factor 2 is set aside, 3 and 9 go to 3 and 6, then 3 and 3,
// and 3 << 1 gives 6.
constexpr std::int32_t gcd(std::int32_t a, std::int32_t b) noexcept {
  auto x = static_cast<std::uint32_t>(a);
  auto y = static_cast<std::uint32_t>(b);
  x = a < 0 ? 0u - x : x;
  y = b < 0 ? 0u - y : y;
  // Zero has 32 trailing zeros, and a shift by 32 is undefined, so zeros leave here with the other
  // magnitude.
  if (x == 0 || y == 0) return static_cast<std::int32_t>(x | y);
  const int shared_twos = std::countr_zero(x | y);
  x >>= std::countr_zero(x);
  int twos = std::countr_zero(y);
  for (;;) {
    y >>= twos;
    const std::uint32_t up = y - x;
    const std::uint32_t down = x - y;
    if (up == 0) break;
    // up and down are negatives of each other modulo 2^32, so this count holds for whichever
    // becomes y.
    twos = std::countr_zero(up);
    const bool x_larger = x > y;
    x = x_larger ? y : x;
    if (x == 1) break;
    y = x_larger ? down : up;
  }
  return static_cast<std::int32_t>(x << shared_twos);
}

constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto value_bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - value_bits : value_bits;
}

// Takes magnitudes up to 2^31: that one turns into INT32_MIN in the cast, and gcd negates it back
// to 2^31.
constexpr std::uint32_t gcdOfMagnitudes(std::uint32_t a,
                                        std::uint32_t b) noexcept {
  return static_cast<std::uint32_t>(
      gcd(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)));
}

// The divisor must be nonzero. Working on the magnitude lets INT32_MIN through without signed
// overflow.
constexpr std::int32_t divideExactly(std::int32_t value,
                                     std::uint32_t divisor) noexcept {
  const std::uint32_t quotient = magnitude(value) / divisor;
  return static_cast<std::int32_t>(value < 0 ? 0u - quotient : quotient);
}

constexpr Terms lowestTermsOf(std::int32_t numerator,
                              std::int32_t denominator) noexcept {
  const std::uint32_t divisor =
      gcdOfMagnitudes(magnitude(numerator), magnitude(denominator));
  // A divisor of 0 means both parts are zero, and must not reach the division. Signs stay where
  // they were: 6/-4 becomes 3/-2.
  if (divisor <= 1) return {numerator, denominator};
  return {divideExactly(numerator, divisor),
          divideExactly(denominator, divisor)};
}

// Unsigned products wrap, where signed ones would be undefined on overflow.
constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

constexpr std::int64_t wide(std::int32_t value) { return value; }

constexpr bool fitsIn32Bits(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

[[gnu::noinline, gnu::cold]] Terms reducedWrapped(std::uint32_t numerator,
                                                  std::uint32_t denominator) {
  return lowestTermsOf(static_cast<std::int32_t>(numerator),
                       static_cast<std::int32_t>(denominator));
}

template <bool subtracting>
Terms sum(Terms x, Terms x_lowest, Terms y, Terms y_lowest) {
  const std::int64_t sign = subtracting ? -1 : 1;
  // Two products of 2^62 add up to 2^63, one past the signed range, so the addition is unsigned.
  const auto exact_sum = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(wide(x.numerator) * y.denominator) +
      static_cast<std::uint64_t>(sign * wide(x.denominator) * y.numerator));
  const std::int64_t exact_product = wide(x.denominator) * y.denominator;
  // The given parts decide, even if the lowest terms would fit: 65536/65536 added to itself has
  // the product 2^32 and is reduced from wrapped values. Sending a zero product this way also
  // keeps g below from being zero.
  if (exact_product == 0 || !fitsIn32Bits(exact_sum) ||
      !fitsIn32Bits(exact_product)) [[unlikely]] {
    return reducedWrapped(static_cast<std::uint32_t>(exact_sum),
                          static_cast<std::uint32_t>(exact_product));
  }
  const std::int64_t n1 = x_lowest.numerator;
  const std::int32_t d1 = x_lowest.denominator;
  const std::int64_t n2 = sign * y_lowest.numerator;
  const std::int32_t d2 = y_lowest.denominator;
  const std::uint32_t g = gcdOfMagnitudes(magnitude(d1), magnitude(d2));
  if (g == 1) {
    return {static_cast<std::int32_t>(n1 * d2 + n2 * d1),
            static_cast<std::int32_t>(wide(d1) * d2)};
  }
  const std::int64_t a = divideExactly(d1, g);
  const std::int64_t b = divideExactly(d2, g);
  const auto numerator = static_cast<std::int32_t>(n1 * b + n2 * a);
  // Any factor still shared by the numerator and a * d2 divides g, so a gcd with g is enough. For
  // 1/6 + 3/10, g is 2, a is 3, b is 5 and the numerator 14; h is 2, which leaves 7/15.
  const std::uint32_t h = gcdOfMagnitudes(magnitude(numerator) % g, g);
  if (h == 1) return {numerator, static_cast<std::int32_t>(a * d2)};
  return {divideExactly(numerator, h),
          static_cast<std::int32_t>(a * divideExactly(d2, h))};
}

}  // namespace

Fraction::Fraction(int numerator, int denominator) {
  setParts(numerator, denominator);
}

void Fraction::setParts(std::int32_t new_numerator,
                        std::int32_t new_denominator) {
  numerator = new_numerator;
  denominator = new_denominator;
  const Terms lowest = lowestTermsOf(numerator, denominator);
  lowest_numerator = lowest.numerator;
  lowest_denominator = lowest.denominator;
}

void Fraction::setText(const char* new_text) { text = new_text; }

// The parts passed in must already be in lowest terms, since nothing here checks or reduces them.
// The result's text is empty.
Fraction Fraction::inLowestTerms(std::int32_t new_numerator,
                                 std::int32_t new_denominator) {
  Fraction result;
  result.numerator = result.lowest_numerator = new_numerator;
  result.denominator = result.lowest_denominator = new_denominator;
  return result;
}

Fraction Fraction::operator+(const Fraction& other) const {
  const Terms result = sum<false>(
      {numerator, denominator}, {lowest_numerator, lowest_denominator},
      {other.numerator, other.denominator},
      {other.lowest_numerator, other.lowest_denominator});
  return inLowestTerms(result.numerator, result.denominator);
}

Fraction Fraction::operator-(const Fraction& other) const {
  const Terms result = sum<true>(
      {numerator, denominator}, {lowest_numerator, lowest_denominator},
      {other.numerator, other.denominator},
      {other.lowest_numerator, other.lowest_denominator});
  return inLowestTerms(result.numerator, result.denominator);
}

Fraction Fraction::operator*(const Fraction& other) const {
  const Terms result = lowestTermsOf(
      static_cast<std::int32_t>(bits(numerator) * bits(other.numerator)),
      static_cast<std::int32_t>(bits(denominator) * bits(other.denominator)));
  return inLowestTerms(result.numerator, result.denominator);
}

// The divisor's sign moves into the denominator and stays there: 1/2 by -1/3 gives 3/-2. A zero
// numerator in the divisor gives a zero denominator.
Fraction Fraction::operator/(const Fraction& other) const {
  const Terms result = lowestTermsOf(
      static_cast<std::int32_t>(bits(numerator) * bits(other.denominator)),
      static_cast<std::int32_t>(bits(denominator) * bits(other.numerator)));
  return inLowestTerms(result.numerator, result.denominator);
}

}  // namespace at_08cc870
