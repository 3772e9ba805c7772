// The values the benchmark times its contenders on: pairs for gcd, and the
// operand sets for the arithmetic, drawn from fixed seeds so that every run
// and every contender sees the same values. Nothing here knows a contender,
// so that a contender built from another commit's library shares it.

#ifndef BENCH_OPERANDS_H_
#define BENCH_OPERANDS_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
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
  kSchoolbook,
  kHarmonic,
  kHarmonicWrapping,
  kConvergents,
  kSmallPrimes,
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
    {OperandSet::kSchoolbook, "schoolbook", "schoolbook (parts below 100)",
     false},
    {OperandSet::kHarmonic, "harmonic", "harmonic sums H_k and 1/m, exact",
     false},
    {OperandSet::kHarmonicWrapping, "harmonic-wrapping",
     "harmonic sums past 32 bits and 1/m", true},
    {OperandSet::kConvergents, "convergents",
     "neighbouring convergents below 2^15", false},
    {OperandSet::kSmallPrimes, "small-primes",
     "products of primes 2 to 13 below 2^15", false},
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

// Both parts over their gcd, signs kept, taken in 64 bits, where the
// magnitude of -2147483648 fits; 0/0 stays 0/0.
inline Parts lowestTerms(Parts parts) {
  const std::int64_t numerator = parts.numerator;
  const std::int64_t denominator = parts.denominator;
  std::int64_t divisor = std::gcd(numerator, denominator);
  if (divisor == 0) divisor = 1;
  return {static_cast<std::int32_t>(numerator / divisor),
          static_cast<std::int32_t>(denominator / divisor)};
}

// x + y as the type computes it on lowest terms: the schoolbook formula
// in 64 bits, its low 32 bits, and those over their gcd.
inline Parts wrappingSum(Parts x, Parts y) {
  const auto low = [](std::int64_t value) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
  };
  const std::int64_t n1 = x.numerator, d1 = x.denominator;
  const std::int64_t n2 = y.numerator, d2 = y.denominator;
  return lowestTerms({low(n1 * d2 + n2 * d1), low(d1 * d2)});
}

inline bool fitsIn32Bits(std::int64_t value) {
  return value >= kMin && value <= kMax;
}

// Whether x + y, x - y, x * y and x / y of two lowest terms are all exact
// in 32 bits, parts before their reduction included.
inline bool exactEverywhere(Parts x, Parts y) {
  const std::int64_t n1 = x.numerator, d1 = x.denominator;
  const std::int64_t n2 = y.numerator, d2 = y.denominator;
  return fitsIn32Bits(n1 * d2 + n2 * d1) && fitsIn32Bits(n1 * d2 - n2 * d1) &&
         fitsIn32Bits(d1 * d2) && fitsIn32Bits(n1 * n2) &&
         fitsIn32Bits(n1 * d2) && fitsIn32Bits(d1 * n2);
}

// H_1 to H_count, 1 + 1/2 + ... + 1/k, each as the type holds it after
// adding 1/k to the one before: exact while it fits, wrapped after.
inline std::vector<Parts> harmonicSums(std::int32_t count) {
  std::vector<Parts> sums{{1, 1}};
  for (std::int32_t k = 2; k <= count; ++k) {
    sums.push_back(wrappingSum(sums.back(), {1, k}));
  }
  return sums;
}

// How many of the first harmonic sums are exact in 32 bits: adding the
// next 1/k would take a part past 32 bits before its reduction.
inline std::int32_t exactHarmonicSums() {
  Parts sum{1, 1};
  std::int32_t k = 1;
  for (;;) {
    const std::int64_t n = sum.numerator, d = sum.denominator, next = k + 1;
    if (!fitsIn32Bits(n * next + d) || !fitsIn32Bits(d * next)) return k;
    sum = wrappingSum(sum, {1, static_cast<std::int32_t>(next)});
    ++k;
  }
}

// Neighbouring convergents p_j/q_j and p_(j+1)/q_(j+1) of a random real,
// whose difference is 1/(q_j q_(j+1)) either way: the continued fraction
// of a double drawn from 0 to 4, as far as both parts stay below 2^15,
// and one neighbouring pair of it past the first.
inline std::pair<Parts, Parts> neighbouringConvergents(std::mt19937& random) {
  constexpr std::int64_t kBelow = 1 << 15;
  std::uniform_real_distribution<double> real(0.0, 4.0);
  for (;;) {
    double rest = real(random);
    std::vector<Parts> convergents;
    std::int64_t p0 = 1, q0 = 0, p1 = 0, q1 = 1;  // p_(j-1), p_(j-2)
    for (int term = 0; term < 40; ++term) {
      const double whole = std::floor(rest);
      if (whole > static_cast<double>(kBelow)) break;
      const auto a = static_cast<std::int64_t>(whole);
      const std::int64_t p = a * p0 + p1, q = a * q0 + q1;
      if (p >= kBelow || q >= kBelow) break;
      convergents.push_back(
          {static_cast<std::int32_t>(p), static_cast<std::int32_t>(q)});
      p1 = p0, q1 = q0, p0 = p, q0 = q;
      const double fraction = rest - whole;
      if (fraction < 1e-12) break;
      rest = 1.0 / fraction;
    }
    if (convergents.size() < 3) continue;
    std::uniform_int_distribution<std::size_t> at(1, convergents.size() - 2);
    const std::size_t j = at(random);
    return {convergents[j], convergents[j + 1]};
  }
}

// A product of primes from 2 to 13 drawn one after another, for as long as
// the next one keeps it below 2^15: a part with many small factors.
inline std::int32_t smallPrimesProduct(std::mt19937& random) {
  constexpr std::int32_t kPrimes[] = {2, 3, 5, 7, 11, 13};
  std::uniform_int_distribution<std::size_t> prime(0, std::size(kPrimes) - 1);
  std::int32_t product = 1;
  for (;;) {
    const std::int32_t next = kPrimes[prime(random)];
    if (product * next >= 1 << 15) return product;
    product *= next;
  }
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
    case OperandSet::kSchoolbook: {
      std::uniform_int_distribution<std::int32_t> part(1, 99);
      const std::int32_t numerator = part(random);
      operand.parts = {numerator, part(random)};
      break;
    }
    case OperandSet::kSmallPrimes: {
      std::bernoulli_distribution negative(0.5);
      const std::int32_t numerator = smallPrimesProduct(random);
      operand.parts = {negative(random) ? -numerator : numerator,
                       smallPrimesProduct(random)};
      break;
    }
    case OperandSet::kHarmonic:
    case OperandSet::kHarmonicWrapping:
    case OperandSet::kConvergents:
      break;  // drawn in pairs, by drawnPair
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

// The sets whose two operands are drawn together: a harmonic sum H_k and
// 1/m, exact in every operation or from past the exact ones, or two
// neighbouring convergents, either one first.
inline bool drawnInPairs(OperandSet set) {
  return set == OperandSet::kHarmonic || set == OperandSet::kHarmonicWrapping ||
         set == OperandSet::kConvergents;
}

inline std::pair<Parts, Parts> drawnPair(OperandSet set, std::mt19937& random,
                                         const std::vector<Parts>& sums,
                                         std::int32_t exact_sums) {
  if (set == OperandSet::kConvergents) {
    std::bernoulli_distribution swapped(0.5);
    const auto [first, second] = neighbouringConvergents(random);
    if (swapped(random)) return {second, first};
    return {first, second};
  }
  std::uniform_int_distribution<std::int32_t> m(1, 1000);
  const bool exact = set == OperandSet::kHarmonic;
  std::uniform_int_distribution<std::int32_t> k(
      exact ? 1 : exact_sums + 1,
      exact ? exact_sums : static_cast<std::int32_t>(sums.size()));
  for (;;) {
    const Parts sum = sums[static_cast<std::size_t>(k(random) - 1)];
    const Parts reciprocal = {1, m(random)};
    if (!exact || exactEverywhere(sum, reciprocal)) return {sum, reciprocal};
  }
}

inline Workload makeWorkload(OperandSet set) {
  std::mt19937 random(kSeed + 1 + static_cast<std::uint32_t>(set));
  Workload workload;
  workload.chains = set == OperandSet::kChains;
  const std::int32_t exact_sums = exactHarmonicSums();
  const std::vector<Parts> sums =
      drawnInPairs(set) ? harmonicSums(exact_sums + 200) : std::vector<Parts>();
  for (std::size_t index = 0; index < kCount; ++index) {
    if (drawnInPairs(set)) {
      const auto [left, right] = drawnPair(set, random, sums, exact_sums);
      workload.left.push_back({left, {}});
      workload.right.push_back({right, {}});
      continue;
    }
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

// The three ways a pass visits the pairs. Varying: each pass starts
// elsewhere and steps by another odd stride, which visits every pair once
// as kCount is a power of two, so the branch predictor cannot learn one
// pass's order and replay it in the next. In order: every pass the same,
// first to last, as a program that goes over its values again, where it
// can. Chained: each result is the left operand of the next operation, as
// in a running sum, for kChainLength steps from a left operand along the
// right ones after it, written x op= y as such a program writes it; the
// chains are visited in a varying order. Where the others time how many
// independent operations go at once, a chain times how long one takes.
enum class Visit { kVarying, kInOrder, kChained };

inline constexpr std::size_t kChainLength = 8;

struct Order {
  Visit visit;
  const char* suffix;  // of the benchmark's name
  const char* description;
};

inline constexpr Order kOrders[] = {
    {Visit::kVarying, "", ""},
    {Visit::kInOrder, " in-order", ", in order"},
    {Visit::kChained, " chained", ", chained"}};

// The orders of independent pairs, which comparisons take.
inline constexpr std::size_t kPairOrders = 2;

inline std::string arithmeticName(const std::string& type,
                                  const std::string& operation,
                                  const SetName& set, const Order& order) {
  return type + " " + operation + " " + set.name + order.suffix;
}

}  // namespace fractions::bench

#endif  // BENCH_OPERANDS_H_
