// The library at an earlier commit as a contender: this file is compiled
// against that commit's headers and linked with its sources into a module
// that the benchmark loads (see bench/CMakeLists.txt and matrix.sh). It
// uses no more of Fraction than every commit has had: the constructor from
// two ints, setText, the getters and the four operators.

#include <cstddef>
#include <cstdint>
#include <vector>

// The benchmark's own headers are named from this folder, so that they are
// this commit's even where the earlier one has files of those names; the
// library's is the earlier commit's, found through the include folders.
#include "earlier.h"
#include "fraction/fraction.h"
#include "operands.h"
#include "passes.h"

namespace fractions::bench {
namespace {

struct EarlierType {
  using Number = Fraction;
  static Number make(Parts parts) {
    return Fraction(parts.numerator, parts.denominator);
  }
  static void label(Number& number) { number.setText("ab"); }
  static Parts parts(const Number& number) {
    return {number.getNumerator(), number.getDenominator()};
  }
};

struct Operands {
  std::vector<Fraction> left, right;
};

void* prepare(const Workload& workload) {
  return new Operands{numbersOf<EarlierType>(workload, true),
                      numbersOf<EarlierType>(workload, false)};
}

void release(void* operands) { delete static_cast<Operands*>(operands); }

std::uint32_t pass(const void* operands, Operation operation, Walk walk) {
  const auto& both = *static_cast<const Operands*>(operands);
  return withOperation(operation, [&](auto constant) {
    return arithmeticPass<EarlierType, constant.value>(both.left, both.right,
                                                       walk);
  });
}

Parts result(const void* operands, Operation operation, std::size_t index) {
  const auto& both = *static_cast<const Operands*>(operands);
  return withOperation(operation, [&](auto constant) {
    return EarlierType::parts(
        apply<constant.value>(both.left[index], both.right[index]));
  });
}

constexpr EarlierLibrary kLibrary = {prepare, release, pass, result};

}  // namespace
}  // namespace fractions::bench

// Exported, where every other name of the module is hidden.
extern "C" __attribute__((visibility("default")))
const fractions::bench::EarlierLibrary*
fractionBenchEarlier() {
  return &fractions::bench::kLibrary;
}
