// Construction, copying, the text of Fraction and its conversion to double.

#include "fraction/fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

// Builds fractions through each constructor, copying, assignment and setText, then reads the
// parts, text and double back through the public accessors. The tables run one body over many
// inputs, with SCOPED_TRACE naming the failing row. Where output matters, the
// CapturedStandardOutput is created before the fraction, because the constructor itself may print.
TEST(FractionTest, DefaultIsOneWithEmptyText) {
  const Fraction fraction;
  EXPECT_EQ(fraction.getNumerator(), 1);
  EXPECT_EQ(fraction.getDenominator(), 1);
  EXPECT_STREQ(fraction.getText(), "");
  EXPECT_EQ(fraction.textLength(), 0);
}

TEST(FractionTest, TwoIntegersAreStoredAsGiven) {
  struct Case {
    int numerator, denominator;
  };
  // Nothing is normalised on construction: 6/4 stays 6/4 and 5/-3 keeps its sign below. The least
  // int is written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {{0, 5}, {6, 4}, {5, -3}, {-2147483647 - 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.numerator, c.denominator));
    const CapturedStandardOutput out;
    const Fraction fraction(c.numerator, c.denominator);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(fraction.getNumerator(), c.numerator);
    EXPECT_EQ(fraction.getDenominator(), c.denominator);
    EXPECT_STREQ(fraction.getText(), "");
  }
}

TEST(FractionTest, ZeroDenominatorIsReportedOnceAndKeepsOne) {
  const CapturedStandardOutput out;
  const Fraction fraction(3, 0);
  EXPECT_EQ(out.text(), "ошибка: введите отличный от нуля знаменатель\n");
  EXPECT_EQ(fraction.getNumerator(), 3);
  EXPECT_EQ(fraction.getDenominator(), 1);
  EXPECT_STREQ(fraction.getText(), "");
}

TEST(FractionTest, CopiesNeverShareTheirText) {
  Fraction source(1, 2);
  source.setText("source");
  Fraction copy(source);
  Fraction assigned;
  assigned = source;
  // Each text is changed in turn and the others are read again, so a buffer shared by any pair
  // would show.
  copy.setText("copy");
  EXPECT_STREQ(source.getText(), "source");
  assigned.setText("assigned");
  EXPECT_STREQ(source.getText(), "source");
  source.setText("changed");
  EXPECT_STREQ(copy.getText(), "copy");
  EXPECT_STREQ(assigned.getText(), "assigned");
  EXPECT_EQ(assigned.getNumerator(), 1);
  EXPECT_EQ(assigned.getDenominator(), 2);
}

TEST(FractionTest, SelfAssignmentChangesNothing) {
  Fraction fraction(7, -9);
  fraction.setText("seven ninths");
  Fraction& same = fraction;
  fraction = same;
  EXPECT_EQ(fraction.getNumerator(), 7);
  EXPECT_EQ(fraction.getDenominator(), -9);
  EXPECT_STREQ(fraction.getText(), "seven ninths");
}

TEST(FractionTest, SetTextKeepsEveryByteAndLeavesTheValue) {
  const std::string long_text(100, 'x');
  const std::string cases[] = {"", "a", "привет мир", long_text};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    Fraction fraction(2, 3);
    // Starting from eight bytes makes the cases cover both shrinking, to "" or "a", and growing,
    // to 100 bytes.
    fraction.setText("previous");
    fraction.setText(text.c_str());
    EXPECT_EQ(fraction.getText(), text);
    // The length is in bytes, not characters: "привет мир" has 10 characters but counts 19 in
    // UTF-8.
    EXPECT_EQ(fraction.textLength(), static_cast<int>(text.size()));
    EXPECT_EQ(fraction.getNumerator(), 2);
    EXPECT_EQ(fraction.getDenominator(), 3);
  }
}

// The text ends where a C string would: at a NUL, or at once for a null
// pointer.
TEST(FractionTest, SetTextStopsAtANul) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    std::function<void(Fraction&)> set;
    std::string text;
  };
  const Case cases[] = {
      {"a null pointer", [](Fraction& f) { f.setText(nullptr); }, ""},
      {"a null const char*",
       [](Fraction& f) {
         const char* none = nullptr;
         f.setText(none);
       },
       ""},
      {"a view", [](Fraction& f) { f.setText(std::string_view("ab")); }, "ab"},
      {"a view that holds a NUL",
       [](Fraction& f) { f.setText(std::string_view("ab\0cd", 5)); }, "ab"},
      {"a string", [](Fraction& f) { f.setText("привет"s); }, "привет"},
      {"an empty view", [](Fraction& f) { f.setText(std::string_view()); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fraction fraction(2, 3);
    fraction.setText("previous");
    c.set(fraction);
    EXPECT_EQ(fraction.getText(), c.text);
    EXPECT_EQ(fraction.textLength(), static_cast<int>(c.text.size()));
    EXPECT_EQ(fraction.getDenominator(), 3);
  }
}

TEST(FractionTest, AnIntIsNOverOne) {
  struct Case {
    int value;
  };
  const Case cases[] = {{0}, {5}, {-7}, {kMax}, {kMin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const CapturedStandardOutput out;
    // Copy-initialisation compiles only while the constructor from int stays implicit.
    const Fraction fraction = c.value;
    EXPECT_EQ(partsOf(fraction), (Parts{c.value, 1}));
    EXPECT_STREQ(fraction.getText(), "");
    EXPECT_EQ(out.text(), "");
    Fraction reduced = fraction;
    reduced.reduce();
    EXPECT_EQ(partsOf(reduced), (Parts{c.value, 1}));
  }
}

TEST(FractionTest, ConvertsToTheNearestDouble) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    Parts parts;
    double expected;
  };
  // The quotient must be taken in double: kMin / -1 is 2147483648, one more than an int can hold.
  // Over a zero denominator the numerator's sign picks the infinity.
  const Case cases[] = {
      {{1, -4}, -0.25},
      {{3, 4}, 0.75},
      {{6, -3}, -2.0},
      {{1, 3}, 1.0 / 3.0},
      {{kMax, kMin}, -2147483647.0 / 2147483648.0},
      {{kMin, -1}, 2147483648.0},
      {{1, 0}, kInfinity},
      {{-5, 0}, -kInfinity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.parts));
    // The two-integer constructor would turn the zero denominators into 1.
    const Fraction fraction =
        makeFraction(c.parts.numerator, c.parts.denominator);
    EXPECT_EQ(static_cast<double>(fraction), c.expected);
  }
  // Zero is +0.0 whatever the denominator's sign; 0/0 is NaN.
  EXPECT_FALSE(std::signbit(static_cast<double>(Fraction(0, -5))));
  // NaN equals nothing, itself included, so this case cannot be a row compared with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(static_cast<double>(makeFraction(0, 0))));
}

}  // namespace
