// reduce: the fraction takes the lowest terms it keeps beside its parts.

#include <cassert>

#include "fraction/fraction.h"

void Fraction::reduce() {
  numerator = lowest_numerator;
  denominator = lowest_denominator;
  assert(keepsLowestTerms());
}
