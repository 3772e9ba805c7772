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
// parts(const Number&). A contender whose results are not Numbers (checked
// arithmetic, whose results are optionals) adds operate<operation>(a, b),
// a Running type that a chain runs on, step<operation>(Running&, right)
// and parts(const Running&).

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

// Where a pass starts and how far it steps: over the pairs, or, chained,
// over the chains of kChainLength pairs.
struct Walk {
  std::size_t index, stride;
  bool chained;
};

inline constexpr std::size_t kChains = kCount / kChainLength;

// Pass number `pass` in a varying order, and of chains, starts elsewhere
// and steps by another odd stride; in order, it goes from first to last.
constexpr Walk walkOf(std::uint32_t pass, Visit visit) {
  const std::uint32_t stride = (pass * 2654435761u) >> 20 | 1;
  switch (visit) {
    case Visit::kInOrder:
      return {0, 1, false};
    case Visit::kChained:
      return {pass & (kChains - 1), stride & (kChains - 1), true};
    case Visit::kVarying:
      break;
  }
  return {pass & (kCount - 1), stride & (kCount - 1), false};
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

// value op= right, as a program keeps a running sum or product; a type
// without compound assignments gets value = value op right.
template <Operation operation, typename Number>
void applyInPlace(Number& value, const Number& right) {
  if constexpr (requires { value += right; }) {
    if constexpr (operation == Operation::kAdd) value += right;
    if constexpr (operation == Operation::kSubtract) value -= right;
    if constexpr (operation == Operation::kMultiply) value *= right;
    if constexpr (operation == Operation::kDivide) value /= right;
  } else {
    value = apply<operation>(value, right);
  }
}

// a op b as the contender Type does it: by its own operate where it has
// one (checked arithmetic, whose results are optionals), by the operators
// otherwise.
template <typename Type, Operation operation, typename Number>
auto operate(const Number& a, const Number& b) {
  if constexpr (requires { Type::template operate<operation>(a, b); }) {
    return Type::template operate<operation>(a, b);
  } else {
    return apply<operation>(a, b);
  }
}

// The value a chain runs on: the contender's Running where it has one.
template <typename Type>
struct RunningOf {
  using type = typename Type::Number;
};
template <typename Type>
requires requires { typename Type::Running; }
struct RunningOf<Type> {
  using type = typename Type::Running;
};

// value op= right along a chain, by the contender's own step where it has
// one.
template <typename Type, Operation operation, typename Running, typename Number>
void stepInPlace(Running& value, const Number& right) {
  if constexpr (requires { Type::template step<operation>(value, right); }) {
    Type::template step<operation>(value, right);
  } else {
    applyInPlace<operation>(value, right);
  }
}

// Every operation of a pass, by pair: its left operand, the pair's own or,
// chained, the result before it, and its result.
struct Step {
  Parts left, result;
};

template <typename Type, Operation operation>
std::vector<Step> stepsOf(const std::vector<typename Type::Number>& left,
                          const std::vector<typename Type::Number>& right,
                          bool chained) {
  std::vector<Step> steps;
  auto value = left[0];
  for (std::size_t index = 0; index < kCount; ++index) {
    if (!chained || index % kChainLength == 0) value = left[index];
    auto result = apply<operation>(value, right[index]);
    steps.push_back({Type::parts(value), Type::parts(result)});
    value = result;
  }
  return steps;
}

// The sum of the parts of every result, in 32 bits that wrap.
template <typename Type, Operation operation>
std::uint32_t arithmeticPass(const std::vector<typename Type::Number>& left,
                             const std::vector<typename Type::Number>& right,
                             Walk walk) {
  std::uint32_t sum = 0;
  if (walk.chained) {
    for (std::size_t chain = 0; chain < kChains; ++chain) {
      const std::size_t start = walk.index * kChainLength;
      typename RunningOf<Type>::type value = left[start];
      stepInPlace<Type, operation>(value, right[start]);
      Parts result = Type::parts(value);
      sum += bits(result.numerator) + bits(result.denominator);
      for (std::size_t step = 1; step < kChainLength; ++step) {
        stepInPlace<Type, operation>(value, right[start + step]);
        result = Type::parts(value);
        sum += bits(result.numerator) + bits(result.denominator);
      }
      walk.index = (walk.index + walk.stride) & (kChains - 1);
    }
    return sum;
  }
  for (std::size_t step = 0; step < kCount; ++step) {
    const Parts result = Type::parts(
        operate<Type, operation>(left[walk.index], right[walk.index]));
    sum += bits(result.numerator) + bits(result.denominator);
    walk.index = (walk.index + walk.stride) & (kCount - 1);
  }
  return sum;
}

}  // namespace fractions::bench

#endif  // BENCH_PASSES_H_
