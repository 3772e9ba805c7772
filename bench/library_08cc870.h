// Fraction's arithmetic as the library had it at commit 08cc870, before its
// speed was tuned for one compiler and one set of flags: the benchmark runs
// it beside today's, so that no build is slower than it was. Its value is
// laid out as Fraction's (the parts, their lowest terms and the text), its
// operators are compiled apart with the library's flags, and it gives the
// same results, which the benchmark checks part for part.

#ifndef FRACTION_BENCH_LIBRARY_08CC870_H_
#define FRACTION_BENCH_LIBRARY_08CC870_H_

#include <cstdint>
#include <string>

namespace at_08cc870 {

class Fraction {
 public:
  Fraction(int numerator, int denominator);

  int getNumerator() const { return numerator; }
  int getDenominator() const { return denominator; }
  void setText(const char* new_text);

  Fraction operator+(const Fraction& other) const;
  Fraction operator-(const Fraction& other) const;
  Fraction operator*(const Fraction& other) const;
  Fraction operator/(const Fraction& other) const;

 private:
  Fraction() = default;
  void setParts(std::int32_t new_numerator, std::int32_t new_denominator);
  static Fraction inLowestTerms(std::int32_t new_numerator,
                                std::int32_t new_denominator);

  std::int32_t numerator = 1;
  std::int32_t denominator = 1;
  std::int32_t lowest_numerator = 1;
  std::int32_t lowest_denominator = 1;
  std::string text;
};

}  // namespace at_08cc870

#endif  // FRACTION_BENCH_LIBRARY_08CC870_H_
