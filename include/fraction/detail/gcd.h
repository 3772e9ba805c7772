// Implementation details of fraction.h: the magnitude and the binary gcd
// that gcd() is built of, inline so that a caller's constant gcd is
// computed by the compiler. Nothing here is part of the interface.

#ifndef FRACTION_DETAIL_GCD_H_
#define FRACTION_DETAIL_GCD_H_

#include <bit>
#include <cstdint>

namespace fraction_detail {

// |value| in 32 unsigned bits, where -2147483648 has one too, without a
// branch: a random sign would mispredict half the time.
constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t sign = 0u - (bits >> 31);
  return (bits ^ sign) - sign;
}

// Binary gcd of two magnitudes. After the shared twos, the difference of
// two odd values is even, so stripping its twos at least halves the larger
// one each round: a few dozen rounds at most, where repeated subtraction
// would take some 2^30 for (2147483647, 2).
constexpr std::uint32_t binaryGcd(std::uint32_t x, std::uint32_t y) noexcept {
  if (x == 0 || y == 0) return x | y;
  const int shared_twos = std::countr_zero(x | y);
  x >>= std::countr_zero(x);
  int twos = std::countr_zero(y);
  for (;;) {
    y >>= twos;
    // Both odd: gcd(x, y) = gcd(min(x, y), |y - x|), picked without
    // branches, which random values would mispredict.
    const std::uint32_t up = y - x;
    const std::uint32_t down = x - y;
    if (up == 0) break;
    twos = std::countr_zero(up);
    const bool x_larger = x > y;
    x = x_larger ? y : x;
    if (x == 1) break;
    y = x_larger ? down : up;
  }
  return x << shared_twos;
}

}  // namespace fraction_detail

#endif  // FRACTION_DETAIL_GCD_H_
