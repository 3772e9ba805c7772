// A program of a library user's that takes every operation a rational
// type offers, built against the installed package: each result is the one
// the header documents, or the program says which was not and fails.

#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "fraction/fraction.h"

// A type of the user's, outside any unnamed namespace, that holds a
// Fraction: GCC warns of it if Fraction is a hidden type.
struct Labelled {
  Fraction value;
  int label;
};

namespace {

// Counted, not acted on at once, so one run reports each mismatch; main turns the count into its
// exit status.
int failures = 0;

void check(bool holds, const char* what) {
  if (!holds) {
    std::printf("not as documented: %s\n", what);
    ++failures;
  }
}

// Compares the stored parts, not the value: 2/4 is not 1/2 here, which lets the checks tell
// reduced results from unreduced ones.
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
  // Zero denominators come in through parse, which takes them; the * relies on that.
  const Fraction infinity = *Fraction::parse("1/0");
  const Fraction nan = *Fraction::parse("0/0");

  check(Fraction(6, 4) == Fraction(3, 2), "6/4 == 3/2");
  check(Fraction(-1, 2) == Fraction(1, -2), "-1/2 == 1/-2");
  check(Fraction(1, 2) < Fraction(2, 3), "1/2 < 2/3");
  // Both lie just above 1 and differ by about 2e-19, far less than neighbouring doubles do there,
  // so a comparison through double would call them equal.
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
  // -2147483648 has no positive counterpart in 32 bits, so the numerator stays as it was. It is
  // spelled as a subtraction because 2147483648 does not fit an int.
  check(partsAre(-*Fraction::parse("-2147483648"), -2147483647 - 1, 1),
        "-(-2147483648/1)");
  check(partsAre(+half, 1, 2), "+half");
  check(partsAre(abs(Fraction(-3, -4)), 3, 4), "abs(-3/-4)");

  Fraction kept(1, 2);
  kept.setText("half");
  kept += Fraction(1, 3);
  check(partsAre(kept, 5, 6) && std::string(kept.getText()) == "half",
        "1/2 \"half\" += 1/3");
  // From 5/6: minus 1 is -1/6, times 3 is -3/6 or -1/2, and over 1/2 is -2/2, kept as -1/1.
  kept -= 1;
  kept *= 3;
  kept /= Fraction(1, 2);
  check(partsAre(kept, -1, 1), "-=, *= and /=");

  Fraction counter(6, 4);
  // A step takes the denominator from the numerator and does not reduce: 6/4 goes to 2/4, then to
  // -2/4. The postfix form returns the value before the step.
  const Fraction before = counter--;
  check(partsAre(counter, 2, 4) && partsAre(before, 6, 4), "6/4--");
  check(partsAre(--counter, -2, 4), "--(2/4)");

  check(isExactly(static_cast<double>(Fraction(1, -4)), -0.25), "double(1/-4)");
  // Dividing 0.0 by -5.0 would give -0.0, which isExactly tells apart from the 0.0 expected here.
  check(isExactly(static_cast<double>(Fraction(0, -5)), 0.0), "double(0/-5)");
  check(isExactly(static_cast<double>(infinity), HUGE_VAL), "double(1/0)");
  // Many bit patterns are NaN, so isExactly would not do here.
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

  const Labelled labelled{Fraction(1, 2), 7};
  check(partsAre(labelled.value, 1, 2) && labelled.label == 7,
        "a Fraction in a struct");

  // auto can deduce this pointer only while fromParts has a single overload.
  const auto parts = Fraction::fromParts;
  check(partsAre(parts(3, 0), 3, 0) && partsAre(parts(0, 0), 0, 0),
        "fromParts(3, 0) and (0, 0)");
  check(parts(6, -4).canonical() == std::pair{-3, 2} &&
            parts(-5, 0).canonical() == std::pair{-1, 0},
        "canonical()");

  check(!checkedSum(parts(2147483647, 1), parts(1, 1)),
        "checkedSum(2147483647/1, 1/1)");
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would leave 0/0. The exact result in
  // lowest terms is 1/1, so it must be given.
  const std::optional<Fraction> one =
      checkedProduct(parts(65536, 65536), parts(65536, 65536));
  check(one && partsAre(*one, 1, 1), "checkedProduct(65536/65536, ...)");
  // Dividing by zero is a result, 1/0, and not the empty optional that stands for a value that
  // does not fit.
  const std::optional<Fraction> infinite =
      checkedQuotient(parts(1, 2), parts(0, 1));
  check(infinite && partsAre(*infinite, 1, 0), "checkedQuotient(1/2, 0/1)");
  const std::optional<Fraction> sixth =
      checkedDifference(parts(1, 3), parts(1, 2));
  check(sixth && partsAre(*sixth, -1, 6), "checkedDifference(1/3, 1/2)");

  check(partsAre(floor(parts(-7, 2)), -4, 1), "floor(-7/2)");
  check(partsAre(ceil(parts(-7, 2)), -3, 1), "ceil(-7/2)");
  check(partsAre(trunc(parts(-7, 2)), -3, 1), "trunc(-7/2)");
  // Halves go to the even neighbour: 2.5 to 2, and -3.5 to -4.
  check(partsAre(round(parts(5, 2)), 2, 1) &&
            partsAre(round(parts(7, -2)), -4, 1),
        "round(5/2) and round(7/-2)");
  check(partsAre(floor(parts(6, 0)), 1, 0), "floor(6/0)");
  // A negative exponent swaps the parts first, so 2/3 to the -2 is 9/4 and 0/1 to the -1 is 1/0.
  // pow wraps where it overflows: 2^32 leaves 0, hence 0/1.
  check(partsAre(pow(parts(-2, 3), 3), -8, 27) &&
            partsAre(pow(parts(6, -4), 2), 9, 4) &&
            partsAre(pow(parts(2, 3), -2), 9, 4) &&
            partsAre(pow(parts(0, 1), -1), 1, 0) &&
            partsAre(pow(parts(2, 1), 32), 0, 1),
        "pow");

  Fraction three_quarters(3, 4);
  three_quarters.setText("xyz");
  const Fraction::Record record = three_quarters.toRecord();
  const unsigned char expected_record[] = {3, 0, 0, 0, 4, 0, 0, 0, 0x78};
  bool same_bytes = true;
  for (std::size_t index = 0; index < record.size(); ++index) {
    same_bytes &= record[index] == std::byte{expected_record[index]};
  }
  check(same_bytes, "3/4 \"xyz\" as a record");
  // The low byte comes first, so F9 FF FF FF is 0xFFFFFFF9, or -7 in two's complement.
  const Fraction::Record russian = {
      std::byte{5},    std::byte{0},    std::byte{0},
      std::byte{0},    std::byte{0xF9}, std::byte{0xFF},
      std::byte{0xFF}, std::byte{0xFF}, std::byte{0xCF}};
  const Fraction from_record = Fraction::fromRecord(russian);
  check(
      partsAre(from_record, 5, -7) && std::string(from_record.getText()) == "П",
      "fromRecord: 5/-7 \"П\"");

  const std::optional<Fraction> from_double = Fraction::fromDouble(-0.375);
  check(from_double && partsAre(*from_double, -3, 8), "fromDouble(-0.375)");
  // Only exact values convert: the double nearest 0.1 is a fraction over 2^55, too large a
  // denominator for 32 bits, and 2147483648 is one past the largest numerator.
  check(!Fraction::fromDouble(0.1) && !Fraction::fromDouble(2147483648.0),
        "fromDouble(0.1) and (2147483648.0)");

  // 355/113 is the closest to pi up to this limit; the next better continued-fraction step,
  // 103993/33102, is far beyond it.
  const std::optional<Fraction> pi = limitDenominator(3.141592653589793, 1000);
  check(pi && partsAre(*pi, 355, 113), "limitDenominator(pi, 1000)");
  const std::optional<Fraction> tenth = limitDenominator(0.1, 10);
  check(tenth && partsAre(*tenth, 1, 10), "limitDenominator(0.1, 10)");
  const std::optional<Fraction> limited = limitDenominator(parts(6, -4), 5);
  check(limited && partsAre(*limited, -3, 2), "limitDenominator(6/-4, 5)");
  // With denominator 1 both are ties, and the lower neighbour wins: 3/2 goes to 1, and -3/2 to -2,
  // not towards zero.
  const std::optional<Fraction> up = limitDenominator(parts(3, 2), 1);
  const std::optional<Fraction> down = limitDenominator(parts(-3, 2), 1);
  check(up && partsAre(*up, 1, 1) && down && partsAre(*down, -2, 1),
        "limitDenominator(3/2, 1) and (-3/2, 1)");
  // Nearer to 0 than to 1/1000, the smallest positive fraction allowed.
  const std::optional<Fraction> tiny = limitDenominator(1e-10, 1000);
  check(tiny && partsAre(*tiny, 0, 1), "limitDenominator(1e-10, 1000)");

  if (failures == 0) std::printf("every operation as documented\n");
  return failures == 0 ? 0 : 1;
}
