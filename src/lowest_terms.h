// Lowest terms of a fraction's parts, as every writer of the parts keeps
// them, internal to the library. The work is done on magnitudes in 32
// unsigned bits, where -2147483648 has one, and converted back only at
// the edges.

#ifndef SRC_LOWEST_TERMS_H_
#define SRC_LOWEST_TERMS_H_

#include <cstdint>

#include "fraction/detail/gcd.h"

namespace fractions::detail {

// A numerator and a denominator, travelling together in one register.
struct Parts {
  std::int32_t numerator;
  std::int32_t denominator;
  friend constexpr bool operator==(const Parts&, const Parts&) = default;
};

// A magnitude, `size`, given the sign of `value`, modulo 2^32 and without a
// branch.
constexpr std::int32_t withSignOf(std::int32_t value,
                                  std::uint32_t size) noexcept {
  const std::uint32_t sign = 0u - (static_cast<std::uint32_t>(value) >> 31);
  return static_cast<std::int32_t>((size ^ sign) - sign);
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

// Both parts over their gcd, signs kept where they are: 4/-6 -> 2/-3,
// 0/5 -> 0/1, -2147483648/-2147483648 -> -1/-1; 0/0, whose gcd is 0,
// stays 0/0. The gcd of the magnitudes is kGcd's, which a caller that
// knows its values may choose.
template <auto kGcd = binaryGcd>
constexpr Parts lowestTermsOf(std::int32_t numerator,
                              std::int32_t denominator) noexcept {
  // Dividing by 1 costs less than the branch that would skip it, which
  // random values mispredict.
  const std::uint32_t divisor =
      nonzeroDivisor(kGcd(magnitude(numerator), magnitude(denominator)));
  return {divideExactly(numerator, divisor),
          divideExactly(denominator, divisor)};
}

}  // namespace fractions::detail

#endif  // SRC_LOWEST_TERMS_H_
