// Lowest terms of a fraction's parts, internal to the library. The work is
// done on magnitudes in 32 unsigned bits, where -2147483648 has one, and
// converted back only at the edges.

#ifndef FRACTION_LOWEST_TERMS_H_
#define FRACTION_LOWEST_TERMS_H_

#include <bit>
#include <cstdint>

#include "fraction/fraction.h"

namespace fraction_internal {

// A numerator and a denominator, travelling together in one register.
struct Terms {
  std::int32_t numerator;
  std::int32_t denominator;
  friend constexpr bool operator==(const Terms&, const Terms&) = default;
};

using fraction_detail::binaryGcd;
using fraction_detail::magnitude;

// A magnitude given the sign of `value`, modulo 2^32 and without a branch.
constexpr std::int32_t withSignOf(std::int32_t value,
                                  std::uint32_t magnitude) noexcept {
  const std::uint32_t sign = 0u - (static_cast<std::uint32_t>(value) >> 31);
  return static_cast<std::int32_t>((magnitude ^ sign) - sign);
}

// value / divisor truncated toward zero, for a divisor of value's
// magnitude; the quotient's magnitude never exceeds 2^31, so it fits.
constexpr std::int32_t divideExactly(std::int32_t value,
                                     std::uint32_t divisor) noexcept {
  return withSignOf(value, magnitude(value) / divisor);
}

// A gcd to divide by: only 0/0 has a gcd of 0, and 1 leaves it 0/0.
constexpr std::uint32_t nonzeroDivisor(std::uint32_t divisor) noexcept {
  return divisor | (divisor == 0 ? 1u : 0u);
}

// Magnitudes below kSmall have their gcd looked up, in 4 KiB: no loop, so
// nothing to mispredict at its end, which for small parts costs more than
// the rounds. Operands below 2^4 went from 0.95 to 0.48 x the floor of the
// benchmark for sums, and from 1.03 to 0.44 for products.
inline constexpr std::uint32_t kSmall = 64;

struct SmallGcds {
  std::uint8_t of[kSmall][kSmall];
};

constexpr SmallGcds makeSmallGcds() {
  SmallGcds gcds{};
  for (std::uint32_t a = 0; a < kSmall; ++a) {
    for (std::uint32_t b = 0; b < kSmall; ++b) {
      gcds.of[a][b] = static_cast<std::uint8_t>(binaryGcd(a, b));
    }
  }
  return gcds;
}

inline constexpr SmallGcds kSmallGcds = makeSmallGcds();

// n / d for a magnitude n and 0 < d < kSmall, by a multiplication. With
// l = ceil(log2 d), the multiplier m = ceil(2^(31 + l) / d) exceeds
// 2^(31 + l) / d by less than 1, so n m / 2^(31 + l) exceeds n / d by less
// than n / 2^(31 + l) <= 1 / d, which never reaches the next whole number
// for n up to 2^31.
struct Reciprocal {
  std::uint32_t multiplier;
  int shift;
};

struct SmallReciprocals {
  Reciprocal of[kSmall];
};

constexpr SmallReciprocals makeSmallReciprocals() {
  SmallReciprocals reciprocals{};
  for (std::uint32_t d = 1; d < kSmall; ++d) {
    const int shift = 31 + static_cast<int>(std::bit_width(d - 1));
    reciprocals.of[d] = {
        static_cast<std::uint32_t>(((std::uint64_t{1} << shift) + d - 1) / d),
        shift};
  }
  return reciprocals;
}

inline constexpr SmallReciprocals kSmallReciprocals = makeSmallReciprocals();

constexpr std::uint32_t quotientBySmall(std::uint32_t n,
                                        std::uint32_t d) noexcept {
  const Reciprocal reciprocal = kSmallReciprocals.of[d];
  return static_cast<std::uint32_t>(
      (std::uint64_t{n} * reciprocal.multiplier) >> reciprocal.shift);
}

// The bound is tightest at the top: every magnitude within 2 d of 2^31.
constexpr bool smallQuotientsAreExactAtTheTop() {
  for (std::uint32_t d = 1; d < kSmall; ++d) {
    for (std::uint32_t n = (1u << 31) - 2 * d; n <= (1u << 31); ++n) {
      if (quotientBySmall(n, d) != n / d) return false;
    }
  }
  return true;
}
static_assert(smallQuotientsAreExactAtTheTop());

// gcd(a, b) of magnitudes, looked up when both are small.
constexpr std::uint32_t quickGcd(std::uint32_t a, std::uint32_t b) noexcept {
  return (a | b) < kSmall ? kSmallGcds.of[a][b] : binaryGcd(a, b);
}

// gcd(a, b) and gcd(c, d) of magnitudes in one loop: the two binary gcds
// are independent, so their rounds run side by side, and the loop ends
// once, after the longer of them.
struct TwoGcds {
  std::uint32_t first, second;
};

// OR-ed into a value before its trailing zeros are counted, so that 0
// counts 31, not 32, and shifting by the count stays defined.
inline constexpr std::uint32_t kHighBit = 0x80000000u;

struct OddPair {
  std::uint32_t low, high;

  // One round of the binary gcd on two odd values: the smaller one and
  // their difference without its twos. A pair whose values met goes to
  // (g, 0) and then stays at (0, g); a pair at (1, h) stays at 1 as its
  // gcd. So rounds past the end change no answer.
  constexpr void round() noexcept {
    // Odd values below 2^31 differ by less than 2^31, so the difference
    // has its sign in the high bit.
    const std::uint32_t up = high - low;
    const std::uint32_t negative = 0u - (up >> 31);
    const int twos = std::countr_zero(up | kHighBit);
    low += up & negative;
    high = ((up ^ negative) - negative) >> twos;
  }
  // Once the low value is 0 or 1, the gcd is the high value or 1.
  constexpr std::uint32_t gcd() const noexcept {
    return (high & (low - 1)) | low;
  }
};

constexpr TwoGcds twoGcds(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                          std::uint32_t d) noexcept {
  // A magnitude of 0 stays 0 here, so gcd(0, b) is b and gcd(0, 0) is 0.
  OddPair first{a >> std::countr_zero(a | kHighBit),
                b >> std::countr_zero(b | kHighBit)};
  OddPair second{c >> std::countr_zero(c | kHighBit),
                 d >> std::countr_zero(d | kHighBit)};
  // Four rounds between tests: the test and its jump cost more than the
  // rounds past the end, which change nothing. One test for both, so that
  // the loop ends with one mispredicted jump.
  while ((first.low | second.low) > 1) {
    for (int round = 0; round < 4; ++round) {
      first.round();
      second.round();
    }
  }
  return {first.gcd() << std::countr_zero(a | b | kHighBit),
          second.gcd() << std::countr_zero(c | d | kHighBit)};
}

// Both parts over their gcd, signs kept where they are: 4/-6 -> 2/-3,
// 0/5 -> 0/1, -2147483648/-2147483648 -> -1/-1; 0/0, whose gcd is 0,
// stays 0/0.
constexpr Terms lowestTermsOf(std::int32_t numerator,
                              std::int32_t denominator) noexcept {
  const std::uint32_t numerator_magnitude = magnitude(numerator);
  const std::uint32_t denominator_magnitude = magnitude(denominator);
  const std::uint32_t divisor =
      binaryGcd(numerator_magnitude, denominator_magnitude);
  // Dividing by 1 costs less than the branch that would skip it, which
  // random values mispredict: products went from 1.00-1.13 to 0.93-1.03 x
  // the floor of the benchmark.
  const std::uint32_t nonzero = nonzeroDivisor(divisor);
  return {withSignOf(numerator, numerator_magnitude / nonzero),
          withSignOf(denominator, denominator_magnitude / nonzero)};
}

}  // namespace fraction_internal

#endif  // FRACTION_LOWEST_TERMS_H_
