// Implementation details of fraction.h: the magnitude and the binary gcd
// that gcd() is built of, inline so that a caller's constant gcd is
// computed by the compiler. Nothing here is part of the interface.

#ifndef FRACTION_DETAIL_GCD_H_
#define FRACTION_DETAIL_GCD_H_

#include <bit>
#include <cstdint>
#include <type_traits>

#include "fraction/export.h"

namespace fractions::detail {

// Trailing zeros of a nonzero value. Every round of a binary gcd waits for
// this count, so it is taken by TZCNT on x86 whatever the flags: without
// BMI enabled, GCC 12 writes std::countr_zero as REP BSF, which is TZCNT
// on the processors that have it and BSF on the rest, the same count for a
// nonzero value, but clang 14 writes plain BSF, which takes several times
// as long to answer. The benchmark's gcd rows, built by clang 14 at -O2
// and -O3 on an x86-64 AMD EPYC with and without this line, are why it
// stays in an installed header; GCC 12 gives the same code either way.
FRACTION_LOCAL constexpr int trailingZeros(std::uint32_t value) noexcept {
#if (defined(__GNUC__) || defined(__clang__)) && !defined(__BMI__) && \
    (defined(__x86_64__) || defined(__i386__))
  if (!std::is_constant_evaluated()) {
    std::uint32_t count;
    // A register operand: given the choice of memory, clang 14 takes it and
    // adds a store and a load to every round.
    asm("rep bsf %1, %0" : "=r"(count) : "r"(value) : "cc");
    return static_cast<int>(count);
  }
#endif
  return std::countr_zero(value);
}

// |value| in 32 unsigned bits, where -2147483648 has one too, without a
// branch: a random sign would mispredict half the time.
FRACTION_LOCAL constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t sign = 0u - (bits >> 31);
  return (bits ^ sign) - sign;
}

// Binary gcd of two magnitudes. After the shared twos, the difference of
// two odd values is even, so stripping its twos at least halves the larger
// one each round: a few dozen rounds at most, where repeated subtraction
// would take some 2^30 for (2147483647, 2).
FRACTION_LOCAL constexpr std::uint32_t binaryGcd(std::uint32_t x,
                                                 std::uint32_t y) noexcept {
  if (x == 0 || y == 0) return x | y;
  const int shared_twos = trailingZeros(x | y);
  x >>= trailingZeros(x);
  int twos = trailingZeros(y);
  for (;;) {
    y >>= twos;
    // Both odd: gcd(x, y) = gcd(min(x, y), |y - x|), picked without
    // branches, which random values would mispredict.
    const std::uint32_t up = y - x;
    const std::uint32_t down = x - y;
    if (up == 0) break;
    twos = trailingZeros(up);
    const bool x_larger = x > y;
    x = x_larger ? y : x;
    if (x == 1) break;
    y = x_larger ? down : up;
  }
  return x << shared_twos;
}

}  // namespace fractions::detail

#endif  // FRACTION_DETAIL_GCD_H_
