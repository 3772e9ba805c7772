// gcd against std::gcd, and Fraction arithmetic against
// boost::rational<int32_t> on the same values, side by side in one run:
// every benchmark is repeated (11 times by default) in an interleaved
// order, and the table at the end gives each pair's ratio of medians.
// Every result is kept alive, numerator and denominator both, and the
// operands are held as the program holds them: a Fraction as it was
// entered or computed, with a text on the left operand.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "fraction/fraction.h"
#include "testing/fraction_testing.h"

#ifdef FRACTION_BENCH_BOOST
#include <boost/rational.hpp>
#endif

// Every allocation of the program is counted, so a benchmark can tell how
// many one operation makes.
namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr std::size_t kCount = 4096;
constexpr std::uint32_t kSeed = 20261222;

// ---- gcd ----

struct Pair {
  std::int32_t a, b;
};

std::vector<Pair> randomPairs() {
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::vector<Pair> pairs(kCount);
  for (Pair& pair : pairs) pair = {any(random), any(random)};
  return pairs;
}

// Neighbouring Fibonacci numbers take the most steps of any pair their size.
std::vector<Pair> fibonacciPairs() {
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

// std::gcd(int, int) is undefined when a magnitude does not fit an int, as
// that of -2147483648 does not, so the reference takes magnitudes in 32
// unsigned bits, where every one fits, and converts back as gcd does.
std::uint32_t magnitudeOf(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

template <typename Gcd>
void runGcd(benchmark::State& state, const std::vector<Pair>& pairs,
            Gcd gcd_of) {
  for (auto _ : state) {
    std::int32_t sum = 0;
    for (const Pair& pair : pairs) {
      // Feeding the sum into the next call keeps the calls in order.
      sum += gcd_of(pair.a ^ (sum & 1), pair.b);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(pairs.size()));
}

void registerGcd(const std::string& set, std::vector<Pair> pairs) {
  benchmark::RegisterBenchmark(
      ("gcd " + set).c_str(), [pairs](benchmark::State& state) {
        runGcd(state, pairs,
               [](std::int32_t a, std::int32_t b) { return gcd(a, b); });
      });
  benchmark::RegisterBenchmark(
      ("std::gcd " + set).c_str(), [pairs](benchmark::State& state) {
        runGcd(state, pairs, [](std::int32_t a, std::int32_t b) {
          return static_cast<std::int32_t>(
              std::gcd(magnitudeOf(a), magnitudeOf(b)));
        });
      });
}

// ---- arithmetic ----

// Operands below 2^15 in magnitude, with no zero parts, so that no product
// overflows and every quotient exists for both types.
struct Parts {
  std::int32_t numerator, denominator;
};
struct Operands {
  Parts left, right;
};

Parts lowestTerms(Parts parts) {
  const std::int32_t divisor = std::gcd(parts.numerator, parts.denominator);
  return {parts.numerator / divisor, parts.denominator / divisor};
}

Parts drawnParts(std::mt19937& random, std::int32_t below) {
  std::uniform_int_distribution<std::int32_t> part(1, below - 1);
  std::bernoulli_distribution negative(0.5);
  const auto draw = [&] {
    const std::int32_t value = part(random);
    return negative(random) ? -value : value;
  };
  const std::int32_t numerator = draw();
  return {numerator, draw()};
}

// As drawn, about two operands in five are not in lowest terms: a Fraction
// keeps them as they are, as the program holds what a user typed, while
// boost::rational reduces them when it is constructed.
enum class OperandSet { kLowestTerms, kAsDrawn, kChains };

// A chain operand is the result of an earlier sum or product of two values
// below 2^7, as each type computes it: what a program holds after a step.
struct ChainStep {
  Parts first, second;
  bool product;
};

struct Workload {
  std::vector<Operands> operands;     // lowest terms and as drawn
  std::vector<ChainStep> left_steps;  // chains
  std::vector<ChainStep> right_steps;
};

Workload makeWorkload(OperandSet set) {
  std::mt19937 random(kSeed + 1);
  Workload workload;
  if (set == OperandSet::kChains) {
    std::bernoulli_distribution product(0.5);
    for (std::size_t index = 0; index < kCount; ++index) {
      for (auto* steps : {&workload.left_steps, &workload.right_steps}) {
        // A sum of zero would leave nothing to divide by.
        ChainStep step{};
        do {
          step = {drawnParts(random, 1 << 7), drawnParts(random, 1 << 7),
                  product(random)};
        } while (!step.product &&
                 step.first.numerator * step.second.denominator ==
                     -step.second.numerator * step.first.denominator);
        steps->push_back(step);
      }
    }
    return workload;
  }
  for (std::size_t index = 0; index < kCount; ++index) {
    Operands operands{drawnParts(random, 1 << 15), drawnParts(random, 1 << 15)};
    if (set == OperandSet::kLowestTerms) {
      operands = {lowestTerms(operands.left), lowestTerms(operands.right)};
    }
    workload.operands.push_back(operands);
  }
  return workload;
}

// How each type is made, and what its parts are.
struct FractionType {
  using Number = Fraction;
  static Number make(Parts parts) {
    return Fraction(parts.numerator, parts.denominator);
  }
  static void label(Number& number) { number.setText("ab"); }
  static std::uint32_t sum(const Number& number) {
    return static_cast<std::uint32_t>(number.getNumerator()) +
           static_cast<std::uint32_t>(number.getDenominator());
  }
};

#ifdef FRACTION_BENCH_BOOST
struct BoostType {
  using Number = boost::rational<std::int32_t>;
  static Number make(Parts parts) {
    return Number(parts.numerator, parts.denominator);
  }
  static void label(Number&) {}
  static std::uint32_t sum(const Number& number) {
    return static_cast<std::uint32_t>(number.numerator()) +
           static_cast<std::uint32_t>(number.denominator());
  }
};
#endif

enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

template <typename Type>
std::vector<typename Type::Number> operandsOf(const Workload& workload,
                                              bool left) {
  std::vector<typename Type::Number> numbers;
  if (!workload.operands.empty()) {
    for (const Operands& operands : workload.operands) {
      numbers.push_back(Type::make(left ? operands.left : operands.right));
    }
  } else {
    for (const ChainStep& step :
         left ? workload.left_steps : workload.right_steps) {
      const auto first = Type::make(step.first);
      const auto second = Type::make(step.second);
      numbers.push_back(step.product ? first * second : first + second);
    }
  }
  if (left) {
    for (auto& number : numbers) Type::label(number);
  }
  return numbers;
}

template <typename Type, Operation operation>
void runArithmetic(benchmark::State& state, const Workload& workload) {
  const auto left = operandsOf<Type>(workload, true);
  const auto right = operandsOf<Type>(workload, false);
  const std::size_t allocations_before = allocations.load();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (std::size_t index = 0; index < kCount; ++index) {
      const auto& a = left[index];
      const auto& b = right[index];
      if constexpr (operation == Operation::kAdd) sum += Type::sum(a + b);
      if constexpr (operation == Operation::kSubtract) sum += Type::sum(a - b);
      if constexpr (operation == Operation::kMultiply) sum += Type::sum(a * b);
      if constexpr (operation == Operation::kDivide) sum += Type::sum(a / b);
    }
    benchmark::DoNotOptimize(sum);
  }
  const auto operations =
      static_cast<double>(state.iterations()) * static_cast<double>(kCount);
  state.counters["allocs_per_op"] =
      static_cast<double>(allocations.load() - allocations_before) / operations;
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kCount));
}

template <typename Type, Operation operation>
void registerArithmetic(const std::string& type_name,
                        const std::string& operation_name) {
  const std::pair<OperandSet, const char*> sets[] = {
      {OperandSet::kLowestTerms, "lowest terms"},
      {OperandSet::kAsDrawn, "as drawn"},
      {OperandSet::kChains, "chains"}};
  for (const auto& [set, set_name] : sets) {
    benchmark::RegisterBenchmark(
        (type_name + " " + operation_name + " " + set_name).c_str(),
        [workload = makeWorkload(set)](benchmark::State& state) {
          runArithmetic<Type, operation>(state, workload);
        });
  }
}

template <typename Type>
void registerAllArithmetic(const std::string& type_name) {
  registerArithmetic<Type, Operation::kAdd>(type_name, "+");
  registerArithmetic<Type, Operation::kSubtract>(type_name, "-");
  registerArithmetic<Type, Operation::kMultiply>(type_name, "*");
  registerArithmetic<Type, Operation::kDivide>(type_name, "/");
}

// ---- the ratios ----

// The console output as usual, and at the end each benchmark of ours over
// its reference, on the medians when there are repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single =
          run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-30s %-40s %s\n", "benchmark", "reference",
                "ratio (lower is faster)");
    for (const auto& [name, time] : times_) {
      const std::string reference = referenceOf(name);
      const auto found = times_.find(reference);
      if (reference.empty() || found == times_.end()) continue;
      std::printf("%-30s %-40s %.2f\n", name.c_str(), reference.c_str(),
                  time / found->second);
    }
  }

 private:
  static std::string referenceOf(const std::string& name) {
    for (const auto& [ours, theirs] :
         {std::pair<std::string, std::string>{"gcd ", "std::gcd "},
          {"Fraction ", "boost::rational "}}) {
      if (name.rfind(ours, 0) == 0) {
        return theirs + name.substr(ours.size());
      }
    }
    return {};
  }

  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  registerGcd("random", randomPairs());
  registerGcd("fibonacci", fibonacciPairs());
  registerGcd("(2147483647, 2)", {{kMax, 2}});
  registerGcd("(2147483647, 1)", {{kMax, 1}});
  registerGcd("with -2147483648",
              {{kMin, 2}, {kMin, kMax}, {kMin, 1 << 20}, {kMin, 3}});
  registerAllArithmetic<FractionType>("Fraction");
#ifdef FRACTION_BENCH_BOOST
  registerAllArithmetic<BoostType>("boost::rational");
#else
  benchmark::AddCustomContext("boost::rational",
                              "not built: Boost was not found");
#endif

  // Defaults that the command line can override: repetitions in an
  // interleaved order, so that a slow spell of a shared machine falls on
  // both sides of a comparison, and only their aggregates reported.
  std::vector<char*> arguments(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=11";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  arguments.insert(arguments.begin() + 1,
                   {repetitions, interleaving, aggregates});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
