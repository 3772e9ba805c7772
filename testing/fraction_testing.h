// Fractions for tests and fuzz targets: any parts, the bytes of a record,
// and the arithmetic the long way. Nothing here needs GoogleTest.

#ifndef TESTING_FRACTION_TESTING_H_
#define TESTING_FRACTION_TESTING_H_

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>

#include "fraction/fraction.h"

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// ---- records ----

// The 9 bytes of a record: both parts as 32-bit little-endian two's
// complement, then the text's first byte.
inline std::string record(std::int32_t numerator, std::int32_t denominator,
                          char first_text_byte) {
  std::string bytes;
  for (const std::int32_t value : {numerator, denominator}) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<char>(bits >> shift));
    }
  }
  bytes.push_back(first_text_byte);
  return bytes;
}

// The 32-bit little-endian value at `bytes`.
inline std::int32_t partAt(const unsigned char* bytes) {
  std::uint32_t bits = 0;
  for (int index = 3; index >= 0; --index) bits = (bits << 8) | bytes[index];
  return static_cast<std::int32_t>(bits);
}

// Any fraction, zero denominators included, which the two-integer
// constructor would refuse: operator>> takes both parts unchecked.
inline Fraction makeFraction(std::int32_t numerator, std::int32_t denominator,
                             const char* text = "") {
  Fraction fraction;
  std::istringstream parts(std::to_string(numerator) + " " +
                           std::to_string(denominator));
  parts >> fraction;
  fraction.setText(text);
  return fraction;
}

// "n/d", for messages and comparisons.
inline std::string fields(std::int32_t numerator, std::int32_t denominator) {
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}
inline std::string fields(const Fraction& fraction) {
  return fields(fraction.getNumerator(), fraction.getDenominator());
}

// ---- the arithmetic the long way ----

// Two parts as plain values, with no lowest terms kept beside them.
struct Value {
  std::int32_t numerator, denominator;
  friend bool operator==(const Value&, const Value&) = default;
};

inline Value valueOf(const Fraction& fraction) {
  return {fraction.getNumerator(), fraction.getDenominator()};
}

inline std::string fields(const Value& value) {
  return fields(value.numerator, value.denominator);
}

// Wrapped parts over their gcd, taken on 64-bit magnitudes; 0/0 stays.
inline Value reducedTheLongWay(std::uint32_t numerator_bits,
                               std::uint32_t denominator_bits) {
  const auto numerator = static_cast<std::int32_t>(numerator_bits);
  const auto denominator = static_cast<std::int32_t>(denominator_bits);
  const std::int64_t divisor =
      std::gcd(std::llabs(numerator), std::llabs(denominator));
  if (divisor == 0) return {0, 0};
  return {static_cast<std::int32_t>(numerator / divisor),
          static_cast<std::int32_t>(denominator / divisor)};
}

inline std::uint32_t bitsOf(std::int32_t part) {
  return static_cast<std::uint32_t>(part);
}

// The schoolbook formulas on the parts, modulo 2^32, reduced.
inline Value sumTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator) +
                               bitsOf(x.denominator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Value differenceTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator) -
                               bitsOf(x.denominator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Value productTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Value quotientTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator),
                           bitsOf(x.denominator) * bitsOf(y.numerator));
}
// numerator += denominator, wrapped, not reduced.
inline Value incrementTheLongWay(Value x) {
  return {
      static_cast<std::int32_t>(bitsOf(x.numerator) + bitsOf(x.denominator)),
      x.denominator};
}

#endif  // TESTING_FRACTION_TESTING_H_
