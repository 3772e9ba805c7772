// reduce: the fraction takes the lowest terms it keeps beside its parts.

#include <cassert>

#include "fraction/fraction.h"
#include "fraction/lowest_terms.h"

void Fraction::reduce() {
  numerator = lowest_numerator;
  denominator = lowest_denominator;
  assert((fraction_internal::lowestTermsOf(numerator, denominator) ==
          fraction_internal::Terms{numerator, denominator}));
}
