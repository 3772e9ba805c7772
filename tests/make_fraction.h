// Any fraction the tests need, zero denominators included, which the
// two-integer constructor would refuse.

#ifndef TESTS_MAKE_FRACTION_H_
#define TESTS_MAKE_FRACTION_H_

#include <cstdint>
#include <string>

#include "fraction/fraction.h"

inline Fraction makeFraction(std::int32_t numerator, std::int32_t denominator,
                             const char* text = "") {
  Fraction fraction;
  fraction.setText(text);
  const auto n = static_cast<std::uint32_t>(numerator);
  const auto d = static_cast<std::uint32_t>(denominator);
  const unsigned char record[Fraction::kRecordSize] = {
      static_cast<unsigned char>(n),       static_cast<unsigned char>(n >> 8),
      static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24),
      static_cast<unsigned char>(d),       static_cast<unsigned char>(d >> 8),
      static_cast<unsigned char>(d >> 16), static_cast<unsigned char>(d >> 24),
      static_cast<unsigned char>(text[0])};
  fraction.decodeRecord(record);
  return fraction;
}

// "n/d" of the stored fields, for messages and comparisons.
inline std::string fields(const Fraction& fraction) {
  return std::to_string(fraction.getNumerator()) + "/" +
         std::to_string(fraction.getDenominator());
}

#endif  // TESTS_MAKE_FRACTION_H_
