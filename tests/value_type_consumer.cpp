// A program of a library user's that takes every operation a rational
// type offers, built against the installed package: each result is the one
// the header documents, or the program says which was not and fails.

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "fraction/fraction.h"

namespace {

int failures = 0;

void check(bool holds, const char* what) {
  if (!holds) {
    std::printf("not as documented: %s\n", what);
    ++failures;
  }
}

bool partsAre(const Fraction& fraction, int numerator, int denominator) {
  return fraction.getNumerator() == numerator &&
         fraction.getDenominator() == denominator;
}

// The same double, bit for bit: 0.0 is not -0.0, and == on doubles would
// warn in the strictest builds.
bool isExactly(double value, double expected) {
  return std::bit_cast<std::uint64_t>(value) ==
         std::bit_cast<std::uint64_t>(expected);
}

}  // namespace

int main() {
  const Fraction half(1, 2);
  const Fraction infinity = *Fraction::parse("1/0");
  const Fraction nan = *Fraction::parse("0/0");

  check(Fraction(6, 4) == Fraction(3, 2), "6/4 == 3/2");
  check(Fraction(-1, 2) == Fraction(1, -2), "-1/2 == 1/-2");
  check(Fraction(1, 2) < Fraction(2, 3), "1/2 < 2/3");
  check(Fraction(2147483647, 2147483646) < Fraction(2147483646, 2147483645),
        "2147483647/2147483646 < 2147483646/2147483645");
  check(*Fraction::parse("-2147483648/-1") > Fraction(2147483647, 1),
        "-2147483648/-1 > 2147483647/1");
  check(infinity > Fraction(2147483647, 1) && -infinity < -2147483647,
        "1/0 above and -1/0 below every finite value");
  check(infinity == *Fraction::parse("5/0"), "1/0 == 5/0");
  check(!(nan == nan), "0/0 == 0/0 is false");
  check((nan <=> half) == std::partial_ordering::unordered,
        "0/0 <=> x is unordered");

  check(partsAre(1 + half, 3, 2), "1 + half");
  check(partsAre(half * 2, 1, 1), "half * 2");
  check(half < 1 && 2 == Fraction(4, 2), "half < 1, 2 == 4/2");

  check(partsAre(-Fraction(1, -2), -1, -2), "-(1/-2)");
  check(partsAre(-*Fraction::parse("-2147483648"), -2147483647 - 1, 1),
        "-(-2147483648/1)");
  check(partsAre(+half, 1, 2), "+half");
  check(partsAre(abs(Fraction(-3, -4)), 3, 4), "abs(-3/-4)");

  Fraction kept(1, 2);
  kept.setText("half");
  kept += Fraction(1, 3);
  check(partsAre(kept, 5, 6) && std::string(kept.getText()) == "half",
        "1/2 \"half\" += 1/3");
  kept -= 1;
  kept *= 3;
  kept /= Fraction(1, 2);
  check(partsAre(kept, -1, 1), "-=, *= and /=");

  Fraction counter(6, 4);
  const Fraction before = counter--;
  check(partsAre(counter, 2, 4) && partsAre(before, 6, 4), "6/4--");
  check(partsAre(--counter, -2, 4), "--(2/4)");

  check(isExactly(static_cast<double>(Fraction(1, -4)), -0.25), "double(1/-4)");
  check(isExactly(static_cast<double>(Fraction(0, -5)), 0.0), "double(0/-5)");
  check(isExactly(static_cast<double>(infinity), HUGE_VAL), "double(1/0)");
  check(std::isnan(static_cast<double>(nan)), "double(0/0)");
  check(to_string(Fraction(6, 4)) == "6/4" &&
            to_string(Fraction(4, 2)) == "2" &&
            to_string(Fraction(6, -3)) == "6/-3",
        "to_string");

  const std::optional<Fraction> parsed = Fraction::parse("3/0");
  check(parsed && partsAre(*parsed, 3, 0), "parse(\"3/0\")");
  check(partsAre(*Fraction::parse("5"), 5, 1), "parse(\"5\")");
  for (const char* text :
       {"", "abc", "3/", "/4", "3/4x", "3 /4", "2147483648"}) {
    check(!Fraction::parse(text), text);
  }

  const std::hash<Fraction> hash;
  check(hash(Fraction(6, 4)) == hash(Fraction(3, 2)) &&
            hash(Fraction(3, 2)) == hash(Fraction(-3, -2)),
        "equal values hash equal");
  const std::unordered_set<Fraction> set = {Fraction(6, 4), Fraction(3, 2)};
  check(set.size() == 1, "one key for 6/4 and 3/2");

  if (failures == 0) std::printf("every operation as documented\n");
  return failures == 0 ? 0 : 1;
}
