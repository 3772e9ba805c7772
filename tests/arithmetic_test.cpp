// Arithmetic: reduced results with empty texts, wrap-around, increments.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

// Checks Fraction's arithmetic in two ways: against tables of worked cases, and against the same
// formulas computed on plain Parts with values that wrap at 32 bits. The common thread is that
// reduce merely copies the lowest terms kept beside the parts, so tests call it after a change to
// see that those terms followed. The random tests start from fixed seeds. The longest of them
// keeps an array of fractions and an array of plain values in step and compares the two after each
// operation.
enum class Operation {
  kAdd,
  kPlus,
  kSubtract,
  kSubtractFree,
  kMultiply,
  kDivide
};

// Turns a table row's operation into the call it stands for. Addition and subtraction each have
// two spellings, so that the operator and the named function are both held to the same expected
// parts.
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
  // Each enumerator returns inside the switch. This line serves a value outside the enumeration
  // and keeps the function from ending without a result.
  return Fraction();
}

TEST(ArithmeticTest, ResultsAreReducedAndCarryNoText) {
  using enum Operation;
  struct Case {
    Parts a;
    Operation operation;
    Parts b;
    Parts expected;
  };
  // The expected signs are not moved to the numerator. 1/2 over -1/3 is (1 * 3)/(2 * -1) = 3/-2,
  // and -3/4 times 2/-9 is -6/-36, which reduces to -1/-6. A zero denominator is a result like
  // others: 3/4 over 0/5 is 15/0, reduced to 1/0. Where a product leaves 32 bits, the wrapped
  // value is what gets reduced: 40000 * 60000 = 2400000000 becomes -1894967296.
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
      {{-3, 4}, kMultiply, {2, -9}, {-1, -6}},
      {{-3, 4}, kDivide, {-9, 2}, {-1, -6}},
      {{0, -5}, kMultiply, {3, 4}, {0, -1}},
      // Parts at 63 and 64, either side of the looked-up gcds.
      {{63, -64}, kMultiply, {-64, 63}, {-1, -1}},
      {{64, 3}, kMultiply, {5, 64}, {5, 3}},
      {{-64, 63}, kDivide, {63, 64}, {-4096, 3969}},
      {{1, 64}, kAdd, {1, 64}, {1, 32}},
      // Denominators sharing 7, whose square is below 64, and 8, whose
      // square is not.
      {{1, 7}, kAdd, {1, 7}, {2, 7}},
      {{1, 14}, kAdd, {1, 21}, {5, 42}},
      {{-3, 14}, kSubtract, {1, 21}, {-11, 42}},
      {{1, 8}, kAdd, {1, 8}, {1, 4}},
      {{3, 40}, kAdd, {1, 24}, {7, 60}},
      {{1, 63}, kSubtract, {1, 63}, {0, 1}},
      {{2, 0}, kMultiply, {3, 0}, {1, 0}},
      // Parts from 64 to 2^15, whose two gcds run side by side, with zeros;
      // and parts beyond, whose products wrap.
      {{0, 100}, kMultiply, {200, 0}, {0, 0}},
      {{100, 0}, kMultiply, {0, 100}, {0, 0}},
      {{0, -100}, kMultiply, {300, 7}, {0, -1}},
      {{-32767, 2}, kDivide, {3, 32767}, {-1073676289, 6}},
      {{-32768, 3}, kMultiply, {-32768, 5}, {1073741824, 15}},
      {{40000, 3}, kMultiply, {60000, 1}, {-1894967296, 3}},
      // One part from 2^15 to below 3 x 2^15 in each place, whose product
      // with a smaller part wraps.
      {{98000, 3}, kMultiply, {30000, 1}, {-1354967296, 3}},
      {{30000, 3}, kMultiply, {98000, 1}, {-1354967296, 3}},
      {{3, 98000}, kMultiply, {1, 30000}, {3, -1354967296}},
      {{3, 30000}, kMultiply, {1, 98000}, {3, -1354967296}},
      // 0/0 comes out as it is.
      {{0, 3}, kDivide, {0, 5}, {0, 0}},
      {{0, 0}, kMultiply, {3, 4}, {0, 0}},
      {{0, 0}, kMultiply, {0, 0}, {0, 0}},
      {{1, 0}, kAdd, {1, 0}, {0, 0}},
      // Wrapping modulo 2^32: 65536 * 65536 is 0, and kMax + 1 is kMin.
      {{65536, 1}, kMultiply, {65536, 1}, {0, 1}},
      // Wrapped products over 1 or -1, whole as they are, and over 0,
      // which still reduces.
      {{kMax, -1}, kMultiply, {kMax, 1}, {1, -1}},
      {{6, 3}, kMultiply, {4, -1431655765}, {24, 1}},
      {{3, 65536}, kMultiply, {5, 65536}, {1, 0}},
      // 3/4 and 1/2 as stored there, whose products wrap to 0/0.
      {{196608, 262144}, kMultiply, {65536, 131072}, {0, 0}},
      {{196608, 262144}, kDivide, {131072, 65536}, {0, 0}},
      {{196608, 262144}, kAdd, {65536, 131072}, {0, 0}},
      {{kMax, 1}, kAdd, {1, 1}, {kMin, 1}},
      {{kMin, 1}, kSubtract, {1, 1}, {kMax, 1}},
      // Sums and denominators just past 32 bits, on parts not in lowest
      // terms, where the wrapped sum is reduced to another value than the
      // exact one: 2^31, -2^31 - 2, and a denominator of 2^31.
      {{2147483646, 2}, kAdd, {1, 1}, {-1073741824, 1}},
      {{kMin, 2}, kAdd, {-1, 1}, {1073741823, 1}},
      {{2, 65536}, kAdd, {1, 32768}, {1, -16384}},
      // Subtracting kMin, whose sign cannot turn in 32 bits, with nothing
      // wrapped in the result.
      {{-1, 1}, kSubtract, {kMin, 1}, {kMax, 1}},
      {{-1, 1}, kSubtract, {kMin, 3}, {2147483645, 3}},
      {{kMin, 1}, kMultiply, {-1, 1}, {kMin, 1}},
      {{1, kMin}, kMultiply, {1, kMin}, {1, 0}},
      {{kMin, 3}, kDivide, {kMin, 3}, {-1, -1}},
      // Cross products whose exact sum is 2^63, and 2^63 - 2^31.
      {{kMin, kMin}, kAdd, {kMin, kMin}, {0, 0}},
      {{kMin, kMin}, kSubtract, {kMax, kMin}, {-1, 0}},
  };
  for (const Case& c : cases) {
    // Both operands carry a text, so the empty text expected below shows that the result took
    // neither.
    const Fraction a = makeFraction(c.a.numerator, c.a.denominator, "a");
    const Fraction b = makeFraction(c.b.numerator, c.b.denominator, "b");
    // The operation appears as its position in the enumeration, counted from 0, so "op4" in a
    // failure is kMultiply.
    SCOPED_TRACE(partsText(a) + " op" +
                 std::to_string(static_cast<int>(c.operation)) + " " +
                 partsText(b));
    const Fraction result = apply(c.operation, a, b);
    EXPECT_EQ(partsOf(result), c.expected);
    EXPECT_STREQ(result.getText(), "");
    // The operands must come through with their parts and texts as they were, unreduced ones
    // included.
    EXPECT_EQ(partsOf(a), c.a);
    EXPECT_EQ(partsOf(b), c.b);
    EXPECT_STREQ(a.getText(), "a");
    EXPECT_STREQ(b.getText(), "b");
  }
}

TEST(ArithmeticTest, StepsMoveByTheDenominatorAndKeepTheText) {
  enum Step { kPreIncrement, kPostIncrement, kPreDecrement, kPostDecrement };
  struct Case {
    Parts before;
    Step step;
    // The two differ just for the postfix forms, which return the value from before the step.
    Parts after, returned;
  };
  // A step adds or subtracts the denominator with its sign, so ++ on 5/-3 gives 5 + -3 = 2, and --
  // on 2/-3 gives 2 - -3 = 5. Nothing is reduced: 2/4 becomes 6/4, not 3/2. At the limits the
  // numerator wraps, so kMax/1 steps up to kMin/1.
  const Case cases[] = {
      {{1, 2}, kPreIncrement, {3, 2}, {3, 2}},
      {{1, 2}, kPostIncrement, {3, 2}, {1, 2}},
      {{2, 4}, kPreIncrement, {6, 4}, {6, 4}},
      {{5, -3}, kPreIncrement, {2, -3}, {2, -3}},
      {{kMax, 1}, kPostIncrement, {kMin, 1}, {kMax, 1}},
      {{3, 2}, kPreDecrement, {1, 2}, {1, 2}},
      {{3, 2}, kPostDecrement, {1, 2}, {3, 2}},
      {{6, 4}, kPreDecrement, {2, 4}, {2, 4}},
      {{2, -3}, kPreDecrement, {5, -3}, {5, -3}},
      {{kMin, 1}, kPostDecrement, {kMax, 1}, {kMin, 1}},
      // -1 - (-2147483648) fits, though -1 times the denominator does not.
      {{-1, kMin}, kPreDecrement, {kMax, kMin}, {kMax, kMin}},
      {{0, 0}, kPreDecrement, {0, 0}, {0, 0}},
      {{0, 0}, kPostIncrement, {0, 0}, {0, 0}},
  };
  // Indexed by Step, so the names must stay in the order of its enumerators.
  constexpr const char* kStepNames[] = {"++x", "x++", "--x", "x--"};
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.before) + " " + kStepNames[c.step]);
    Fraction fraction =
        makeFraction(c.before.numerator, c.before.denominator, "kept");
    // A conditional expression evaluates just the arm it picks, so the fraction takes exactly one
    // step. The result goes into an object of its own, which lets the returned value and the
    // changed fraction be checked apart.
    const Fraction returned = c.step == kPreIncrement    ? ++fraction
                              : c.step == kPostIncrement ? fraction++
                              : c.step == kPreDecrement  ? --fraction
                                                         : fraction--;
    EXPECT_EQ(partsOf(fraction), c.after);
    EXPECT_EQ(partsOf(returned), c.returned);
    EXPECT_STREQ(fraction.getText(), "kept");
    EXPECT_STREQ(returned.getText(), "kept");
    // The lowest terms kept beside the parts followed them.
    fraction.reduce();
    // Had ++ moved only the parts, reduce would undo it: 1/2 stepped to 3/2 would come back as
    // 1/2.
    EXPECT_EQ(partsOf(fraction),
              reducedTheLongWay(bitsOf(c.after.numerator),
                                bitsOf(c.after.denominator)));
  }
}

// x op= y against x op y, on the operands of the table above and its
// edges, and with an int.
TEST(ArithmeticTest, CompoundAssignmentGivesTheOperatorsPartsAndKeepsTheText) {
  struct Case {
    Parts a, b;
  };
  const Case cases[] = {
      {{1, 2}, {1, 3}},    {{1, 2}, {-1, 3}},       {{6, 4}, {3, -9}},
      {{3, 4}, {0, 5}},    {{0, 0}, {1, 2}},        {{1, 0}, {-1, 0}},
      {{kMax, 1}, {1, 1}}, {{kMin, -1}, {kMin, 2}}, {{40000, 3}, {3, 40001}},
  };
  using Step = Fraction& (Fraction::*)(const Fraction&);
  // Pairs a compound operator with its binary one. Both are pointers to members, so the table
  // compiles only while the operators are members of Fraction with these signatures.
  struct Operator {
    const char* name;
    Step assign;
    Fraction (Fraction::*binary)(const Fraction&) const;
  };
  const Operator operators[] = {
      {"+=", &Fraction::operator+=, &Fraction::operator+ },
       {"-=", &Fraction::operator-=, &Fraction::operator- },
        {"*=", &Fraction::operator*=, &Fraction::operator* },
         {
             "/=",
             &Fraction::operator/=,
             &Fraction::operator/ },
        };
  for (const Case& c : cases) {
    for (const Operator& op : operators) {
      SCOPED_TRACE(partsText(c.a) + " " + op.name + " " + partsText(c.b));
      const Fraction a = makeFraction(c.a.numerator, c.a.denominator, "left");
      const Fraction b = makeFraction(c.b.numerator, c.b.denominator, "right");
      // The step is taken on a copy, because a is still needed as the left operand of the binary
      // operator.
      Fraction x = a;
      Fraction& returned = (x.*op.assign)(b);
      // The addresses are compared, since an operator that returned an equal copy would pass a
      // comparison of values.
      EXPECT_EQ(&returned, &x);
      EXPECT_EQ(partsOf(x), partsOf((a.*op.binary)(b)));
      EXPECT_STREQ(x.getText(), "left");
      EXPECT_EQ(partsOf(b), c.b);
      // With itself on the right.
      Fraction self = a;
      (self.*op.assign)(self);
      // Here the right operand changes while the left one is written. For 3/4 over itself the
      // result is 12/12 = 1/1, but storing the numerator 12 before computing the denominator would
      // give 4 * 12 = 48 and so 12/48.
      EXPECT_EQ(partsOf(self), partsOf((a.*op.binary)(a)));
      // The result's lowest terms are its parts, so reduce keeps them.
      x.reduce();
      // Lowest terms left over from before the assignment would turn x back into the reduced left
      // operand here.
      EXPECT_EQ(partsOf(x), partsOf((a.*op.binary)(b)));
    }
  }
  Fraction f(3, 4);
  f.setText("f");
  // The int acts as 2/1: 3/4 * 2/1 = 6/4, stored as 3/2.
  f *= 2;
  // The parentheses keep the comma inside the braces from splitting the macro's argument in two.
  EXPECT_EQ(partsOf(f), (Parts{3, 2}));
  f -= 1;
  EXPECT_EQ(partsOf(f), (Parts{1, 2}));
  // No integer division by zero takes place: 1/2 over 0/1 is (1 * 1)/(2 * 0) = 1/0.
  f /= 0;
  EXPECT_EQ(partsOf(f), (Parts{1, 0}));
  EXPECT_STREQ(f.getText(), "f");
}

TEST(ArithmeticTest, AnIntStandsForNOverOneOnEitherSide) {
  const Fraction half(1, 2);
  const Fraction quarter(1, 4);
  const Fraction minus_two_thirds(-2, 3);
  struct Case {
    const char* name;
    Fraction result;
    Parts expected;
  };
  // For - and / the side matters, so both orders appear: 1 - 1/2 is 1/2, while 1/2 - 1 is -1/2.
  // The narrow types must keep their full value and sign: 1/2 + -32768 is (1 - 65536)/2 =
  // -65535/2, and 1/2 over -128 is 1/(2 * -128) = 1/-256. The results are computed while the table
  // is built, before the first check runs.
  const Case cases[] = {
      {"1 + 1/2", 1 + half, {3, 2}},
      {"1/2 + 1", half + 1, {3, 2}},
      {"1 - 1/2", 1 - half, {1, 2}},
      {"1/2 - 1", half - 1, {-1, 2}},
      {"2 * 1/4", 2 * quarter, {1, 2}},
      {"1/4 * 2", quarter * 2, {1, 2}},
      {"1 / -2/3", 1 / minus_two_thirds, {3, -2}},
      {"-2/3 / 2", minus_two_thirds / 2, {-1, 3}},
      {"1/2 / 0", half / 0, {1, 0}},
      {"kMax + 1/1", kMax + Fraction(1, 1), {kMin, 1}},
      {"kMin * 1/-1", kMin * Fraction(1, -1), {kMin, -1}},
      {"plus(5)", half.plus(5), {11, 2}},
      {"subtract(3, 1/2)", subtract(3, half), {5, 2}},
      // The integer types whose every value fits an int promote to it,
      // the values above the signed ones' included.
      {"1/2 + short -32768", half + std::int16_t{-32768}, {-65535, 2}},
      {"unsigned short 65535 * 1/2", std::uint16_t{65535} * half, {65535, 2}},
      {"unsigned char 255 - 1/2", std::uint8_t{255} - half, {509, 2}},
      {"1/2 / signed char -128", half / std::int8_t{-128}, {1, -256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(partsOf(c.result), c.expected);
    EXPECT_STREQ(c.result.getText(), "");
  }
}

// Sign operations change no more than they say: the text stays, and the
// lowest terms kept beside the parts follow them.
TEST(ArithmeticTest, SignsNegateTheNumeratorOrTakeMagnitudes) {
  struct Case {
    Parts before, negated, absolute;
  };
  // Negation turns only the numerator's sign, so -3/-4 becomes 3/-4, while abs drops the sign of
  // both parts and gives 3/4. kMin has no positive counterpart in 32 bits, so it stays kMin under
  // both, also as a denominator: abs of kMax/kMin is kMax/kMin.
  const Case cases[] = {
      {{1, 2}, {-1, 2}, {1, 2}},
      {{1, -2}, {-1, -2}, {1, 2}},
      {{-3, -4}, {3, -4}, {3, 4}},
      {{6, -4}, {-6, -4}, {6, 4}},
      {{0, -5}, {0, -5}, {0, 5}},
      {{-5, 0}, {5, 0}, {5, 0}},
      {{0, 0}, {0, 0}, {0, 0}},
      {{kMax, kMin}, {-kMax, kMin}, {kMax, kMin}},
      {{kMin, 1}, {kMin, 1}, {kMin, 1}},
      {{kMin, 2}, {kMin, 2}, {kMin, 2}},
      {{kMin, -6}, {kMin, -6}, {kMin, 6}},
      {{-kMax, -2}, {kMax, -2}, {kMax, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.before));
    const Fraction fraction =
        makeFraction(c.before.numerator, c.before.denominator, "kept");
    struct Result {
      const char* name;
      Fraction value;
      Parts expected;
    };
    const Result results[] = {
        {"-", -fraction, c.negated},
        {"+", +fraction, c.before},
        {"abs", abs(fraction), c.absolute},
    };
    for (const Result& result : results) {
      SCOPED_TRACE(result.name);
      EXPECT_EQ(partsOf(result.value), result.expected);
      EXPECT_STREQ(result.value.getText(), "kept");
      Fraction reduced = result.value;
      reduced.reduce();
      // The kept terms must come from the new parts, not from negating the old terms. -(kMin/2)
      // still has the parts kMin/2 and so reduces to -1073741824/1. Negating the old lowest terms
      // would give 1073741824/1, because that numerator does have a counterpart.
      EXPECT_EQ(partsOf(reduced),
                reducedTheLongWay(bitsOf(result.expected.numerator),
                                  bitsOf(result.expected.denominator)));
    }
    EXPECT_EQ(partsOf(fraction), c.before);
  }
}

}  // namespace

namespace {

TEST(ArithmeticTest, EveryOperationAgreesWithTheLongWay) {
  // A std::mt19937 gives the same numbers for the same seed, so the operands do not depend on when
  // the test runs.
  std::mt19937 random(7);
  for (int round = 0; round < 300000; ++round) {
    // Braces evaluate their items from left to right, so the numerator is drawn first. Arguments
    // of a function call have no such order.
    const Parts x = {anyPart(random), anyPart(random)};
    const Parts y = {anyPart(random), anyPart(random)};
    const Fraction a = makeFraction(x.numerator, x.denominator);
    const Fraction b = makeFraction(y.numerator, y.denominator);
    struct Result {
      const char* operation;
      Fraction ours;
      Parts expected;
    };
    const Result results[] = {
        {" + ", a + b, sumTheLongWay(x, y)},
        {" - ", a - b, differenceTheLongWay(x, y)},
        {" * ", a * b, productTheLongWay(x, y)},
        {" / ", a / b, quotientTheLongWay(x, y)},
    };
    for (const Result& result : results) {
      // ASSERT ends the test at the first mismatch instead of reporting on the remaining rounds.
      // The message gives both operands, enough to repeat the case as a table row.
      ASSERT_EQ(partsOf(result.ours), result.expected)
          << partsText(a) << result.operation << partsText(b);
    }
  }
}

TEST(ArithmeticTest, ReduceAgreesWithTheLongWayAfterEveryChange) {
  std::mt19937 random(11);
  for (int round = 0; round < 100000; ++round) {
    // The two draws may come in either order here. That does no harm, since the expected value is
    // worked out from the fraction's own parts.
    Fraction fraction = makeFraction(anyPart(random), anyPart(random));
    switch (random() % 3) {
      case 0:
        ++fraction;
        break;
      case 1:
        fraction++;
        break;
      default: {
        // Only the first number parses, so operator>> sets a new numerator and keeps the old
        // denominator. The lowest terms must then follow a change to one part alone.
        std::istringstream in(std::to_string(anyPart(random)) + " x");
        in >> fraction;
      }
    }
    // The expected value and the text for the message are both taken before reduce, which
    // overwrites the parts they are made from.
    const Parts expected = reducedTheLongWay(bitsOf(fraction.getNumerator()),
                                             bitsOf(fraction.getDenominator()));
    const std::string before = partsText(fraction);
    fraction.reduce();
    ASSERT_EQ(partsOf(fraction), expected) << before;
  }
}

// Results fed into further operations: the lowest terms each result keeps
// must be those of its own parts, or the next sum goes wrong.
TEST(ArithmeticTest, ResultsFeedFurtherOperations) {
  struct Case {
    const char* name;
    // A function, not a finished result, so that the chain runs inside the check below, under the
    // trace that names it.
    std::function<Fraction()> chain;
    Parts expected;
  };
  // Takes its fraction by value and returns the changed copy. The second reduce must find nothing
  // left to do, also for 0/0.
  const auto reducedTwice = [](Fraction fraction) {
    fraction.reduce();
    fraction.reduce();
    return fraction;
  };
  // The operands of a later step are results of an earlier one: 1/2 * 2/3 is 1/3, and 1/3 + 1/3 is
  // 6/9 = 2/3. A default fraction counts as 1/1, so 1/2 plus one is 3/2 and two of them make 2/1.
  const Case cases[] = {
      {"4/-6 reduced twice",
       [&] { return reducedTwice(makeFraction(4, -6)); },
       {2, -3}},
      {"0/0 reduced twice",
       [&] { return reducedTwice(makeFraction(0, 0)); },
       {0, 0}},
      {"kMin/kMin reduced twice",
       [&] { return reducedTwice(makeFraction(kMin, kMin)); },
       {-1, -1}},
      {"a product, then a sum with it",
       [] { return Fraction(1, 2) * Fraction(2, 3) + Fraction(1, 3); },
       {2, 3}},
      {"a sum, then a sum with it",
       [] { return Fraction(1, 2) + Fraction(1, 3) + Fraction(1, 6); },
       {1, 1}},
      {"a quotient, then a difference with it",
       [] { return Fraction(3, 4) / Fraction(3, 2) - Fraction(1, 6); },
       {1, 3}},
      {"a sum with a default fraction",
       [] { return Fraction(1, 2) + Fraction(); },
       {3, 2}},
      {"two default fractions", [] { return Fraction() + Fraction(); }, {2, 1}},
      {"a default fraction times a product",
       [] { return Fraction() * (Fraction(2, 4) * Fraction(3, 1)); },
       {3, 2}},
      {"++ after a sum, then a sum",
       [] {
         // The sum is 5/6 and ++ makes it 11/6, so adding 1/6 gives 12/6 = 2/1. Terms still at 5/6
         // would give 1/1.
         Fraction sum = Fraction(1, 2) + Fraction(1, 3);
         ++sum;
         return sum + Fraction(1, 6);
       },
       {2, 1}},
      {"++ on a stored 6/4, then reduced",
       [] {
         // The step gives 10/4, hence 5/2. Terms kept from before it would give 3/2.
         Fraction fraction(6, 4);
         fraction++;
         fraction.reduce();
         return fraction;
       },
       {5, 2}},
      {"++ wrapping past kMax, then reduced",
       [] {
         // Adding 3 to kMax - 1 wraps to kMin + 1, which 3 does not divide, so nothing cancels.
         // Before the step 3 did divide the numerator, and it would divide the unwrapped sum too,
         // so both stale and unwrapped terms would show as a denominator of 1.
         Fraction fraction = makeFraction(kMax - 1, 3);
         ++fraction;
         fraction.reduce();
         return fraction;
       },
       {kMin + 1, 3}},
      {"a fraction read from a stream, then added and reduced",
       [] {
         // Starts at 1/7 so that leftovers would show: 6/-4 + 1/2 is 8/-8 = 1/-1, while 1/7 + 1/2
         // would be 9/14.
         Fraction read(1, 7);
         std::istringstream("6 -4 word") >> read;
         Fraction sum = read + Fraction(1, 2);
         sum.reduce();
         return sum;
       },
       {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(partsOf(c.chain()), c.expected);
  }
}

// Long random chains of the first `writers` ways to change a fraction on a
// few fractions, against the same chains on plain values computed the long
// way: any writer that left the kept lowest terms behind its parts would
// show within a few steps.
void runRandomChains(std::uint32_t seed, unsigned writers) {
  // With so few fractions, results soon become operands again, and a fraction often meets itself.
  constexpr int kFractions = 3;
  std::mt19937 random(seed);
  for (int chain = 0; chain < 2000; ++chain) {
    // The two arrays run side by side: values[i] holds the parts that fractions[i] should have
    // after each step.
    Fraction fractions[kFractions];
    Parts values[kFractions];
    for (int index = 0; index < kFractions; ++index) {
      const Parts start = {anyPart(random), anyPart(random)};
      fractions[index] = makeFraction(start.numerator, start.denominator);
      values[index] = start;
    }
    std::string steps;
    for (int step = 0; step < 60; ++step) {
      const auto to = static_cast<int>(random() % kFractions);
      const auto from = static_cast<int>(random() % kFractions);
      Fraction& x = fractions[to];
      // The right operand and its plain twin are copies, while x and model refer to the array
      // elements. When from equals to, both sides therefore still compute with the value from
      // before the step.
      const Fraction y = fractions[from];
      Parts& model = values[to];
      const Parts operand = values[from];
      // Draws from 0 to writers - 1, so a caller's count decides how far down the switch the chain
      // can reach.
      const auto operation = random() % writers;
      // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
      // chain of string sums here.
      steps.append(std::to_string(operation)).append("(");
      steps.append(std::to_string(to)).append(",");
      steps.append(std::to_string(from)).append(") ");
      // Number 8 has no label of its own and lands in the default arm. A new writer belongs after
      // 16, with the larger count passed below raised to match; until then it would not be drawn.
      switch (operation) {
        case 0:
          x = x + y;
          model = sumTheLongWay(model, operand);
          break;
        case 1:
          x = x - y;
          model = differenceTheLongWay(model, operand);
          break;
        case 2:
          x = x * y;
          model = productTheLongWay(model, operand);
          break;
        case 3:
          x = x / y;
          model = quotientTheLongWay(model, operand);
          break;
        case 4:
          ++x;
          model = incrementTheLongWay(model);
          break;
        case 5:
          x++;
          model = incrementTheLongWay(model);
          break;
        case 6:
          x.reduce();
          model = reducedTheLongWay(bitsOf(model.numerator),
                                    bitsOf(model.denominator));
          break;
        // Assignment has to copy the kept terms along with the parts. If it did not, a later
        // reduce or sum would still use those x had before.
        case 7:
          x = y;
          model = operand;
          break;
        case 9:
          x += y;
          model = sumTheLongWay(model, operand);
          break;
        case 10:
          x -= y;
          model = differenceTheLongWay(model, operand);
          break;
        case 11:
          x *= y;
          model = productTheLongWay(model, operand);
          break;
        case 12:
          x /= y;
          model = quotientTheLongWay(model, operand);
          break;
        case 13:
          --x;
          model = decrementTheLongWay(model);
          break;
        case 14:
          x--;
          model = decrementTheLongWay(model);
          break;
        case 15:
          x = -x;
          model = negatedTheLongWay(model);
          break;
        case 16:
          x = abs(x);
          model = absoluteTheLongWay(model);
          break;
        // Reads both parts and a word through operator>>, replacing whatever the chain had built
        // up in x.
        default: {
          const Parts read = {anyPart(random), anyPart(random)};
          std::istringstream(std::to_string(read.numerator) + " " +
                             std::to_string(read.denominator) + " w") >>
              x;
          model = read;
        }
      }
      // Only the parts are compared here; wrong lowest terms come to light once a later step uses
      // them. The steps read as operation(to,from), so "1(0,2)" is fractions[0] = fractions[0] -
      // fractions[2].
      ASSERT_EQ(partsOf(x), model) << steps;
    }
  }
}

TEST(ArithmeticTest, RandomChainsAgreeWithTheLongWay) {
  // Nine writers are the numbers 0 to 8: the four binary operators, both increments, reduce,
  // assignment and reading from a stream.
  runRandomChains(20261222, 9);
}

// The same with the compound assignments, the decrements and the signs.
TEST(ArithmeticTest, RandomChainsOfEveryWriterAgreeWithTheLongWay) {
  // Seventeen takes in numbers 0 to 16, the whole switch, so these chains also mix the later
  // writers with the first nine.
  runRandomChains(20261225, 17);
}

}  // namespace
