// Unsigned helpers behind gcd, reduce and the writers. Internal to the
// library: the magnitude of -2147483648 needs 32 unsigned bits, so every
// gcd is computed on magnitudes and only converted back at the edges.

#ifndef FRACTION_MAGNITUDE_H_
#define FRACTION_MAGNITUDE_H_

#include <bit>
#include <cstdint>
#include <utility>

namespace fraction_internal {

// |value| without signed overflow: 0u - x is defined modulo 2^32.
constexpr std::uint32_t magnitude(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

// Binary gcd: the shared power of two comes out first, then odd values are
// subtracted and stripped of their own twos, so each round at least halves
// the larger value. That keeps it within 64 rounds where plain repeated
// subtraction would need about 2^30 of them for (2147483647, 2).
constexpr std::uint32_t gcdOfMagnitudes(std::uint32_t a, std::uint32_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shared_twos = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  do {
    b >>= std::countr_zero(b);
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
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
