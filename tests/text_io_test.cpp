// print, operator<< and operator>>, to_string and parse.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iomanip>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

TEST(PrintTest, WholeNumberOnlyForAPositiveDividingDenominator) {
  struct Case {
    std::int32_t numerator, denominator;
    const char* expected;
  };
  // Dividing evenly is not enough for the short form: 4/2 gives 2, but 6/-3 and kMin/kMin keep
  // both parts because their denominators are negative. Zero denominators are written as they
  // stand too.
  const Case cases[] = {
      {3, 4, "3/4\n"},
      {4, 2, "2\n"},
      {0, 7, "0\n"},
      {5, 1, "5\n"},
      {-6, 3, "-2\n"},
      {6, -3, "6/-3\n"},
      {7, 2, "7/2\n"},
      {1, 0, "1/0\n"},
      {0, 0, "0/0\n"},
      {0, -4, "0/-4\n"},
      {kMin, 1, "-2147483648\n"},
      {kMin, kMin, "-2147483648/-2147483648\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The text "t" is in no expected string, so a row fails if print writes the text the way
    // operator<< does.
    const Fraction fraction = makeFraction(c.numerator, c.denominator, "t");
    std::ostringstream out;
    fraction.print(out);
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST(PrintTest, WritesToStandardOutputByDefault) {
  const CapturedStandardOutput out;
  makeFraction(4, 2).print();
  EXPECT_EQ(out.text(), "2\n");
}

// Thousands in groups of three, as some locales write numbers.
struct Grouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // The character's value 3, not the digit '3', is the group size, and the last size given
  // repeats: 1234567 becomes 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

// A stream's width, fill and adjustment apply to the value as a whole,
// then the width is back to 0 for whatever follows; the stream's other
// flags still shape the numbers.
TEST(InsertionTest, WidthAppliesToTheWholeValue) {
  struct Case {
    const char* name;
    Parts value;
    std::function<void(std::ostream&)> format;
    // The 7 shows what the stream is left with: in the first row a width still at 6 would put five
    // blanks before it.
    const char* inserted;  // out << fraction << 7
    const char* printed;   // fraction.print(out); out << 7
  };
  // Only the value counts towards the width, not the two blanks and the text that << adds. So 3/4
  // set left in 6 gets three blanks of padding and then the two fixed ones, five before the t. The
  // showpos row ends in +7 because that flag, unlike the width, lasts.
  const Case cases[] = {
      {"right",
       {3, 4},
       [](std::ostream& out) { out.width(6); },
       "   3/4  t\n7",
       "   3/4\n7"},
      {"left",
       {3, 4},
       [](std::ostream& out) { out << std::left << std::setw(6); },
       "3/4     t\n7",
       "3/4   \n7"},
      {"fill",
       {-6, 3},
       [](std::ostream& out) { out << std::setfill('*') << std::setw(4); },
       "**-2  t\n7",
       "**-2\n7"},
      {"internal",
       {0, 0},
       [](std::ostream& out) { out << std::internal << std::setw(5); },
       "  0/0  t\n7",
       "  0/0\n7"},
      {"narrower than the value",
       {kMin, kMin},
       [](std::ostream& out) { out.width(3); },
       "-2147483648/-2147483648  t\n7",
       "-2147483648/-2147483648\n7"},
      {"with showpos",
       {3, 4},
       [](std::ostream& out) { out << std::showpos << std::setw(6); },
       " +3/+4  t\n+7",
       " +3/+4\n+7"},
      {"digit grouping",
       {1234567, 1000},
       [](std::ostream& out) {
         // The locale owns the facet and deletes it with its last copy, so the bare new needs no
         // delete.
         out.imbue(std::locale(out.getloc(), new Grouping));
         // The separators count: 1,234,567/1,000 is 15 characters, so 16 leaves one blank.
         // Measured without them, as 12, it would be padded with four.
         out << std::setw(16);
       },
       " 1,234,567/1,000  t\n7",
       " 1,234,567/1,000\n7"},
      {"no width", {5, 1}, [](std::ostream&) {}, "5  t\n7", "5\n7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fraction fraction =
        makeFraction(c.value.numerator, c.value.denominator, "t");
    std::ostringstream inserted;
    c.format(inserted);
    inserted << fraction << 7;
    EXPECT_EQ(inserted.str(), c.inserted);
    std::ostringstream printed;
    c.format(printed);
    fraction.print(printed);
    printed << 7;
    EXPECT_EQ(printed.str(), c.printed);
  }
}

TEST(InsertionTest, ValueTwoBlanksTextNewline) {
  struct Case {
    std::int32_t numerator, denominator;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {3, 4, "half", "3/4  half\n"},
      {4, 2, "", "2  \n"},
      {5, -10, "минус", "5/-10  минус\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::ostringstream out;
    out << makeFraction(c.numerator, c.denominator, c.text) << "next";
    EXPECT_EQ(out.str(), std::string(c.expected) + "next");
  }
}

TEST(ExtractionTest, NumbersThenOneWord) {
  constexpr auto kGood = std::ios_base::goodbit;
  constexpr auto kFail = std::ios_base::failbit;
  constexpr auto kEof = std::ios_base::eofbit;
  // Parts are stored as far as they are read: "5 x" leaves 5/9 of the old 8/9. The text is emptied
  // even when a number fails. For 99999999999 the standard >> yields the largest int beside its
  // failure, and the 8 that stays shows that this value is not taken over.
  struct Case {
    const char* input;
    // As for a char array, the width counts a closing NUL: 4 takes three characters and leaves
    // "def", 1 has room for none and fails, and 0 sets no limit.
    std::streamsize width;
    std::int32_t numerator, denominator;
    const char* text;
    // Reaching the end of the input right after a word sets eofbit alone and the word counts;
    // finding no word before the end sets failbit as well.
    std::ios_base::iostate state;
    const char* rest;  // what a fresh read of the stream still finds
  };
  // Each extraction starts from 8/9 with the text "old".
  const Case cases[] = {
      {"5 7 word rest", 0, 5, 7, "word", kGood, " rest"},
      {"5 x", 0, 5, 9, "", kFail, ""},
      {"x 7 word", 0, 8, 9, "", kFail, ""},
      {"5 7   \n\t ", 0, 5, 7, "", kFail | kEof, ""},
      {"5 7", 0, 5, 7, "", kFail | kEof, ""},
      {"5 7 word", 0, 5, 7, "word", kEof, ""},
      {"  -5\n0\n\tслово\nдальше", 0, -5, 0, "слово", kGood, "\nдальше"},
      {"5 7 abcdef", 4, 5, 7, "abc", kGood, "def"},
      {"5 7 abc", 1, 5, 7, "", kFail, ""},
      {"5 7 ab", 10, 5, 7, "ab", kEof, ""},
      {"99999999999 7 w", 0, 8, 9, "", kFail, ""},
      {"1 -2147483648 w", 0, 1, kMin, "w", kEof, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    in.width(c.width);
    Fraction fraction = makeFraction(8, 9, "old");
    in >> fraction;
    EXPECT_EQ(fraction.getNumerator(), c.numerator);
    EXPECT_EQ(fraction.getDenominator(), c.denominator);
    EXPECT_STREQ(fraction.getText(), c.text);
    EXPECT_EQ(in.rdstate(), c.state);
    // The rows that start with width 4, 1 and 10 give this check its force: a width left over
    // would cut short the next word read.
    EXPECT_EQ(in.width(), 0);
    if (c.state == kGood) {
      std::string rest;
      // The delimiter occurs in no input, so getline runs on through newlines to the end. With the
      // default one, the rest "\nдальше" would read as empty.
      std::getline(in, rest, '\x01');
      EXPECT_EQ(rest, c.rest);
    }
  }
}

TEST(ExtractionTest, NulEndsTheWordAndStaysInTheStream) {
  // The length is spelled out because a string made from the bare literal would stop at the NUL
  // and lose "cd".
  std::istringstream in(std::string("5 7 ab\0cd", 9));
  Fraction fraction;
  in >> fraction;
  EXPECT_STREQ(fraction.getText(), "ab");
  EXPECT_EQ(in.get(), '\0');
}

TEST(ExtractionTest, LongWordGrowsTheText) {
  const std::string word(1000, 'w');
  // The tail keeps the word from ending at the end of the input, which would set eofbit and make
  // good() false below.
  std::istringstream in("1 2 " + word + " tail");
  Fraction fraction;
  in >> fraction;
  EXPECT_EQ(fraction.getText(), word);
  EXPECT_TRUE(in.good());
}

TEST(ToStringTest, WritesWhatPrintWritesWithoutTheLineEnd) {
  struct Case {
    Parts parts;
    const char* expected;
  };
  const Case cases[] = {
      {{6, 4}, "6/4"},
      {{4, 2}, "2"},
      {{6, -3}, "6/-3"},
      {{0, 7}, "0"},
      {{0, 0}, "0/0"},
      {{-1, 0}, "-1/0"},
      {{kMin, 1}, "-2147483648"},
      {{kMin, -1}, "-2147483648/-1"},
      {{kMax, kMin}, "2147483647/-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(to_string(makeFraction(c.parts.numerator, c.parts.denominator)),
              c.expected);
  }
  // Against the rule worked out in 64 bits, where no quotient overflows:
  // a whole number where the denominator is positive and divides the
  // numerator, the parts as they stand otherwise.
  const auto writtenTheLongWay = [](std::int64_t n, std::int64_t d) {
    // The sign test comes first, so n % d is never reached with d at 0.
    return d > 0 && n % d == 0 ? std::to_string(n / d)
                               : std::to_string(n) + "/" + std::to_string(d);
  };
  std::mt19937 random(28);
  for (int round = 0; round < 20000; ++round) {
    // C++ leaves open which anyPart call runs first, so the parts may trade places between
    // compilers. The expected text follows, being built from the fraction's own parts.
    const Fraction fraction = makeFraction(anyPart(random), anyPart(random));
    const std::string expected =
        writtenTheLongWay(fraction.getNumerator(), fraction.getDenominator());
    std::ostringstream printed;
    fraction.print(printed);
    ASSERT_EQ(to_string(fraction), expected);
    ASSERT_EQ(printed.str(), expected + "\n");
  }
  // Found beside std::to_string, as for any other type.
  using std::to_string;
  // Inside this block the using-declaration hides any outer to_string, so the Fraction overload is
  // found only through its argument's type.
  EXPECT_EQ(to_string(Fraction(1, 2)), "1/2");
  EXPECT_EQ(to_string(12), "12");
}

TEST(ParseTest, TakesSignedDigitsAndNothingElse) {
  struct Case {
    const char* text;
    bool parsed;
    // The parts as written, not reduced. A number without a slash gets the denominator 1, and
    // leading zeros do not mean octal: 007/010 is 7/10.
    Parts parts;
  };
  const Case cases[] = {
      {"3/4", true, {3, 4}},
      {"-6/+4", true, {-6, 4}},
      {"+6/-4", true, {6, -4}},
      {"5", true, {5, 1}},
      {"-0", true, {0, 1}},
      {"3/0", true, {3, 0}},
      {"0/0", true, {0, 0}},
      {"007/010", true, {7, 10}},
      {"2147483647/-2147483648", true, {kMax, kMin}},
      {"-2147483648", true, {kMin, 1}},
      {"00000000000000000000000000000000000001/1", true, {1, 1}},
      {"", false, {}},
      {"abc", false, {}},
      {"3/", false, {}},
      {"/4", false, {}},
      {"3/4x", false, {}},
      {"3 /4", false, {}},
      {" 3/4", false, {}},
      {"3/4 ", false, {}},
      {"3/ 4", false, {}},
      {"3//4", false, {}},
      {"3/4/5", false, {}},
      {"+", false, {}},
      {"-/4", false, {}},
      {"+-3", false, {}},
      {"3.5", false, {}},
      {"2147483648", false, {}},
      {"1/2147483648", false, {}},
      {"-2147483649", false, {}},
      {"99999999999999999999999", false, {}},
      {"1/-99999999999999999999", false, {}},
      // 2^64 + 5 and 2^65 + 3: read on past 64 bits, they would wrap to a
      // small number that fits.
      {"18446744073709551621", false, {}},
      {"1/-36893488147419103235", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const std::optional<Fraction> parsed = Fraction::parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.parsed);
    if (!parsed) continue;
    EXPECT_EQ(partsOf(*parsed), c.parts);
    EXPECT_STREQ(parsed->getText(), "");
    // The lowest terms were taken beside the parts.
    Fraction reduced = *parsed;
    // Done on a copy, so the parts as written stay in parsed. Here -6/4 becomes -3/2, and 6/-4
    // becomes 3/-2 with its sign left below.
    reduced.reduce();
    EXPECT_EQ(partsOf(reduced), reducedTheLongWay(bitsOf(c.parts.numerator),
                                                  bitsOf(c.parts.denominator)));
  }
  // The view's end is the end of the text, whatever follows it in memory.
  EXPECT_EQ(partsOf(*Fraction::parse(std::string_view("12/34", 4))),
            (Parts{12, 3}));
  // A NUL is a character like any other, not an end.
  EXPECT_FALSE(Fraction::parse(std::string_view("1\0", 2)).has_value());
}

// parse takes back what to_string writes.
TEST(ParseTest, ReadsBackWhatToStringWrites) {
  std::mt19937 random(29);
  for (int round = 0; round < 20000; ++round) {
    const Fraction fraction = makeFraction(anyPart(random), anyPart(random));
    // The parts need not survive the trip: 4/2 is written as 2 and comes back as 2/1, so the check
    // asks for equal values only. 0/0 is unequal even to itself, which the second half of the
    // condition lets through.
    const std::optional<Fraction> parsed = Fraction::parse(to_string(fraction));
    ASSERT_TRUE(parsed.has_value()) << partsText(fraction);
    ASSERT_TRUE(*parsed == fraction || (fraction != fraction))
        << partsText(fraction);
  }
}

}  // namespace
