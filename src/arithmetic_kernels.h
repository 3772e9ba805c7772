// The gcds of the arithmetic's fast paths, internal to it: a table for
// small magnitudes, reciprocals for dividing by them, and two binary gcds
// run side by side in one loop.

#ifndef SRC_ARITHMETIC_KERNELS_H_
#define SRC_ARITHMETIC_KERNELS_H_

#include <bit>
#include <cstdint>
#include <type_traits>

#include "fraction/detail/gcd.h"
#include "src/lowest_terms.h"

namespace fractions::detail {

// Magnitudes below kSmall have their gcd looked up, in 4 KiB: no loop, so
// nothing to mispredict at its end, which for small parts costs more than
// the rounds.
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

// gcd(large, small) for small < kSmall, as gcd(large mod small, small),
// looked up; gcd(large, 0) is large.
constexpr std::uint32_t gcdWithSmall(std::uint32_t large,
                                     std::uint32_t small) noexcept {
  if (small == 0) return large;
  return kSmallGcds.of[large - small * quotientBySmall(large, small)][small];
}

// gcd(a, b) of magnitudes: looked up when both are small, through a
// remainder when one is (an integer's denominator of 1, a small value met
// by a large one), and by the binary gcd otherwise: given one small side,
// it would take a round for every bit or two the other has over it.
constexpr std::uint32_t quickGcd(std::uint32_t a, std::uint32_t b) noexcept {
  if ((a | b) < kSmall) return kSmallGcds.of[a][b];
  const std::uint32_t low = a < b ? a : b;
  if (low < kSmall) return gcdWithSmall(a ^ b ^ low, low);
  return binaryGcd(a, b);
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

// Two odd values on their way to their gcd. Each round keeps the smaller
// of them and puts their difference, without its twos, beside it; the
// difference can then be the smaller one.
struct OddPair {
  std::uint32_t kept, difference;

  // The odd parts of magnitudes a and b. A magnitude of 0 stays 0 here, so
  // gcd(0, b) comes out b and gcd(0, 0) comes out 0.
  static constexpr OddPair of(std::uint32_t a, std::uint32_t b) noexcept {
    return {a >> trailingZeros(a | kHighBit), b >> trailingZeros(b | kHighBit)};
  }

  // A pair whose values met goes to (g, 0) and then stays at (0, g); a
  // pair at (1, h) stays at 1 as its gcd. So rounds past the end change
  // no answer.
  constexpr void round() noexcept {
#if (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || defined(__i386__))
    // The same round in conditional moves, which each wait one step where
    // the masks wait three: GCC 12 and clang 14 otherwise take some of
    // these selects for branches or for masks, and every round waits for
    // the last. The shift is the processor's, which takes its count modulo 32,
    // so a difference of 0, whose count is 32 or left as it was, stays 0.
    if (!std::is_constant_evaluated()) {
      std::uint32_t up = difference, down = kept, twos;
      asm("sub %[difference], %[down]\n\t"
          "rep bsf %[down], %[twos]\n\t"
          "sub %[kept], %[up]\n\t"
          "cmovb %[difference], %[kept]\n\t"
          "cmovb %[down], %[up]\n\t"
          "shr %%cl, %[up]"
          : [up] "+&r"(up), [down] "+&r"(down), [kept] "+&r"(kept),
            [twos] "=&c"(twos)
          : [difference] "r"(difference)
          : "cc");
      difference = up;
      return;
    }
#endif
    // Odd values below 2^31 differ by less than 2^31, so the difference
    // has its sign in the high bit.
    const std::uint32_t up = difference - kept;
    const std::uint32_t negative = 0u - (up >> 31);
    const int twos = trailingZeros(up | kHighBit);
    kept += up & negative;
    difference = ((up ^ negative) - negative) >> twos;
  }
  // gcd(a, b) for the pair made of a and b, once its kept value is 0 or
  // 1: the odd parts' gcd, the difference or 1, with the shared twos back.
  constexpr std::uint32_t gcd(std::uint32_t a, std::uint32_t b) const noexcept {
    return ((difference & (kept - 1)) | kept)
           << trailingZeros(a | b | kHighBit);
  }
};

// gcd(a, b) of magnitudes as binaryGcd finds it, for large ones such as
// wrapped products, whose rounds go either way at random: no branch within
// a round, and a test of the end after every two. binaryGcd tests after
// every round, which pairs whose rounds the predictor learns (Fibonacci
// neighbours, one pair again and again) take faster; four rounds between
// tests spend more on rounds past the end of short gcds than they save.
constexpr std::uint32_t gcdOfLarge(std::uint32_t a, std::uint32_t b) noexcept {
  OddPair pair = OddPair::of(a, b);
  while (pair.kept > 1) {
    pair.round();
    pair.round();
  }
  return pair.gcd(a, b);
}

constexpr TwoGcds binaryGcds(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                             std::uint32_t d) noexcept {
  OddPair first = OddPair::of(a, b), second = OddPair::of(c, d);
  // Four rounds between tests: the test and its jump cost more than the
  // rounds past the end, which change nothing. One test for both, so that
  // the loop ends with one mispredicted jump.
  while ((first.kept | second.kept) > 1) {
    for (int pass = 0; pass < 4; ++pass) {
      first.round();
      second.round();
    }
  }
  return {first.gcd(a, b), second.gcd(c, d)};
}

// gcd(a, b) and gcd(c, d) of magnitudes: looked up when all four are
// small, through a remainder for a pair with one small side (an integer's
// denominator of 1, a small value met by a large one), and by binary gcds
// otherwise. Each way holds for whole runs of values alike, so its
// branches are learnt.
constexpr TwoGcds twoGcds(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                          std::uint32_t d) noexcept {
  if ((a | b | c | d) < kSmall) {
    return {kSmallGcds.of[a][b], kSmallGcds.of[c][d]};
  }
  const std::uint32_t low_ab = a < b ? a : b, low_cd = c < d ? c : d;
  const bool small_ab = low_ab < kSmall, small_cd = low_cd < kSmall;
  if (small_ab && small_cd) {
    return {gcdWithSmall(a ^ b ^ low_ab, low_ab),
            gcdWithSmall(c ^ d ^ low_cd, low_cd)};
  }
  // One gcd alone ends sooner than two side by side, which run to the end
  // of the longer one. The small pair's comes first: placed after the
  // loop, its remainder and lookup would wait for the loop's end.
  if (small_cd) {
    const std::uint32_t second = gcdWithSmall(c ^ d ^ low_cd, low_cd);
    return {binaryGcd(a, b), second};
  }
  if (small_ab) {
    const std::uint32_t first = gcdWithSmall(a ^ b ^ low_ab, low_ab);
    return {first, binaryGcd(c, d)};
  }
  return binaryGcds(a, b, c, d);
}

// Two magnitudes whose gcd is wanted.
struct GcdOperands {
  std::uint32_t a, b;
};

// The larger of a and b's remainder by the smaller, and the smaller: the
// same gcd in values no larger than the smaller, for one division. With
// a smaller of 0, the larger stays, as gcd(a, 0) is a.
constexpr GcdOperands byRemainder(std::uint32_t a, std::uint32_t b) noexcept {
  const std::uint32_t low = a < b ? a : b, high = a ^ b ^ low;
  const std::uint32_t remainder = high % nonzeroDivisor(low);
  return {low == 0 ? high : remainder, low};
}

// gcd(a, b) and gcd(c, d) of magnitudes whose pairs may be far apart: the
// two remainders, independent of each other, then twoGcds of them.
constexpr TwoGcds unevenGcds(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                             std::uint32_t d) noexcept {
  const GcdOperands first = byRemainder(a, b), second = byRemainder(c, d);
  return twoGcds(first.a, first.b, second.a, second.b);
}

// value / divisor for a divisor of value's magnitude, signs kept: by a
// multiplication below kSmall, which holds most divisors of most values,
// and by a division above.
constexpr std::int32_t quotientOf(std::int32_t value,
                                  std::uint32_t divisor) noexcept {
  const std::uint32_t size = magnitude(value);
  if (divisor < kSmall)
    return withSignOf(value, quotientBySmall(size, divisor));
  return withSignOf(value, size / divisor);
}

}  // namespace fractions::detail

#endif  // SRC_ARITHMETIC_KERNELS_H_
