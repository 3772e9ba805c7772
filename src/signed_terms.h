// The lowest terms a Fraction keeps, with the sign on the numerator, for
// the library's functions outside the class, internal to the library.

#ifndef SRC_SIGNED_TERMS_H_
#define SRC_SIGNED_TERMS_H_

#include "fraction/fraction.h"

namespace fractions::detail {

struct SignedTermsOf {
  // In 64 bits, where 2147483648 fits: -2147483648/-25 -> 2147483648/25.
  FRACTION_LOCAL static Fraction::SignedTerms of(
      const Fraction& value) noexcept {
    return value.signedTerms();
  }
};

}  // namespace fractions::detail

#endif  // SRC_SIGNED_TERMS_H_
