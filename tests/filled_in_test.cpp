// Texts with holes, filled in: each "{}" by the next value, wherever it
// stands and whatever the values hold.

#include "files/filled_in.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FilledInTest, EachHoleTakesTheNextValue) {
  struct Case {
    const char* name;
    std::string filled, expected;
  };
  const Case cases[] = {
      {"no hole", fractions::files::filledIn("a } and { b"), "a } and { b"},
      {"a hole alone", fractions::files::filledIn("{}", "x"), "x"},
      {"holes side by side", fractions::files::filledIn("{}{}", "ab", "c"),
       "abc"},
      {"a value with a hole in it",
       fractions::files::filledIn("{} and {}", "{}", "b"), "{} and b"},
      {"a value longer than the text before its hole",
       fractions::files::filledIn("a{} b{}", "long value", "c"),
       "along value bc"},
      {"an empty value", fractions::files::filledIn("[{}] [{}]", "", "x"),
       "[] [x]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.filled, c.expected);
  }
}

}  // namespace
