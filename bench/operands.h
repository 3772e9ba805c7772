// The values the benchmark times its contenders on: pairs for gcd, and the
// operand sets for the arithmetic, drawn from fixed seeds so that every run
// and every contender sees the same values. Nothing here knows a contender,
// so that a contender built from another commit's library shares it.

#ifndef BENCH_OPERANDS_H_
#define BENCH_OPERANDS_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fractions::bench {

inline constexpr std::size_t kCount = 4096;  // a power of two, for strides
inline constexpr std::uint32_t kSeed = 20261222;
inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// ---- gcd ----

struct Pair {
  std::int32_t a, b;
};

inline std::vector<Pair> randomPairs() {
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::vector<Pair> pairs(kCount);
  for (Pair& pair : pairs) pair = {any(random), any(random)};
  return pairs;
}

// Neighbouring Fibonacci numbers take the most steps of any pair their size.
inline std::vector<Pair> fibonacciPairs() {
  std::vector<Pair> pairs;
  std::int32_t previous = 1, current = 1;
  while (current <= kMax - previous) {
    const std::int32_t next = previous + current;
    previous = current;
    current = next;
    pairs.push_back({current, previous});
  }
  return pairs;
}

// Neighbours (n, n - 1), whose first step already leaves 1.
inline std::vector<Pair> neighbourPairs() {
  std::mt19937 random(kSeed + 100);
  std::uniform_int_distribution<std::int32_t> any(2, kMax);
  std::vector<Pair> pairs(kCount);
  for (Pair& pair : pairs) {
    const std::int32_t n = any(random);
    pair = {n, n - 1};
  }
  return pairs;
}

// Random pairs below 2^15, the size of most parts a user types.
inline std::vector<Pair> smallRandomPairs() {
  std::mt19937 random(kSeed + 101);
  std::uniform_int_distribution<std::int32_t> any(-(1 << 15) + 1,
                                                  (1 << 15) - 1);
  std::vector<Pair> pairs(kCount);
  for (Pair& pair : pairs) pair = {any(random), any(random)};
  return pairs;
}

// The gcd sets, by the names the benchmark and its tables give them.
inline std::vector<std::pair<std::string, std::vector<Pair>>> gcdSets() {
  return {{"random", randomPairs()},
          {"below-32768", smallRandomPairs()},
          {"fibonacci", fibonacciPairs()},
          {"neighbours", neighbourPairs()},
          {"2147483647-and-2", {{kMax, 2}}},
          {"2147483647-and-1", {{kMax, 1}}},
          {"with-2147483648",
           {{kMin, 2}, {kMin, kMax}, {kMin, 1 << 20}, {kMin, 3}}}};
}

// ---- the arithmetic's operands ----

struct Parts {
  std::int32_t numerator, denominator;
  friend bool operator==(const Parts&, const Parts&) = default;
};

enum class OperandSet {
  kLowestTerms,
  kAsDrawn,
  kChains,
  kFullRange,
  kSmall,
  kBelow2To7,
  kIntegers,
  kSmallAndLarge,
  kNear2To15,
  kNear2To16,
};

struct SetName {
  OperandSet set;
  const char* name;
  const char* description;
  // The products wrap, and Fraction's work is the floor's, one reduction
  // of the wrapped parts: its bound there is the floor laid out as
  // Fraction is.
  bool wraps;
};

// One word each, so that a name given to --benchmark_filter is matched as
// it is written: no benchmark name holds a character that a regular
// expression reads otherwise.
inline constexpr SetName kSets[] = {
    {OperandSet::kLowestTerms, "lowest-terms", "below 2^15, lowest terms",
     false},
    {OperandSet::kAsDrawn, "as-drawn", "below 2^15, as drawn", false},
    {OperandSet::kChains, "chains", "results of values below 2^7", false},
    {OperandSet::kFullRange, "full-range", "any 32-bit parts (wrapping)", true},
    {OperandSet::kSmall, "small", "below 2^4", false},
    {OperandSet::kBelow2To7, "below-128", "below 2^7, lowest terms", false},
    {OperandSet::kIntegers, "integers", "integers below 2^15", false},
    {OperandSet::kSmallAndLarge, "small-and-large",
     "one below 2^4, one below 2^15", false},
    {OperandSet::kNear2To15, "near-32768", "within 8 of 2^15", false},
    {OperandSet::kNear2To16, "near-65536", "within 8 of 2^16 (wrapping)", true},
};

// A part with a magnitude from 1 to below - 1 and either sign.
inline std::int32_t drawnPart(std::mt19937& random, std::int32_t below) {
  std::uniform_int_distribution<std::int32_t> magnitude(1, below - 1);
  std::bernoulli_distribution negative(0.5);
  const std::int32_t value = magnitude(random);
  return negative(random) ? -value : value;
}

inline Parts drawnParts(std::mt19937& random, std::int32_t below) {
  const std::int32_t numerator = drawnPart(random, below);
  return {numerator, drawnPart(random, below)};
}

// A part with a magnitude within 8 of `centre`, below it or from it on
// alike, and either sign.
inline std::int32_t partNear(std::mt19937& random, std::int32_t centre) {
  std::uniform_int_distribution<std::int32_t> offset(-8, 7);
  std::bernoulli_distribution negative(0.5);
  const std::int32_t value = centre + offset(random);
  return negative(random) ? -value : value;
}

inline Parts lowestTerms(Parts parts) {
  const std::int32_t divisor = std::gcd(parts.numerator, parts.denominator);
  return {parts.numerator / divisor, parts.denominator / divisor};
}

// Any numerator, any denominator but 0, which the constructor refuses.
inline Parts fullRangeParts(std::mt19937& random) {
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  const std::int32_t numerator = any(random);
  std::int32_t denominator = 0;
  while (denominator == 0) denominator = any(random);
  return {numerator, denominator};
}

// A chain operand is the result of an earlier sum or product of two values
// below 2^7, as each type computes it: what a program holds after a step.
struct ChainStep {
  Parts first, second;
  bool product;
};

// An operand is either given by its parts or computed by a chain step.
struct Operand {
  Parts parts;
  ChainStep step;
};

struct Workload {
  bool chains = false;
  std::vector<Operand> left, right;
};

inline Operand drawnOperand(OperandSet set, std::mt19937& random, bool left) {
  Operand operand{};
  switch (set) {
    case OperandSet::kLowestTerms:
      operand.parts = lowestTerms(drawnParts(random, 1 << 15));
      break;
    case OperandSet::kAsDrawn:
      operand.parts = drawnParts(random, 1 << 15);
      break;
    case OperandSet::kFullRange:
      operand.parts = fullRangeParts(random);
      break;
    case OperandSet::kSmall:
      operand.parts = drawnParts(random, 1 << 4);
      break;
    case OperandSet::kBelow2To7:
      operand.parts = lowestTerms(drawnParts(random, 1 << 7));
      break;
    case OperandSet::kIntegers:
      operand.parts = {drawnPart(random, 1 << 15), 1};
      break;
    case OperandSet::kSmallAndLarge:
      // The small one on the left, where a program's first value is; the
      // right one is drawn from a set of its own.
      operand.parts = lowestTerms(drawnParts(random, left ? 1 << 4 : 1 << 15));
      break;
    case OperandSet::kNear2To15:
    case OperandSet::kNear2To16: {
      const std::int32_t centre =
          set == OperandSet::kNear2To15 ? 1 << 15 : 1 << 16;
      const std::int32_t numerator = partNear(random, centre);
      operand.parts = {numerator, partNear(random, centre)};
      break;
    }
    case OperandSet::kChains: {
      std::bernoulli_distribution product(0.5);
      // A sum of zero would leave nothing to divide by.
      do {
        operand.step = {drawnParts(random, 1 << 7), drawnParts(random, 1 << 7),
                        product(random)};
      } while (!operand.step.product &&
               operand.step.first.numerator * operand.step.second.denominator ==
                   -operand.step.second.numerator *
                       operand.step.first.denominator);
      break;
    }
  }
  return operand;
}

inline Workload makeWorkload(OperandSet set) {
  std::mt19937 random(kSeed + 1 + static_cast<std::uint32_t>(set));
  Workload workload;
  workload.chains = set == OperandSet::kChains;
  for (std::size_t index = 0; index < kCount; ++index) {
    workload.left.push_back(drawnOperand(set, random, true));
    workload.right.push_back(drawnOperand(set, random, false));
  }
  return workload;
}

// ---- what is timed, and how ----

enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

inline constexpr std::pair<Operation, const char*> kOperations[] = {
    {Operation::kAdd, "add"},
    {Operation::kSubtract, "subtract"},
    {Operation::kMultiply, "multiply"},
    {Operation::kDivide, "divide"},
};

enum class Comparison { kLess, kEqual };

inline constexpr std::pair<Comparison, const char*> kComparisons[] = {
    {Comparison::kLess, "less"},
    {Comparison::kEqual, "equal"},
};

// The two ways a pass visits the pairs. Varying: each pass starts elsewhere
// and steps by another odd stride, which visits every pair once as kCount
// is a power of two, so the branch predictor cannot learn one pass's order
// and replay it in the next. In order: every pass the same, first to last,
// as a program that goes over its values again, where it can.
struct Order {
  bool fixed;
  const char* suffix;  // of the benchmark's name
  const char* description;
};

inline constexpr Order kOrders[] = {{false, "", ""},
                                    {true, " in-order", ", in order"}};

inline std::string arithmeticName(const std::string& type,
                                  const std::string& operation,
                                  const SetName& set, const Order& order) {
  return type + " " + operation + " " + set.name + order.suffix;
}

}  // namespace fractions::bench

#endif  // BENCH_OPERANDS_H_
