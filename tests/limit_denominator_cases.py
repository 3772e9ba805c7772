# Prints tests/limit_denominator_cases.h: CPython's answers for
# Fraction(x).limit_denominator(bound), doubles and fractions at the edges
# and drawn at random, that the library's limitDenominator is held to.
# Usage: python3 tests/limit_denominator_cases.py > tests/limit_denominator_cases.h
import math
import random
from fractions import Fraction

random.seed(2027)
BOUNDS = [1, 2, 3, 10, 100, 1000, 65535, 1000000, 2**31 - 1]


def fits(f):
    return -2**31 <= f.numerator < 2**31 and f.denominator < 2**31


def expected(f):
    return f"Parts{{{f.numerator}, {f.denominator}}}" if fits(f) else "std::nullopt"


def part(x):
    return "kMin" if x == -2**31 else str(x)


doubles = []
for x in [math.pi, 0.1, -0.1, 1 / 3, -2 / 3, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5,
          1e-10, -1e-10, 1e-3, 2.0**-20, -(2.0**-20), 3 * 2.0**-40, 2.0**-70,
          -(2.0**-70), 1e-300, 5e-324, 2147483647.0, -2147483648.0,
          2147483647.5, -2147483648.5, 123.456, -987.654321, 0.999999999,
          1.0000001, math.e, math.sqrt(2), 2.0**-9, 2.0**-11 + 2.0**-60, 1 / 7]:
    for bound in BOUNDS:
        doubles.append((x, bound))
# Zero either way; the integers just past 32 bits and the first doubles
# past 2^31 + 1; below 2^-9, where the first steps are taken apart, a bound
# whose 1/bound is closer than 0 and one whose 1/bound is not.
for x, bound in [(0.0, 10), (-0.0, 10), (2147483648.0, 1), (2147483649.0, 7),
                 (-2147483649.0, 1), (2147483649.5, 2), (-2147483650.0, 3),
                 (3e9, 1000), (1e-4, 9000), (-1e-4, 9000), (1e-4, 5000),
                 (-1e-4, 4999), (2.0**-70, 2**31 - 1),
                 # The largest numerators that fit, over a power of 2 and
                 # after the walk.
                 (2147483647 / 2, 2), (-2147483647.75, 1)]:
    doubles.append((x, bound))
# Below 2^-9 the last comparison, 2 m bound against 2^k, takes a product
# past 64 bits: with the mantissa's every bit set, at k = 63, 64, 72 and
# 128, a bound on either side of where 0/1 stops being the closer.
m = 2**53 - 1
for k, bounds in [(63, [512, 513]), (64, [1024, 1025]),
                  (72, [262144, 262145]), (128, [2**31 - 1])]:
    for bound in bounds:
        for sign in (1, -1):
            doubles.append((sign * m * 2.0**-k, bound))
for _ in range(40):
    x = random.uniform(-1, 1) * 2.0**random.randint(-80, 31)
    doubles.append((x, random.choice(BOUNDS + [random.randint(1, 2**31 - 1)])))

fractions = []
for n, d in [(3, 2), (-3, 2), (3, -2), (-3, -2), (5, 2), (-5, 2), (6, -4),
             (355, 113), (-2**31, 1), (-2**31, -1), (-2**31, -3), (1, -2**31),
             (2**31 - 1, 2**31 - 2), (-(2**31 - 1), 2**31 - 3),
             (314159265, 100000000), (1, 3), (2, 7), (0, 5), (0, -5), (7, 1)]:
    for bound in [1, 2, 3, 7, 10, 113, 1000, 2**31 - 1]:
        fractions.append((n, d, bound))
for _ in range(40):
    n = random.randint(-2**31, 2**31 - 1)
    d = random.choice([-1, 1]) * random.randint(1, 2**31 - 1)
    bound = random.randint(1, 2**31 - 1) if random.random() < 0.5 else random.randint(1, 1000)
    fractions.append((n, d, bound))

print(f"""// Made by python3 tests/limit_denominator_cases.py: CPython's
// Fraction(x).limit_denominator(bound) for doubles and fractions at the
// edges and drawn at random; nothing where the result's numerator does not
// fit 32 bits.

#ifndef TESTS_LIMIT_DENOMINATOR_CASES_H_
#define TESTS_LIMIT_DENOMINATOR_CASES_H_

#include <optional>

#include "tests/support/fraction_testing.h"

namespace fractions::testing {{

struct DoubleLimitCase {{
  double value;
  int bound;
  std::optional<Parts> expected;
}};

struct FractionLimitCase {{
  Parts value;
  int bound;
  std::optional<Parts> expected;
}};

// clang-format off
inline const DoubleLimitCase kDoubleLimitCases[] = {{""")
for x, bound in doubles:
    print(f"    {{{float.hex(x)}, {bound}, {expected(Fraction(x).limit_denominator(bound))}}},")
print("""};

inline const FractionLimitCase kFractionLimitCases[] = {""")
for n, d, bound in fractions:
    print(f"    {{{{{part(n)}, {part(d)}}}, {bound}, {expected(Fraction(n, d).limit_denominator(bound))}}},")
print("""};
// clang-format on

}  // namespace fractions::testing

#endif  // TESTS_LIMIT_DENOMINATOR_CASES_H_""")
