// Comparison by value and hashing: infinities, 0/0, the 32-bit edges,
// signs on either part, ints on either side, and the text left out.

#include <gtest/gtest.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <unordered_set>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

// No floating-point value takes part silently, on either side.
template <typename A, typename B>
concept Comparable = requires(A a, B b) {
  a < b;
  a == b;
};
template <typename A, typename B>
concept Addable = requires(A a, B b) {
  a + b;
};
static_assert(Comparable<Fraction, int> && Comparable<int, Fraction>);
static_assert(!Comparable<Fraction, double> && !Comparable<double, Fraction>);
static_assert(!Comparable<Fraction, float> && !Comparable<float, Fraction>);
static_assert(Addable<Fraction, int> && Addable<int, Fraction>);
static_assert(!Addable<Fraction, double> && !Addable<double, Fraction>);
static_assert(!Addable<Fraction, float> && !Addable<float, Fraction>);
// Nor an integer of a type with values an int cannot hold, nor a bool or
// a character, which stop the build at a message instead (the
// RefusedOperand tests); the narrower integers promote to int.
static_assert(Comparable<Fraction, short> &&
              Comparable<unsigned short, Fraction>);
static_assert(Comparable<Fraction, signed char> &&
              Comparable<unsigned char, Fraction>);
static_assert(Addable<Fraction, std::uint16_t> &&
              Addable<std::int8_t, Fraction>);
static_assert(!std::is_convertible_v<double, Fraction>);
static_assert(!std::is_constructible_v<Fraction, double>);
static_assert(std::is_convertible_v<int, Fraction>);
static_assert(!std::is_convertible_v<Fraction, double>);
static_assert(std::is_constructible_v<double, Fraction>);

// Turns an ordering into a word, so that a failed check prints "less" rather than raw bytes. The
// unordered value equals none of the three tested and so falls through to the last return.
const char* nameOf(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return "less";
  if (order == std::partial_ordering::greater) return "greater";
  if (order == std::partial_ordering::equivalent) return "equivalent";
  return "unordered";
}

// Every operator agrees with `expected`, and the swapped pair with its
// mirror.
void expectOrder(const Fraction& a, const Fraction& b,
                 std::partial_ordering expected) {
  // When `expected` is unordered, its comparisons with 0 by ==, <, <=, > and >= are all false. The
  // checks below then demand that only `!=` holds for such a pair.
  EXPECT_STREQ(nameOf(a <=> b), nameOf(expected));
  EXPECT_EQ(a == b, expected == 0);
  EXPECT_EQ(a != b, !(expected == 0));
  EXPECT_EQ(a < b, expected < 0);
  EXPECT_EQ(a <= b, expected <= 0);
  EXPECT_EQ(a > b, expected > 0);
  EXPECT_EQ(a >= b, expected >= 0);
  // Putting 0 on the left mirrors the ordering: less becomes greater and back, while equivalent
  // and unordered stay as they are.
  EXPECT_STREQ(nameOf(b <=> a), nameOf(0 <=> expected));
  EXPECT_EQ(b == a, expected == 0);
}

TEST(ComparisonTest, OrdersByValue) {
  constexpr auto kLess = std::partial_ordering::less;
  constexpr auto kEqual = std::partial_ordering::equivalent;
  constexpr auto kGreater = std::partial_ordering::greater;
  constexpr auto kUnordered = std::partial_ordering::unordered;
  struct Case {
    Parts a, b;
    std::partial_ordering expected;
  };
  const Case cases[] = {
      {{1, 2}, {2, 3}, kLess},
      {{6, 4}, {3, 2}, kEqual},
      {{-1, 2}, {1, -2}, kEqual},
      {{-3, -2}, {3, 2}, kEqual},
      {{1, -2}, {1, 2}, kLess},
      {{-1, -2}, {-1, 2}, kGreater},
      {{0, 1}, {0, -7}, kEqual},
      {{0, 5}, {-1, 9}, kGreater},
      // The 32-bit edges, where a difference of cross products is 1.
      {{kMax, kMax - 1}, {kMax - 1, kMax - 2}, kLess},
      {{kMin, -1}, {kMax, 1}, kGreater},
      {{kMin, 1}, {kMin, -1}, kLess},
      {{kMin, kMin}, {1, 1}, kEqual},
      {{kMin, kMax}, {kMax, kMin}, kLess},
      {{kMin, kMax}, {-1, 1}, kLess},
      {{kMax, kMin}, {-1, 1}, kGreater},
      {{1, kMin}, {-1, kMax}, kGreater},
      // Both parts of the one the negatives of the other's in 32 bits,
      // where -2147483648 is its own negation: opposite values.
      {{1, kMin}, {-1, kMin}, kLess},
      {{kMin, 2}, {-1073741824, 1}, kEqual},
      // Infinities, with the numerator's sign, and 0/0.
      {{1, 0}, {5, 0}, kEqual},
      {{-1, 0}, {-7, 0}, kEqual},
      {{1, 0}, {-1, 0}, kGreater},
      {{1, 0}, {kMax, 1}, kGreater},
      {{-1, 0}, {kMin, 1}, kLess},
      {{-1, 0}, {kMax, -1}, kLess},
      {{kMin, 0}, {kMax, 0}, kLess},
      {{0, 0}, {0, 0}, kUnordered},
      {{0, 0}, {1, 2}, kUnordered},
      {{0, 0}, {1, 0}, kUnordered},
      {{0, 0}, {0, 1}, kUnordered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.a) + " <=> " + partsText(c.b));
    expectOrder(makeFraction(c.a.numerator, c.a.denominator, "a"),
                makeFraction(c.b.numerator, c.b.denominator, "b"), c.expected);
  }
}

TEST(ComparisonTest, TakesAnIntOnEitherSide) {
  const Fraction half(1, 2);
  EXPECT_TRUE(half < 1);
  EXPECT_TRUE(1 > half);
  EXPECT_TRUE(2 == Fraction(4, 2));
  EXPECT_TRUE(Fraction(-4, -2) == 2);
  EXPECT_TRUE(Fraction(4, -2) != 2);
  EXPECT_TRUE(0 == Fraction(0, -3));
  // The exact sum is -4294967295/2, whose numerator is too big for 32 bits. Whatever the addition
  // gives back must still compare above kMin.
  EXPECT_TRUE(kMin < Fraction(kMin, 1) + Fraction(1, 2));
  EXPECT_TRUE(makeFraction(1, 0) > kMax);
  // 0/0 is unordered with every number, so `>=` and `<` are both false. `>=` can therefore not be
  // written as the negation of `<`.
  EXPECT_FALSE(makeFraction(0, 0) >= 0);
  EXPECT_FALSE(makeFraction(0, 0) < 0);
  EXPECT_EQ(3 <=> Fraction(7, 2), std::partial_ordering::less);
}

TEST(ComparisonTest, TheTextTakesNoPart) {
  Fraction a(1, 2), b(2, 4);
  a.setText("one");
  b.setText("other");
  EXPECT_TRUE(a == b);
  EXPECT_EQ(std::hash<Fraction>{}(a), std::hash<Fraction>{}(b));
}

TEST(ComparisonTest, EqualValuesHashEqual) {
  const std::hash<Fraction> hash;
  struct Case {
    Parts a, b;
  };
  const Case cases[] = {
      {{6, 4}, {3, 2}},         {{3, 2}, {-3, -2}},       {{-1, 2}, {1, -2}},
      {{0, 1}, {0, -5}},        {{1, 0}, {5, 0}},         {{-1, 0}, {kMin, 0}},
      {{kMin, -1}, {kMin, -1}}, {{kMin, kMin}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.a) + " and " + partsText(c.b));
    const Fraction a = makeFraction(c.a.numerator, c.a.denominator);
    const Fraction b = makeFraction(c.b.numerator, c.b.denominator);
    ASSERT_TRUE(a == b);
    EXPECT_EQ(hash(a), hash(b));
  }
  // 2^31 and -2^31 are different values, as are x and -x.
  EXPECT_NE(hash(makeFraction(kMin, -1)), hash(makeFraction(kMin, 1)));
  EXPECT_NE(hash(Fraction(1, 2)), hash(Fraction(-1, 2)));
  EXPECT_NE(hash(makeFraction(1, 0)), hash(makeFraction(-1, 0)));

  std::unordered_set<Fraction> seen;
  for (int numerator = -40; numerator <= 40; ++numerator) {
    for (int denominator = -40; denominator <= 40; ++denominator) {
      if (denominator != 0) seen.insert(Fraction(numerator, denominator));
    }
  }
  // 0, and the 2 p/q in lowest terms, p and q from 1 to 40, for each sign.
  std::size_t lowest_terms = 0;
  for (int p = 1; p <= 40; ++p) {
    for (int q = 1; q <= 40; ++q) lowest_terms += gcd(p, q) == 1 ? 1u : 0u;
  }
  EXPECT_EQ(seen.size(), 1 + 2 * lowest_terms);
  EXPECT_EQ(seen.count(Fraction(-20, 30)), 1u);
  EXPECT_EQ(seen.count(Fraction(41, 40)), 0u);
  // Both parts take part: these small values, all different, hash apart.
  std::set<std::size_t> hashes;
  for (const Fraction& value : seen) hashes.insert(hash(value));
  EXPECT_EQ(hashes.size(), seen.size());
}

// Random pairs of every kind against cross products of normalised parts,
// and pairs of equal values written differently.
TEST(ComparisonTest, AgreesWithTheLongWay) {
  // The seed is fixed, so every run of the same build goes through the same pairs and a failure
  // comes back.
  std::mt19937 random(27);
  for (int round = 0; round < 300000; ++round) {
    const Parts x = {anyPart(random), anyPart(random)};
    Parts y = {anyPart(random), anyPart(random)};
    // Pairs drawn independently cannot be relied on to be equal. Every fourth round tries to build
    // an equal one, so that `==` and the hash check below get real work.
    if (round % 4 == 0) {
      // The same value as x, scaled, with its signs moved about.
      const Parts lowest =
          reducedTheLongWay(bitsOf(x.numerator), bitsOf(x.denominator));
      // The scale is one of -3, -2, -1, 1, 2 and 3, never 0. With lowest terms 3/2 and a scale of
      // -2, y becomes -6/-4.
      const std::int64_t scale = (static_cast<std::int64_t>(random() % 3) + 1) *
                                 (random() % 2 ? -1 : 1);
      const std::int64_t n = lowest.numerator * scale;
      const std::int64_t d = lowest.denominator * scale;
      // The products are made in 64 bits because kMin * 3 does not fit in 32. When either part is
      // out of range, y stays the random pair drawn above.
      if (n >= kMin && n <= kMax && d >= kMin && d <= kMax) {
        y = {static_cast<std::int32_t>(n), static_cast<std::int32_t>(d)};
      }
    }
    const Fraction a = makeFraction(x.numerator, x.denominator);
    const Fraction b = makeFraction(y.numerator, y.denominator);
    const std::partial_ordering expected = orderTheLongWay(x, y);
    ASSERT_STREQ(nameOf(a <=> b), nameOf(expected))
        << partsText(x) << " <=> " << partsText(y);
    ASSERT_EQ(a == b, expected == 0) << partsText(x) << " == " << partsText(y);
    if (a == b) {
      ASSERT_EQ(std::hash<Fraction>{}(a), std::hash<Fraction>{}(b))
          << partsText(x) << " and " << partsText(y);
    }
  }
}

}  // namespace
