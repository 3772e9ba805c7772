// One pass of a timed loop, as every contender runs it: this program's own
// and the one a module built from an earlier commit's library runs beside
// it. Every result is kept alive, numerator and denominator both; each pass
// of a varying order visits the pairs in a new order, so that the branch
// predictor cannot learn the order of one pass and replay it in the next;
// the operands are held as the program holds them: a value as it was
// entered or computed, with a text on the left.
//
// A contender is a type with Number, make(Parts), label(Number&), which
// gives the left operands their text where the type has one, and
// parts(const Number&).

#ifndef BENCH_PASSES_H_
#define BENCH_PASSES_H_

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "operands.h"

namespace fractions::bench {

constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

// Where a pass starts and how far it steps.
struct Walk {
  std::size_t index, stride;
};

// Pass number `pass` in a varying order starts elsewhere and steps by
// another odd stride; in order, it goes from first to last.
constexpr Walk walkOf(std::uint32_t pass, bool fixed_order) {
  if (fixed_order) return {0, 1};
  return {pass & (kCount - 1), ((pass * 2654435761u) >> 20 | 1) & (kCount - 1)};
}

template <typename Type>
std::vector<typename Type::Number> numbersOf(const Workload& workload,
                                             bool left) {
  std::vector<typename Type::Number> numbers;
  for (const Operand& operand : left ? workload.left : workload.right) {
    if (!workload.chains) {
      numbers.push_back(Type::make(operand.parts));
      continue;
    }
    const auto first = Type::make(operand.step.first);
    const auto second = Type::make(operand.step.second);
    numbers.push_back(operand.step.product ? first * second : first + second);
  }
  if (left) {
    for (auto& number : numbers) Type::label(number);
  }
  return numbers;
}

// `body` called with `operation` as a constant
// (std::integral_constant<Operation, ...>), for the code that is given the
// operation at run time: the earlier library's module and the checks.
template <typename Body>
decltype(auto) withOperation(Operation operation, Body&& body) {
  switch (operation) {
    case Operation::kAdd:
      return body(std::integral_constant<Operation, Operation::kAdd>());
    case Operation::kSubtract:
      return body(std::integral_constant<Operation, Operation::kSubtract>());
    case Operation::kMultiply:
      return body(std::integral_constant<Operation, Operation::kMultiply>());
    case Operation::kDivide:
      break;
  }
  return body(std::integral_constant<Operation, Operation::kDivide>());
}

template <Operation operation, typename Number>
Number apply(const Number& a, const Number& b) {
  if constexpr (operation == Operation::kAdd) return a + b;
  if constexpr (operation == Operation::kSubtract) return a - b;
  if constexpr (operation == Operation::kMultiply) return a * b;
  if constexpr (operation == Operation::kDivide) return a / b;
}

// The sum of the parts of every result, in 32 bits that wrap.
template <typename Type, Operation operation>
std::uint32_t arithmeticPass(const std::vector<typename Type::Number>& left,
                             const std::vector<typename Type::Number>& right,
                             Walk walk) {
  std::uint32_t sum = 0;
  for (std::size_t step = 0; step < kCount; ++step) {
    const Parts result =
        Type::parts(apply<operation>(left[walk.index], right[walk.index]));
    sum += bits(result.numerator) + bits(result.denominator);
    walk.index = (walk.index + walk.stride) & (kCount - 1);
  }
  return sum;
}

}  // namespace fractions::bench

#endif  // BENCH_PASSES_H_
