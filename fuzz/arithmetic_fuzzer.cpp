// The four operations on any two fractions against the long way: the
// wrapped products over their gcd, taken on 64-bit magnitudes. The input is
// 16 bytes: numerator and denominator of each operand, little-endian.

#include <cstdint>
#include <cstdlib>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

using namespace fractions::testing;

namespace {

Fraction fractionAt(const std::uint8_t* bytes) {
  return makeFraction(partAt(bytes), partAt(bytes + 4));
}

void expectReduced(const Fraction& result, Parts expected) {
  if (partsOf(result) != expected || result.getText()[0]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 16) return 0;
  const Fraction a = fractionAt(data);
  const Fraction b = fractionAt(data + 8);
  const Parts x = {partAt(data), partAt(data + 4)};
  const Parts y = {partAt(data + 8), partAt(data + 12)};
  expectReduced(a + b, sumTheLongWay(x, y));
  expectReduced(a - b, differenceTheLongWay(x, y));
  expectReduced(a * b, productTheLongWay(x, y));
  expectReduced(a / b, quotientTheLongWay(x, y));
  return 0;
}
