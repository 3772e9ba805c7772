// Fractions for tests and fuzz targets: any parts, the bytes of a record,
// and the arithmetic and comparison the long way. Nothing here needs
// GoogleTest.

#ifndef TESTS_SUPPORT_FRACTION_TESTING_H_
#define TESTS_SUPPORT_FRACTION_TESTING_H_

#include <compare>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "fraction/fraction.h"

namespace fractions::testing {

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

// ---- fractions ----

// Two parts as plain values, with no lowest terms kept beside them.
struct Parts {
  std::int32_t numerator, denominator;
  friend bool operator==(const Parts&, const Parts&) = default;
};

// "n/d", for messages.
inline std::string partsText(std::int32_t numerator, std::int32_t denominator) {
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}
inline std::string partsText(const Parts& parts) {
  return partsText(parts.numerator, parts.denominator);
}
inline std::ostream& operator<<(std::ostream& out, const Parts& parts) {
  return out << partsText(parts);
}

inline Parts partsOf(const Fraction& fraction) {
  return {fraction.getNumerator(), fraction.getDenominator()};
}
inline std::string partsText(const Fraction& fraction) {
  return partsText(partsOf(fraction));
}

// Any fraction, built through the narrowest door: the two-integer
// constructor, or for a zero denominator, which that constructor refuses,
// operator>>, which takes both parts unchecked.
inline Fraction makeFraction(std::int32_t numerator, std::int32_t denominator,
                             const char* text = "") {
  Fraction fraction;
  if (denominator != 0) {
    fraction = Fraction(numerator, denominator);
  } else {
    std::istringstream(std::to_string(numerator) + " 0") >> fraction;
  }
  fraction.setText(text);
  return fraction;
}

// What the library writes to std::cout while this lives: std::cout's
// buffer is a string's meanwhile.
class CapturedStandardOutput {
 public:
  CapturedStandardOutput() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
  CapturedStandardOutput(const CapturedStandardOutput&) = delete;
  CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;
  ~CapturedStandardOutput() { std::cout.rdbuf(previous_); }

  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* previous_;
};

// ---- random operands ----

// Operands of every kind: small ones in and out of lowest terms, signs on
// either part, zeros, values on either side of 2^15 and 2^16, where the
// products stop fitting, and values near the 32-bit limits.
inline std::int32_t anyPart(std::mt19937& random) {
  switch (random() % 6) {
    case 5: {
      // Any width, so that products fall on either side of 2^31 as often
      // as not, and a large part meets a small one.
      const auto magnitude = random() >> (random() % 32);
      return static_cast<std::int32_t>(random() % 2 ? 0u - magnitude
                                                    : magnitude);
    }
    case 0:
      return static_cast<std::int32_t>(random() % 61) - 30;
    case 1:
      return static_cast<std::int32_t>(random() % 65535) - 32767;
    case 2:
      return static_cast<std::int32_t>(random());
    case 3: {
      const auto close_to_edge = static_cast<std::int32_t>(
          (random() % 2 ? 1 << 15 : 1 << 16) + random() % 17 - 8);
      return random() % 2 ? -close_to_edge : close_to_edge;
    }
    default:
      return static_cast<std::int32_t>(random() % 9) +
             (random() % 2 ? kMin : kMax - 8);
  }
}

// ---- the arithmetic the long way ----

// Wrapped parts over their gcd, taken on 64-bit magnitudes; 0/0 stays.
inline Parts reducedTheLongWay(std::uint32_t numerator_bits,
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
inline Parts sumTheLongWay(Parts x, Parts y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator) +
                               bitsOf(x.denominator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Parts differenceTheLongWay(Parts x, Parts y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator) -
                               bitsOf(x.denominator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Parts productTheLongWay(Parts x, Parts y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Parts quotientTheLongWay(Parts x, Parts y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator),
                           bitsOf(x.denominator) * bitsOf(y.numerator));
}
// numerator += denominator, wrapped, not reduced.
inline Parts incrementTheLongWay(Parts x) {
  return {
      static_cast<std::int32_t>(bitsOf(x.numerator) + bitsOf(x.denominator)),
      x.denominator};
}
// numerator -= denominator, wrapped, not reduced.
inline Parts decrementTheLongWay(Parts x) {
  return {
      static_cast<std::int32_t>(bitsOf(x.numerator) - bitsOf(x.denominator)),
      x.denominator};
}
// The numerator negated, wrapped.
inline Parts negatedTheLongWay(Parts x) {
  return {static_cast<std::int32_t>(0u - bitsOf(x.numerator)), x.denominator};
}
// Both parts' magnitudes, wrapped: -2147483648 stays.
inline Parts absoluteTheLongWay(Parts x) {
  const auto magnitude = [](std::int32_t part) {
    return static_cast<std::int32_t>(part < 0 ? 0u - bitsOf(part)
                                              : bitsOf(part));
  };
  return {magnitude(x.numerator), magnitude(x.denominator)};
}

// ---- exact arithmetic the long way ----

// The exact schoolbook result on the stored parts, in 128 bits where no
// product of 32-bit parts can wrap, over its gcd with the signs where the
// products put them; nothing where that does not fit 32-bit parts.
__extension__ using Wide = __int128;

inline std::optional<Parts> exactReducedTheLongWay(Wide numerator,
                                                   Wide denominator) {
  Wide a = numerator < 0 ? -numerator : numerator;
  Wide b = denominator < 0 ? -denominator : denominator;
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  if (a > 1) {
    numerator /= a;
    denominator /= a;
  }
  const auto fits = [](Wide part) { return part >= kMin && part <= kMax; };
  if (!fits(numerator) || !fits(denominator)) return std::nullopt;
  return Parts{static_cast<std::int32_t>(numerator),
               static_cast<std::int32_t>(denominator)};
}
inline std::optional<Parts> exactSumTheLongWay(Parts x, Parts y, int sign) {
  return exactReducedTheLongWay(Wide{x.numerator} * y.denominator +
                                    sign * Wide{x.denominator} * y.numerator,
                                Wide{x.denominator} * y.denominator);
}
inline std::optional<Parts> exactProductTheLongWay(Parts x, Parts y) {
  return exactReducedTheLongWay(Wide{x.numerator} * y.numerator,
                                Wide{x.denominator} * y.denominator);
}
inline std::optional<Parts> exactQuotientTheLongWay(Parts x, Parts y) {
  return exactReducedTheLongWay(Wide{x.numerator} * y.denominator,
                                Wide{x.denominator} * y.numerator);
}

// ---- comparison the long way ----

// x/0 an infinity of the numerator's sign, 0/0 unordered, and finite
// values by their cross products once both denominators are positive.
inline std::partial_ordering orderTheLongWay(Parts x, Parts y) {
  const auto nan = [](Parts p) {
    return p.numerator == 0 && p.denominator == 0;
  };
  if (nan(x) || nan(y)) return std::partial_ordering::unordered;
  // -1, 0 or 1: below every finite value, finite, above every one.
  const auto infinity = [](Parts p) {
    return p.denominator != 0 ? 0 : (p.numerator > 0 ? 1 : -1);
  };
  if (infinity(x) != 0 || infinity(y) != 0) return infinity(x) <=> infinity(y);
  const auto positive = [](Parts p) {
    const std::int64_t n = p.numerator, d = p.denominator;
    return d < 0 ? std::pair{-n, -d} : std::pair{n, d};
  };
  const auto [n1, d1] = positive(x);
  const auto [n2, d2] = positive(y);
  return n1 * d2 <=> n2 * d1;
}

}  // namespace fractions::testing

#endif  // TESTS_SUPPORT_FRACTION_TESTING_H_
