// Lifecycle and text of Fraction.

#include "fraction/fraction.h"

#include <iostream>

#include "fraction/lowest_terms.h"
#include "fraction/texts.h"

Fraction::Fraction(int numerator, int denominator) {
  // A zero denominator is reported but not stored: the default 1 stays, so
  // the fraction is still a usable value.
  if (denominator == 0) {
    std::cout << fraction_texts::kZeroDenominator << std::endl;
    setParts(numerator, 1);
  } else {
    setParts(numerator, denominator);
  }
}

void Fraction::setParts(std::int32_t new_numerator,
                        std::int32_t new_denominator) {
  numerator = new_numerator;
  denominator = new_denominator;
  const fraction_detail::Parts lowest =
      fraction_detail::lowestTermsOf(numerator, denominator);
  lowest_numerator = lowest.numerator;
  lowest_denominator = lowest.denominator;
}

bool Fraction::keepsLowestTerms() const {
  return fraction_detail::lowestTermsOf(numerator, denominator) ==
         fraction_detail::Parts{lowest_numerator, lowest_denominator};
}

void Fraction::setText(const char* new_text) { text = new_text; }
