// Lifecycle and text of Fraction.

#include "fraction/fraction.h"

#include <ostream>

namespace {

constexpr char kZeroDenominatorMessage[] =
    "ошибка: введите отличный от нуля знаменатель";

}  // namespace

Fraction::Fraction(int numerator, int denominator) : numerator(numerator) {
  // A zero denominator is reported but not stored: the default 1 stays, so
  // the fraction is still a usable value.
  if (denominator == 0) {
    std::cout << kZeroDenominatorMessage << std::endl;
  } else {
    this->denominator = denominator;
  }
}

void Fraction::setText(const char* new_text) { text = new_text; }
