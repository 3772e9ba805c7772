// Greatest common divisor and reduction.

#include "fraction/fraction.h"
#include "fraction/magnitude.h"

using fraction_internal::gcdOfMagnitudes;
using fraction_internal::magnitude;

std::int32_t gcd(std::int32_t a, std::int32_t b) {
  // The gcd of magnitudes is the true answer; only 2^31 does not fit, and
  // the conversion wraps it to -2147483648.
  return static_cast<std::int32_t>(gcdOfMagnitudes(magnitude(a), magnitude(b)));
}

void Fraction::reduce() {
  // Only 0/0 has a zero gcd; it stays 0/0.
  if (parts_gcd == 0) return;
  numerator = fraction_internal::divideExactly(numerator, parts_gcd);
  denominator = fraction_internal::divideExactly(denominator, parts_gcd);
  parts_gcd = 1;
}
