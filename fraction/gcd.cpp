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
  fraction_internal::reduceParts(numerator, denominator);
}
