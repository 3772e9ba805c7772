// The integers near a fraction, its powers, its canonical form, the quiet
// factory and the exact value of a double: tables of the cases people meet and
// the edges, then random values held to the definitions in exact 64-bit
// products.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "fraction/fraction.h"
#include "tests/limit_denominator_cases.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

// Sends parts through f, which stores them as given, then through the operation under test, and
// compares the result part by part, so an equal value in other terms still fails. The tables pin
// down signs, ties, zero denominators and the 32-bit edges; the random loops, with fixed seeds,
// check results against 64-bit inequalities, a slow reduction or a round trip through double. Two
// overflow rules run through the expectations: rounding, pow and canonical wrap modulo 2^32, while
// fromDouble and limitDenominator return an empty optional.
const auto f = Fraction::fromParts;

TEST(RoundingTest, EachWayToAnInteger) {
  struct Case {
    Parts value;
    Parts floor, ceil, trunc, round;
  };
  // -7/2 is -3.5: floor gives -4, ceil and trunc give -3, and round picks -4 because it is the
  // even neighbour. Near the edge, kMax/kMin lies just above -1, so floor and round give -1 while
  // ceil and trunc give 0.
  const Case cases[] = {
      {{7, 2}, {3, 1}, {4, 1}, {3, 1}, {4, 1}},
      {{-7, 2}, {-4, 1}, {-3, 1}, {-3, 1}, {-4, 1}},
      {{7, -2}, {-4, 1}, {-3, 1}, {-3, 1}, {-4, 1}},
      {{-7, -2}, {3, 1}, {4, 1}, {3, 1}, {4, 1}},
      // Half to even, either side of 0.
      {{5, 2}, {2, 1}, {3, 1}, {2, 1}, {2, 1}},
      {{-5, 2}, {-3, 1}, {-2, 1}, {-2, 1}, {-2, 1}},
      {{1, 2}, {0, 1}, {1, 1}, {0, 1}, {0, 1}},
      {{-1, 2}, {-1, 1}, {0, 1}, {0, 1}, {0, 1}},
      {{2, 3}, {0, 1}, {1, 1}, {0, 1}, {1, 1}},
      {{-1, 3}, {-1, 1}, {0, 1}, {0, 1}, {0, 1}},
      // Integers, in and out of lowest terms.
      {{6, 3}, {2, 1}, {2, 1}, {2, 1}, {2, 1}},
      {{0, -5}, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
      // The 32-bit edges; 2^31 wraps.
      {{kMax, 1}, {kMax, 1}, {kMax, 1}, {kMax, 1}, {kMax, 1}},
      {{kMin, 1}, {kMin, 1}, {kMin, 1}, {kMin, 1}, {kMin, 1}},
      {{kMin, -1}, {kMin, 1}, {kMin, 1}, {kMin, 1}, {kMin, 1}},
      {{kMax, 2},
       {1073741823, 1},
       {1073741824, 1},
       {1073741823, 1},
       {1073741824, 1}},
      {{kMin, 3},
       {-715827883, 1},
       {-715827882, 1},
       {-715827882, 1},
       {-715827883, 1}},
      {{kMax, kMin}, {-1, 1}, {0, 1}, {0, 1}, {-1, 1}},
      // Infinities and 0/0 in lowest terms.
      {{6, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}},
      {{-6, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // The signs and common factors of the row reach the operation unchanged, so 7/-2 and 6/3 test
    // more than their lowest terms would.
    const Fraction value = f(c.value.numerator, c.value.denominator);
    SCOPED_TRACE(partsText(value));
    EXPECT_EQ(partsOf(floor(value)), c.floor);
    EXPECT_EQ(partsOf(ceil(value)), c.ceil);
    EXPECT_EQ(partsOf(trunc(value)), c.trunc);
    EXPECT_EQ(partsOf(round(value)), c.round);
  }
}

// r <= x < r + 1 for floor, and so on, with n/d as n d / d d, d d > 0.
TEST(RoundingTest, RandomValuesMeetTheDefinitions) {
  std::mt19937 random(2027);
  for (int round_number = 0; round_number < 200000; ++round_number) {
    const Parts x = {anyPart(random), anyPart(random)};
    // A zero denominator has no neighbouring integers, and kMin/-1 is 2^31, whose wrapped result
    // would break the inequalities below.
    if (x.denominator == 0 || (x.numerator == kMin && x.denominator == -1)) {
      continue;
    }
    const Fraction value = f(x.numerator, x.denominator);
    // Both parts change sign together, so 7/-2 becomes -7/2 with its value kept. Widening comes
    // before the negation because -kMin does not fit 32 bits. The inequalities below are
    // multiplied through by d and keep their direction only because d is positive.
    const std::int64_t d =
        x.denominator < 0 ? -std::int64_t{x.denominator} : x.denominator;
    const std::int64_t n =
        x.denominator < 0 ? -std::int64_t{x.numerator} : x.numerator;
    // Checks that the result is a whole number over 1, then widens it so that the products with d
    // are computed in 64 bits.
    const auto integer = [&](const Fraction& result) {
      EXPECT_EQ(result.getDenominator(), 1) << partsText(value);
      return std::int64_t{result.getNumerator()};
    };
    const std::int64_t down = integer(floor(value));
    const std::int64_t up = integer(ceil(value));
    const std::int64_t toward_zero = integer(trunc(value));
    const std::int64_t nearest = integer(round(value));
    // For 7/2, down is 3 and 6 <= 7 < 8 holds; 2 or 4 would fail one side. No division is used, so
    // nothing here depends on how C++ rounds quotients.
    ASSERT_TRUE(down * d <= n && n < (down + 1) * d) << partsText(value);
    ASSERT_TRUE((up - 1) * d < n && n <= up * d) << partsText(value);
    // Rests on the two checks above: once floor and ceil are proven, trunc must equal ceil below
    // zero and floor elsewhere.
    ASSERT_EQ(toward_zero, n < 0 ? up : down) << partsText(value);
    // Doubling the distance avoids halves: nearest is right when twice the remainder is at most d
    // in size. For 5/2 and 2 it is 2 * (5 - 4) = 2, equal to d, which marks a tie and calls for an
    // even result.
    const std::int64_t twice_off = 2 * (n - nearest * d);
    ASSERT_TRUE(twice_off <= d && -twice_off <= d) << partsText(value);
    if (twice_off == d || twice_off == -d) {
      ASSERT_EQ(nearest % 2, 0) << partsText(value);
    }
  }
}

TEST(PowerTest, LowestTermsRaisedAndWrapped) {
  struct Case {
    Parts base;
    int exponent;
    Parts expected;
  };
  // The base is reduced before it is raised: 6/-4 becomes 3/-2, whose cube is 27/-8. A negative
  // exponent swaps the parts and leaves the sign where it lands, so -2/3 gives 3/-2. 46341 squared
  // is 2147488281, which wraps to -2147479015. The exponent kMin has no positive counterpart in
  // int; it is even, so -1 gives 1.
  const Case cases[] = {
      {{-2, 3}, 3, {-8, 27}},
      {{6, -4}, 2, {9, 4}},
      {{6, -4}, 3, {27, -8}},
      {{2, 3}, -2, {9, 4}},
      {{-2, 3}, -1, {3, -2}},
      {{0, 1}, -1, {1, 0}},
      {{0, 5}, 3, {0, 1}},
      {{5, 0}, 2, {1, 0}},
      {{0, 0}, 2, {0, 0}},
      {{0, 0}, 0, {1, 1}},
      {{7, 9}, 0, {1, 1}},
      {{7, 9}, 1, {7, 9}},
      {{-1, 1}, kMin, {1, 1}},
      {{-1, 1}, kMax, {-1, 1}},
      {{46341, 1}, 2, {-2147479015, 1}},
      {{2, 1}, 31, {kMin, 1}},
      {{2, 1}, 32, {0, 1}},
      // 3^32 wraps to 3793632897, which is negative in 32 bits.
      {{3, 2}, 32, {-1, 0}},
  };
  for (const Case& c : cases) {
    const Fraction base = f(c.base.numerator, c.base.denominator);
    SCOPED_TRACE(partsText(base) + " ^ " + std::to_string(c.exponent));
    EXPECT_EQ(partsOf(pow(base, c.exponent)), c.expected);
  }
}

// Small exponents against a product of copies of the lowest terms, taken
// one by one modulo 2^32.
TEST(PowerTest, RandomBasesAgreeWithRepeatedProducts) {
  std::mt19937 random(31);
  for (int round_number = 0; round_number < 20000; ++round_number) {
    const Parts x = {anyPart(random), anyPart(random)};
    // Gives exponents from -6 to 6. The cast comes before the subtraction, which in unsigned
    // arithmetic would wrap below zero.
    const int exponent = static_cast<int>(random() % 13) - 6;
    const Parts lowest =
        reducedTheLongWay(bitsOf(x.numerator), bitsOf(x.denominator));
    const Parts base =
        exponent < 0 ? Parts{lowest.denominator, lowest.numerator} : lowest;
    // Unsigned, because overflow then wraps modulo 2^32 by definition, where signed overflow is
    // undefined. Exponent 0 skips the loop and leaves 1/1.
    std::uint32_t n = 1, d = 1;
    for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) {
      n *= bitsOf(base.numerator);
      d *= bitsOf(base.denominator);
    }
    // Wrapping can bring back common factors, so the product is reduced again: 65536/3 squared
    // wraps to 0/9, which is expected as 0/1.
    ASSERT_EQ(partsOf(pow(f(x.numerator, x.denominator), exponent)),
              reducedTheLongWay(n, d))
        << partsText(x) << " ^ " << exponent;
  }
}

TEST(CanonicalTest, LowestTermsWithTheSignOnTheNumerator) {
  struct Case {
    Parts value;
    std::pair<int, int> expected;
  };
  // 6/-4 reduces to 3/-2, then both signs flip to give -3/2. With kMin the flip wraps back to
  // kMin, so the last row keeps a negative denominator even in canonical form.
  const Case cases[] = {
      {{6, -4}, {-3, 2}},
      {{-6, -4}, {3, 2}},
      {{3, 2}, {3, 2}},
      {{0, -5}, {0, 1}},
      {{-5, 0}, {-1, 0}},
      {{5, 0}, {1, 0}},
      {{0, 0}, {0, 0}},
      {{kMin, 1}, {kMin, 1}},
      {{kMin, -1}, {kMin, 1}},
      // 1/-2147483648: the denominator 2147483648 wraps.
      {{1, kMin}, {-1, kMin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.value));
    EXPECT_EQ(f(c.value.numerator, c.value.denominator).canonical(),
              c.expected);
  }
}

TEST(FromPartsTest, StoresAnyPartsAndWritesNothing) {
  // Starts before the first fraction is made and is read after the loop, so reduce() must be
  // silent here too.
  const CapturedStandardOutput output;
  const Parts cases[] = {{6, 4}, {3, 0},  {-3, 0},
                         {0, 0}, {5, -3}, {kMin, kMin}};
  for (const Parts& parts : cases) {
    SCOPED_TRACE(partsText(parts));
    const Fraction fraction = f(parts.numerator, parts.denominator);
    EXPECT_EQ(partsOf(fraction), parts);
    EXPECT_STREQ(fraction.getText(), "");
    // reduce() works in place, so it gets a copy and the stored parts stay untouched.
    Fraction reduced = fraction;
    reduced.reduce();
    EXPECT_EQ(partsOf(reduced), reducedTheLongWay(bitsOf(parts.numerator),
                                                  bitsOf(parts.denominator)));
  }
  EXPECT_EQ(output.text(), "");
}

}  // namespace

namespace {

// Python 3's fractions.Fraction(x) for each x, where its parts fit 32
// bits; the others it gives with a part that does not.
TEST(FromDoubleTest, TheExactValueOrNothing) {
  struct Case {
    double value;
    std::optional<Parts> expected;
  };
  // A finite double is an integer times a power of 2, so its exact denominator is a power of 2.
  // 0.1 is really a 52-bit integer over 2^55 and gives nothing; 2147483646.5 is 4294967293/2,
  // whose numerator is too large. The range is lopsided: -2^31 fits and 2^31 does not. -0.0 loses
  // its sign.
  const Case cases[] = {
      {0.75, Parts{3, 4}},
      {-0.375, Parts{-3, 8}},
      {1e9, Parts{1000000000, 1}},
      {1.5e9, Parts{1500000000, 1}},
      {123456.78125, Parts{3950617, 32}},
      {0.5, Parts{1, 2}},
      {3.0, Parts{3, 1}},
      {2147483647.0, Parts{kMax, 1}},
      {-2147483648.0, Parts{kMin, 1}},
      {0x1p-30, Parts{1, 1073741824}},
      {-0x3p-30, Parts{-3, 1073741824}},
      {-0.0, Parts{0, 1}},
      {0.1, std::nullopt},
      {2147483648.0, std::nullopt},
      {-2147483649.0, std::nullopt},
      {2147483646.5, std::nullopt},
      {0x1p-31, std::nullopt},
      {1e-300, std::nullopt},
      {1e300, std::nullopt},
      // Integers whose power of 2 is past the 64 bits it is built in.
      {0x1p64, std::nullopt},
      {-0x3p80, std::nullopt},
      {5e-324, std::nullopt},
      // The type's own infinities and NaN.
      {HUGE_VAL, Parts{1, 0}},
      {-HUGE_VAL, Parts{-1, 0}},
      {std::nan(""), Parts{0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<Fraction> result = Fraction::fromDouble(c.value);
    // Must stop the test on a mismatch: the lines below dereference the expected value after
    // testing the result alone.
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (result) {
      EXPECT_EQ(partsOf(*result), *c.expected);
      EXPECT_STREQ(result->getText(), "");
    }
  }
}

// Every fraction with a denominator of a power of 2 up to 2^30 is a double
// exactly, and comes back in lowest terms with the sign on the numerator.
TEST(FromDoubleTest, PowersOfTwoComeBack) {
  std::mt19937 random(1989);
  for (int round_number = 0; round_number < 100000; ++round_number) {
    // Denominators run from 1 to 2^30 with either sign. A 32-bit numerator fits a double's 53-bit
    // significand and dividing by a power of 2 changes just the exponent, so the conversion below
    // is exact.
    const Fraction value =
        f(anyPart(random), (random() % 2 == 0 ? 1 : -1) << (random() % 31));
    const std::optional<Fraction> back =
        Fraction::fromDouble(static_cast<double>(value));
    // 2147483648, from -2147483648/-1, does not fit.
    if (value.getNumerator() == kMin && value.getDenominator() == -1) {
      ASSERT_FALSE(back);
      continue;
    }
    ASSERT_TRUE(back) << partsText(value);
    // Usable as the expected value because kMin/-1 was skipped above; canonical() would wrap it to
    // kMin/1.
    const auto [n, d] = value.canonical();
    ASSERT_EQ(partsOf(*back), (Parts{n, d})) << partsText(value);
  }
}

}  // namespace

namespace {

TEST(LimitDenominatorTest, AsCPythonFindsIt) {
  for (const DoubleLimitCase& c : kDoubleLimitCases) {
    SCOPED_TRACE(std::to_string(c.value) + " within " +
                 std::to_string(c.bound));
    const std::optional<Fraction> result = limitDenominator(c.value, c.bound);
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (result) {
      EXPECT_EQ(partsOf(*result), *c.expected);
    }
  }
  // limitDenominator takes a double or a Fraction, so the second table repeats the check through
  // the other overload.
  for (const FractionLimitCase& c : kFractionLimitCases) {
    SCOPED_TRACE(partsText(c.value) + " within " + std::to_string(c.bound));
    const std::optional<Fraction> result =
        limitDenominator(f(c.value.numerator, c.value.denominator), c.bound);
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (result) {
      EXPECT_EQ(partsOf(*result), *c.expected);
    }
  }
}

TEST(LimitDenominatorTest, TheTypesOwnValuesAndBadBounds) {
  struct Case {
    std::optional<Fraction> result;
    std::optional<Parts> expected;
  };
  // The calls run while the table is built, before the loop. Infinities and 0/0 come back in
  // lowest terms although their denominator is 0, while a bound below 1 gives nothing for both
  // argument types. kMin/-1 is the integer 2^31, which meets the bound but not the 32-bit
  // numerator.
  const Case cases[] = {
      {limitDenominator(f(5, 0), 10), Parts{1, 0}},
      {limitDenominator(f(-5, 0), 10), Parts{-1, 0}},
      {limitDenominator(f(0, 0), 10), Parts{0, 0}},
      {limitDenominator(HUGE_VAL, 10), Parts{1, 0}},
      {limitDenominator(-HUGE_VAL, 10), Parts{-1, 0}},
      {limitDenominator(std::nan(""), 10), Parts{0, 0}},
      {limitDenominator(f(1, 2), 0), std::nullopt},
      {limitDenominator(0.5, -1), std::nullopt},
      {limitDenominator(0.5, 0), std::nullopt},
      {limitDenominator(f(kMin, -1), 10), std::nullopt},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.result.has_value(), c.expected.has_value());
    if (c.result) {
      EXPECT_EQ(partsOf(*c.result), *c.expected);
    }
  }
}

}  // namespace
