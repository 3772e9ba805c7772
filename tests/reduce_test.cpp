// gcd against a plain reference, and reduce.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

// The textbook steps on 64-bit values, where every magnitude fits: 1 wins
// over 0, 0 gives the other value, equal values give themselves, and the
// subtraction runs are taken in one remainder step each. The one result
// beyond 32 bits, 2^31, is expected wrapped.
std::int32_t referenceGcd(std::int64_t a, std::int64_t b) {
  for (;;) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    if (a == 1 || b == 1) return 1;
    if (a == 0 || b == 0) return static_cast<std::int32_t>(a + b);
    if (a == b) return static_cast<std::int32_t>(a);
    if (a > b) {
      a %= b;
    } else {
      b %= a;
    }
  }
}

std::string pairName(std::int32_t a, std::int32_t b) {
  return "gcd(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

// gcd of constants is computed by the compiler: it takes another way
// there than at run time, where it counts trailing zeros by instruction.
static_assert(gcd(-12, 18) == 6);
static_assert(gcd(kMin, 1 << 30) == 1 << 30);
static_assert(gcd(0, 0) == 0);

TEST(GcdTest, KnownValues) {
  struct Case {
    std::int32_t a, b, expected;
  };
  const Case cases[] = {
      {12, 18, 6},
      {-12, 18, 6},
      {12, -18, 6},
      {-12, -18, 6},
      {7, 7, 7},
      {0, 7, 7},
      {7, 0, 7},
      {5, -1, 1},
      {0, 0, 0},
      {1, 0, 1},
      {0, -1, 1},
      {kMax, 2, 1},
      {kMax, 1, 1},
      {kMax, kMax, kMax},
      {kMin, 2, 2},
      {kMin, kMax, 1},
      {kMin, 1 << 30, 1 << 30},
      // 2^31 itself does not fit and wraps.
      {kMin, 0, kMin},
      {0, kMin, kMin},
      {kMin, kMin, kMin},
      {1836311903, 1134903170, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pairName(c.a, c.b));
    EXPECT_EQ(gcd(c.a, c.b), c.expected);
  }
}

TEST(GcdTest, MatchesReferenceNearZeroAndBothExtremes) {
  constexpr std::int32_t kWindow = 40;
  std::vector<std::int32_t> values;
  for (std::int32_t offset = 0; offset <= kWindow; ++offset) {
    values.push_back(offset);
    values.push_back(-offset);
    values.push_back(kMax - offset);
    values.push_back(kMin + offset);
  }
  for (std::int32_t a : values) {
    for (std::int32_t b : values) {
      ASSERT_EQ(gcd(a, b), referenceGcd(a, b)) << pairName(a, b);
    }
  }
}

TEST(GcdTest, MatchesReferenceOnRandomPairs) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::uniform_int_distribution<int> shift(0, 31);
  for (int round = 0; round < 200000; ++round) {
    // Shifting in shared factors of two makes large gcds common too.
    const int twos = shift(random) / 2;
    const auto a = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(any(random)) << twos);
    const auto b = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(any(random)) << twos);
    ASSERT_EQ(gcd(a, b), referenceGcd(a, b)) << pairName(a, b);
  }
}

TEST(ReduceTest, DividesByTheGcdAndKeepsTheSigns) {
  struct Case {
    std::int32_t numerator, denominator, reduced_numerator, reduced_denominator;
  };
  const Case cases[] = {
      {4, -6, 2, -3},
      {-4, 6, -2, 3},
      {-4, -6, -2, -3},
      {0, 5, 0, 1},
      {5, 0, 1, 0},
      {6, 3, 2, 1},
      {3, 5, 3, 5},
      {0, 0, 0, 0},
      {kMin, kMin, -1, -1},
      {kMin, 0, -1, 0},
      {0, kMin, 0, -1},
      {kMin, 2, -1073741824, 1},
      {kMax, kMin, kMax, kMin},
      {kMin, -1, kMin, -1},
      {kMax, -kMax, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.numerator, c.denominator));
    Fraction fraction = makeFraction(c.numerator, c.denominator, "x");
    fraction.reduce();
    EXPECT_EQ(fraction.getNumerator(), c.reduced_numerator);
    EXPECT_EQ(fraction.getDenominator(), c.reduced_denominator);
    EXPECT_STREQ(fraction.getText(), "x");
  }
}

}  // namespace
