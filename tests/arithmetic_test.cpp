// Arithmetic: reduced results with empty texts, wrap-around, increments.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>

#include "fraction/fraction.h"
#include "make_fraction.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Value {
  std::int32_t numerator, denominator;
};

enum class Operation {
  kAdd,
  kPlus,
  kSubtract,
  kSubtractFree,
  kMultiply,
  kDivide
};

Fraction apply(Operation operation, const Fraction& a, const Fraction& b) {
  switch (operation) {
    case Operation::kAdd:
      return a + b;
    case Operation::kPlus:
      return a.plus(b);
    case Operation::kSubtract:
      return a - b;
    case Operation::kSubtractFree:
      return subtract(a, b);
    case Operation::kMultiply:
      return a * b;
    case Operation::kDivide:
      return a / b;
  }
  return Fraction();
}

TEST(ArithmeticTest, ResultsAreReducedAndCarryNoText) {
  using enum Operation;
  struct Case {
    Value a;
    Operation operation;
    Value b;
    Value expected;
  };
  const Case cases[] = {
      {{1, 2}, kAdd, {1, 3}, {5, 6}},
      {{1, 2}, kPlus, {1, 3}, {5, 6}},
      {{1, 2}, kAdd, {1, 2}, {1, 1}},
      {{1, 2}, kSubtract, {1, 3}, {1, 6}},
      {{1, 3}, kSubtract, {1, 2}, {-1, 6}},
      {{1, 3}, kSubtractFree, {1, 2}, {-1, 6}},
      {{1, 2}, kMultiply, {2, 3}, {1, 3}},
      {{1, 2}, kDivide, {3, 4}, {2, 3}},
      {{1, 2}, kDivide, {-1, 3}, {3, -2}},
      {{3, 4}, kDivide, {0, 5}, {1, 0}},
      {{-3, 4}, kDivide, {0, 5}, {-1, 0}},
      {{2, -3}, kMultiply, {3, -2}, {1, 1}},
      {{2, -3}, kMultiply, {3, 2}, {1, -1}},
      // 0/0 comes out as it is.
      {{0, 3}, kDivide, {0, 5}, {0, 0}},
      {{1, 0}, kAdd, {1, 0}, {0, 0}},
      // Wrapping modulo 2^32: 65536 * 65536 is 0, and kMax + 1 is kMin.
      {{65536, 1}, kMultiply, {65536, 1}, {0, 1}},
      {{kMax, 1}, kAdd, {1, 1}, {kMin, 1}},
      {{kMin, 1}, kSubtract, {1, 1}, {kMax, 1}},
      {{kMin, 1}, kMultiply, {-1, 1}, {kMin, 1}},
      {{1, kMin}, kMultiply, {1, kMin}, {1, 0}},
      {{kMin, 3}, kDivide, {kMin, 3}, {-1, -1}},
      // Cross products whose exact sum is 2^63, and 2^63 - 2^31.
      {{kMin, kMin}, kAdd, {kMin, kMin}, {0, 0}},
      {{kMin, kMin}, kSubtract, {kMax, kMin}, {-1, 0}},
  };
  for (const Case& c : cases) {
    const Fraction a = makeFraction(c.a.numerator, c.a.denominator, "a");
    const Fraction b = makeFraction(c.b.numerator, c.b.denominator, "b");
    SCOPED_TRACE(fields(a) + " op" +
                 std::to_string(static_cast<int>(c.operation)) + " " +
                 fields(b));
    const Fraction result = apply(c.operation, a, b);
    EXPECT_EQ(result.getNumerator(), c.expected.numerator);
    EXPECT_EQ(result.getDenominator(), c.expected.denominator);
    EXPECT_STREQ(result.getText(), "");
    EXPECT_EQ(fields(a), std::to_string(c.a.numerator) + "/" +
                             std::to_string(c.a.denominator));
    EXPECT_STREQ(a.getText(), "a");
    EXPECT_STREQ(b.getText(), "b");
  }
}

TEST(ArithmeticTest, IncrementsAddTheDenominatorAndKeepTheText) {
  struct Case {
    Value before;
    bool prefix;
    Value after, returned;
  };
  const Case cases[] = {
      {{1, 2}, true, {3, 2}, {3, 2}},
      {{1, 2}, false, {3, 2}, {1, 2}},
      {{2, 4}, true, {6, 4}, {6, 4}},
      {{5, -3}, true, {2, -3}, {2, -3}},
      {{kMax, 1}, false, {kMin, 1}, {kMax, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before.numerator) + "/" +
                 std::to_string(c.before.denominator) +
                 (c.prefix ? " prefix" : " postfix"));
    Fraction fraction =
        makeFraction(c.before.numerator, c.before.denominator, "kept");
    const Fraction returned = c.prefix ? ++fraction : fraction++;
    EXPECT_EQ(fraction.getNumerator(), c.after.numerator);
    EXPECT_EQ(fraction.getDenominator(), c.after.denominator);
    EXPECT_EQ(returned.getNumerator(), c.returned.numerator);
    EXPECT_EQ(returned.getDenominator(), c.returned.denominator);
    EXPECT_STREQ(fraction.getText(), "kept");
    EXPECT_STREQ(returned.getText(), "kept");
  }
}

}  // namespace

namespace {

// The long way, written out here: wrapped products over their gcd, taken
// on 64-bit magnitudes.
Value reduced(std::uint32_t numerator_bits, std::uint32_t denominator_bits) {
  const auto numerator = static_cast<std::int32_t>(numerator_bits);
  const auto denominator = static_cast<std::int32_t>(denominator_bits);
  const std::int64_t divisor =
      std::gcd(std::llabs(numerator), std::llabs(denominator));
  if (divisor == 0) return {0, 0};
  return {static_cast<std::int32_t>(numerator / divisor),
          static_cast<std::int32_t>(denominator / divisor)};
}

// Operands of every kind: small ones in and out of lowest terms, signs on
// either part, zeros, and values near the 32-bit limits.
std::int32_t anyPart(std::mt19937& random) {
  switch (random() % 4) {
    case 0:
      return static_cast<std::int32_t>(random() % 61) - 30;
    case 1:
      return static_cast<std::int32_t>(random() % 65535) - 32767;
    case 2:
      return static_cast<std::int32_t>(random());
    default:
      return static_cast<std::int32_t>(random() % 9) +
             (random() % 2 ? kMin : kMax - 8);
  }
}

TEST(ArithmeticTest, SumsAgreeWithTheLongWay) {
  std::mt19937 random(7);
  for (int round = 0; round < 300000; ++round) {
    const Value x = {anyPart(random), anyPart(random)};
    const Value y = {anyPart(random), anyPart(random)};
    const Fraction a = makeFraction(x.numerator, x.denominator);
    const Fraction b = makeFraction(y.numerator, y.denominator);
    const auto n1 = static_cast<std::uint32_t>(x.numerator);
    const auto d1 = static_cast<std::uint32_t>(x.denominator);
    const auto n2 = static_cast<std::uint32_t>(y.numerator);
    const auto d2 = static_cast<std::uint32_t>(y.denominator);
    const Value sum = reduced(n1 * d2 + d1 * n2, d1 * d2);
    const Value difference = reduced(n1 * d2 - d1 * n2, d1 * d2);
    const Fraction plus = a + b;
    const Fraction minus = a - b;
    ASSERT_EQ(fields(plus),
              fields(makeFraction(sum.numerator, sum.denominator)))
        << fields(a) << " + " << fields(b);
    ASSERT_EQ(fields(minus), fields(makeFraction(difference.numerator,
                                                 difference.denominator)))
        << fields(a) << " - " << fields(b);
  }
}

TEST(ArithmeticTest, ReduceAgreesWithTheLongWayAfterEveryChange) {
  std::mt19937 random(11);
  for (int round = 0; round < 100000; ++round) {
    Fraction fraction = makeFraction(anyPart(random), anyPart(random));
    switch (random() % 3) {
      case 0:
        ++fraction;
        break;
      case 1:
        fraction++;
        break;
      default: {
        std::istringstream in(std::to_string(anyPart(random)) + " x");
        in >> fraction;
      }
    }
    const Value expected =
        reduced(static_cast<std::uint32_t>(fraction.getNumerator()),
                static_cast<std::uint32_t>(fraction.getDenominator()));
    const std::string before = fields(fraction);
    fraction.reduce();
    ASSERT_EQ(fields(fraction),
              fields(makeFraction(expected.numerator, expected.denominator)))
        << before;
  }
}

}  // namespace
