// Arithmetic: reduced results with empty texts, wrap-around, increments.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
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
