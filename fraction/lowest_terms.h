// Lowest terms of a fraction's parts, internal to the library. The work is
// done on magnitudes in 32 unsigned bits, where -2147483648 has one, and
// converted back only at the edges.

#ifndef FRACTION_LOWEST_TERMS_H_
#define FRACTION_LOWEST_TERMS_H_

#include <cstdint>

#include "fraction/fraction.h"

namespace fraction_internal {

// A numerator and a denominator, travelling together in one register.
struct Terms {
  std::int32_t numerator;
  std::int32_t denominator;
  friend constexpr bool operator==(const Terms&, const Terms&) = default;
};

// |value| without signed overflow: 0u - x is defined modulo 2^32.
constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

// The gcd of two magnitudes up to 2^31. gcd takes the magnitudes of its
// arguments, and of 2^31 converted to int32_t that is 2^31 again, so the
// conversions there and back are exact.
constexpr std::uint32_t gcdOfMagnitudes(std::uint32_t a,
                                        std::uint32_t b) noexcept {
  return static_cast<std::uint32_t>(
      gcd(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)));
}

// value / divisor truncated toward zero, for a divisor of value's
// magnitude; the quotient's magnitude never exceeds 2^31, so it fits.
constexpr std::int32_t divideExactly(std::int32_t value,
                                     std::uint32_t divisor) noexcept {
  const std::uint32_t quotient = magnitude(value) / divisor;
  return static_cast<std::int32_t>(value < 0 ? 0u - quotient : quotient);
}

// Both parts over their gcd, signs kept where they are: 4/-6 -> 2/-3,
// 0/5 -> 0/1, -2147483648/-2147483648 -> -1/-1; 0/0, whose gcd is 0,
// stays 0/0.
constexpr Terms lowestTermsOf(std::int32_t numerator,
                              std::int32_t denominator) noexcept {
  const std::uint32_t divisor =
      gcdOfMagnitudes(magnitude(numerator), magnitude(denominator));
  if (divisor <= 1) return {numerator, denominator};
  return {divideExactly(numerator, divisor),
          divideExactly(denominator, divisor)};
}

}  // namespace fraction_internal

#endif  // FRACTION_LOWEST_TERMS_H_
