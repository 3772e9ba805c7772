// A finite double as the exact binary fraction it is, internal to the
// library: the conversion from a double and the closest fraction to one
// both start from it.

#ifndef SRC_EXACT_DOUBLE_H_
#define SRC_EXACT_DOUBLE_H_

#include <cmath>
#include <cstdint>

namespace fractions::detail {

// odd 2^exponent, with odd an odd integer of at most 53 bits, or 0 for
// zero (either sign), in lowest terms.
struct BinaryFraction {
  std::int64_t odd;
  int exponent;
};

// value = m 2^e with 1/2 <= |m| < 1, so m 2^53 is an integer of at most 53
// bits, exact in a double and in 64 bits; its factors of 2 move to the
// exponent.
inline BinaryFraction binaryFractionOf(double finite) {
  int exponent = 0;
  auto odd =
      static_cast<std::int64_t>(std::ldexp(std::frexp(finite, &exponent), 53));
  if (odd == 0) return {0, 0};
  exponent -= 53;
  while (odd % 2 == 0) {
    odd /= 2;
    ++exponent;
  }
  return {odd, exponent};
}

}  // namespace fractions::detail

#endif  // SRC_EXACT_DOUBLE_H_
