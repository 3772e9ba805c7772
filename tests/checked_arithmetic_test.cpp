// Checked arithmetic: the exact result, or nothing where it does not fit
// 32-bit parts, checked against the exact schoolbook result in 128 bits,
// and against the operators wherever those do not wrap.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

std::optional<Parts> partsOf(const std::optional<Fraction>& fraction) {
  if (!fraction) return std::nullopt;
  return fractions::testing::partsOf(*fraction);
}

std::string textOf(const std::optional<Parts>& parts) {
  return parts ? partsText(*parts) : "nothing";
}

TEST(CheckedArithmeticTest, ExactResultsOrNothing) {
  const auto f = Fraction::fromParts;
  struct Case {
    const char* name;
    std::optional<Fraction> result;
    std::optional<Parts> expected;
  };
  const Case cases[] = {
      {"1/2 + 1/3", checkedSum(f(1, 2), f(1, 3)), Parts{5, 6}},
      {"kMax/1 + 1/1", checkedSum(f(kMax, 1), f(1, 1)), std::nullopt},
      {"kMin/1 - 1/1", checkedDifference(f(kMin, 1), f(1, 1)), std::nullopt},
      {"kMin/1 + 0/1", checkedSum(f(kMin, 1), f(0, 1)), Parts{kMin, 1}},
      // Stored parts whose products wrap, but whose lowest terms do not.
      {"65536/65536 * 65536/65536",
       checkedProduct(f(65536, 65536), f(65536, 65536)), Parts{1, 1}},
      {"65536/65536 - 65536/-65536",
       checkedDifference(f(65536, 65536), f(65536, -65536)), Parts{-2, -1}},
      {"1/65536 + 1/65537", checkedSum(f(1, 65536), f(1, 65537)), std::nullopt},
      {"kMax/2 * 2/1", checkedProduct(f(kMax, 2), f(2, 1)), Parts{kMax, 1}},
      {"kMin/1 * -1/1", checkedProduct(f(kMin, 1), f(-1, 1)), std::nullopt},
      {"kMin/1 / 1/-1", checkedQuotient(f(kMin, 1), f(1, -1)), std::nullopt},
      {"kMin/1 / -1/1", checkedQuotient(f(kMin, 1), f(-1, 1)), Parts{kMin, -1}},
      {"1/kMax - 1/kMin", checkedDifference(f(1, kMax), f(1, kMin)),
       std::nullopt},
      // Signs where the products put them, as the operators'.
      {"1/2 / -1/3", checkedQuotient(f(1, 2), f(-1, 3)), Parts{3, -2}},
      {"0/1 + 0/-1", checkedSum(f(0, 1), f(0, -1)), Parts{0, -1}},
      // Infinities and 0/0, as the operators give them.
      {"1/2 / 0/1", checkedQuotient(f(1, 2), f(0, 1)), Parts{1, 0}},
      {"1/0 + 1/0", checkedSum(f(1, 0), f(1, 0)), Parts{0, 0}},
      {"5/0 * 3/0", checkedProduct(f(5, 0), f(3, 0)), Parts{1, 0}},
      {"0/0 - 1/2", checkedDifference(f(0, 0), f(1, 2)), Parts{0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textOf(partsOf(c.result)), textOf(c.expected));
    if (c.result) {
      EXPECT_STREQ(c.result->getText(), "");
    }
  }
}

TEST(CheckedArithmeticTest, AgreesWithTheExactResultAndTheOperators) {
  std::mt19937 random(44);
  for (int round = 0; round < 300000; ++round) {
    const Parts x = {anyPart(random), anyPart(random)};
    const Parts y = {anyPart(random), anyPart(random)};
    const Fraction a = makeFraction(x.numerator, x.denominator);
    const Fraction b = makeFraction(y.numerator, y.denominator);
    struct Result {
      const char* operation;
      std::optional<Fraction> ours;
      std::optional<Parts> exact;
      Fraction operators;
    };
    const Result results[] = {
        {" + ", checkedSum(a, b), exactSumTheLongWay(x, y, 1), a + b},
        {" - ", checkedDifference(a, b), exactSumTheLongWay(x, y, -1), a - b},
        {" * ", checkedProduct(a, b), exactProductTheLongWay(x, y), a * b},
        {" / ", checkedQuotient(a, b), exactQuotientTheLongWay(x, y), a / b},
    };
    for (const Result& result : results) {
      const std::string operands =
          partsText(a) + result.operation + partsText(b);
      ASSERT_EQ(textOf(partsOf(result.ours)), textOf(result.exact)) << operands;
      // Where the result fits, its value is what the operator gives
      // whenever the operator's products did not wrap, which its
      // equality with the exact result tells.
      if (result.exact && partsOf(result.operators) == *result.exact) {
        ASSERT_EQ(partsOf(*result.ours),
                  fractions::testing::partsOf(result.operators))
            << operands;
      }
    }
  }
}

}  // namespace
