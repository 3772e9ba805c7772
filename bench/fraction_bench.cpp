// gcd against std::gcd, Fraction arithmetic against boost::rational<int32_t>
// on the same operands, and the heap allocations of one operation.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "fraction/fraction.h"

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

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kCount = 4096;
constexpr std::uint32_t kSeed = 20261222;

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

const std::vector<Pair>& pairSet(std::int64_t index) {
  static const std::vector<Pair> sets[] = {
      randomPairs(),
      fibonacciPairs(),
      {{kMax, 2}},
      {{kMax, 1}},
      {{kMin, 2}, {kMin, kMax}, {kMin, 1 << 20}, {kMin, 3}},
  };
  return sets[index];
}

void setLabel(benchmark::State& state) {
  static const char* const names[] = {"random", "fibonacci", "max,2", "max,1",
                                      "min,x"};
  state.SetLabel(names[state.range(0)]);
}

template <typename Gcd>
void runGcd(benchmark::State& state, Gcd gcd_of) {
  const std::vector<Pair>& pairs = pairSet(state.range(0));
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
  setLabel(state);
}

void BM_gcd(benchmark::State& state) {
  runGcd(state, [](std::int32_t a, std::int32_t b) { return gcd(a, b); });
}
// std::gcd(int, int) is undefined when a magnitude does not fit an int,
// as that of -2147483648 does not, so the reference takes magnitudes in
// 32 unsigned bits, where every one fits, and converts back as gcd does.
std::uint32_t magnitudeOf(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}
void BM_std_gcd(benchmark::State& state) {
  runGcd(state, [](std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::gcd(magnitudeOf(a), magnitudeOf(b)));
  });
}
BENCHMARK(BM_gcd)->DenseRange(0, 4);
BENCHMARK(BM_std_gcd)->DenseRange(0, 4);

// Operands below 2^15 in magnitude, with no zero parts, so that no product
// overflows and every quotient exists for both types. In lowest terms, both
// types hold the same values; as drawn, a Fraction keeps them as they are
// while boost::rational reduces them when it is constructed.
struct Operands {
  std::array<std::int32_t, 4> parts;
};

enum OperandForm { kLowestTerms, kAsDrawn };
const char* const kOperandFormNames[] = {"lowest terms", "as drawn"};

std::vector<Operands> smallOperands(OperandForm form) {
  std::mt19937 random(kSeed + 1);
  std::uniform_int_distribution<std::int32_t> part(1, (1 << 15) - 1);
  std::bernoulli_distribution negative(0.5);
  std::vector<Operands> operands(kCount);
  for (Operands& operand : operands) {
    for (std::int32_t& value : operand.parts) {
      value = negative(random) ? -part(random) : part(random);
    }
    if (form == kLowestTerms) {
      for (std::size_t first : {0u, 2u}) {
        const std::int32_t divisor =
            std::gcd(operand.parts[first], operand.parts[first + 1]);
        operand.parts[first] /= divisor;
        operand.parts[first + 1] /= divisor;
      }
    }
  }
  return operands;
}

enum Operation { kAdd, kSubtract, kMultiply, kDivide };
const char* const kOperationNames[] = {"+", "-", "*", "/"};

template <typename Number, typename Make>
void runArithmetic(benchmark::State& state, Make make) {
  const auto operation = static_cast<Operation>(state.range(0));
  const auto form = static_cast<OperandForm>(state.range(1));
  std::vector<Number> left, right;
  for (const Operands& operand : smallOperands(form)) {
    left.push_back(make(operand.parts[0], operand.parts[1]));
    right.push_back(make(operand.parts[2], operand.parts[3]));
  }
  const std::size_t allocations_before = allocations.load();
  for (auto _ : state) {
    for (std::size_t index = 0; index < kCount; ++index) {
      const Number& a = left[index];
      const Number& b = right[index];
      switch (operation) {
        case kAdd:
          benchmark::DoNotOptimize(a + b);
          break;
        case kSubtract:
          benchmark::DoNotOptimize(a - b);
          break;
        case kMultiply:
          benchmark::DoNotOptimize(a * b);
          break;
        case kDivide:
          benchmark::DoNotOptimize(a / b);
          break;
      }
    }
  }
  const auto operations =
      static_cast<double>(state.iterations()) * static_cast<double>(kCount);
  state.counters["allocs_per_op"] =
      static_cast<double>(allocations.load() - allocations_before) / operations;
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kCount));
  state.SetLabel(std::string(kOperationNames[operation]) + ", " +
                 kOperandFormNames[form]);
}

void BM_Fraction(benchmark::State& state) {
  // Texts of up to 15 bytes stay inside the fraction, with no allocation.
  runArithmetic<Fraction>(state, [](std::int32_t n, std::int32_t d) {
    Fraction fraction(n, d);
    fraction.setText("fifteen bytes!!");
    return fraction;
  });
}
BENCHMARK(BM_Fraction)
    ->ArgsProduct({{kAdd, kSubtract, kMultiply, kDivide},
                   {kLowestTerms, kAsDrawn}});

#ifdef FRACTION_BENCH_BOOST
void BM_boost_rational(benchmark::State& state) {
  runArithmetic<boost::rational<std::int32_t>>(
      state, [](std::int32_t n, std::int32_t d) {
        return boost::rational<std::int32_t>(n, d);
      });
}
BENCHMARK(BM_boost_rational)
    ->ArgsProduct({{kAdd, kSubtract, kMultiply, kDivide},
                   {kLowestTerms, kAsDrawn}});
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef FRACTION_BENCH_BOOST
  benchmark::AddCustomContext("boost::rational",
                              "not built: Boost was not found");
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
