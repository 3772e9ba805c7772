// Unsigned helpers behind gcd, reduce and the writers. Internal to the
// library: the magnitude of -2147483648 needs 32 unsigned bits, so every
// gcd is computed on magnitudes and only converted back at the edges.

#ifndef FRACTION_MAGNITUDE_H_
#define FRACTION_MAGNITUDE_H_

#include <bit>
#include <cstdint>

namespace fraction_internal {

// |value| without signed overflow: 0u - x is defined modulo 2^32.
constexpr std::uint32_t magnitude(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

// Binary gcd: the shared power of two comes out first; then the difference
// of two odd values is even, so stripping its twos at least halves the
// larger one each round. That bounds the rounds by about 64, where plain
// repeated subtraction would need some 2^30 of them for (2147483647, 2).
// The smaller value and the difference are picked without branches, which
// random inputs would mispredict, and an odd part of 1 ends it at once.
constexpr std::uint32_t gcdOfMagnitudes(std::uint32_t a, std::uint32_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shared_twos = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  int twos = std::countr_zero(b);
  for (;;) {
    b >>= twos;
    // Both odd here; gcd(a, b) = gcd(min(a, b), |b - a|).
    const std::uint32_t up = b - a;
    const std::uint32_t down = a - b;
    if (up == 0) break;
    twos = std::countr_zero(up);
    const bool a_larger = a > b;
    a = a_larger ? b : a;
    if (a == 1) break;
    b = a_larger ? down : up;
  }
  return a << shared_twos;
}

// value / divisor truncated toward zero, for a divisor of value's
// magnitude; the quotient's magnitude never exceeds 2^31, so it fits.
constexpr std::int32_t divideExactly(std::int32_t value,
                                     std::uint32_t divisor) {
  const std::uint32_t quotient = magnitude(value) / divisor;
  return static_cast<std::int32_t>(value < 0 ? 0u - quotient : quotient);
}

}  // namespace fraction_internal

#endif  // FRACTION_MAGNITUDE_H_
