// The benchmark's runner: gcd against std::gcd and a plain binary loop,
// and the arithmetic of Fraction against the floor, boost::rational<int32_t>
// and the library at an earlier commit on the same values, side by side in
// one run; Fraction's comparisons against boost's, and its compound
// assignments against its operators followed by an assignment. The values
// are bench/operands.h's, the contenders bench/contenders.h's and
// bench/earlier.h's, the timed passes bench/passes.h's, and the tables at
// the end bench/tables.cpp's.
//
// The floor is the least work any type with Fraction's results must do:
// the schoolbook formula on the parts in 64-bit integers, wrapped to 32 bits
// as Fraction wraps, then one reduction by the library's binary gcd, in
// two kinds (dividing when the gcd is 1 or not), of which each cell takes
// the faster. Every contender's results are checked equal to Fraction's,
// part for part, before anything is timed.
//
// floor-48 does the floor's work into Fraction's layout, on every set, to
// show what the 48 bytes alone cost; Fraction also runs a second time
// under another name, to show how far the run moves a ratio by itself.
//
// Every benchmark is repeated in an interleaved order, so that a slow spell
// of a shared machine falls on both sides of a comparison, and the tables
// give each pair's ratio of medians.

#include <benchmark/benchmark.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numeric>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "contenders.h"
#include "fraction/fraction.h"
#include "operands.h"
#include "passes.h"
#include "progress.h"
#include "tables.h"

#ifdef FRACTION_BENCH_EARLIER_MODULE
#include <dlfcn.h>

#include "earlier.h"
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

namespace fractions::bench {
namespace {

// allocs_per_op: what the operations of a benchmark allocated, each.
void countAllocations(benchmark::State& state, std::size_t allocations_before) {
  const auto operations =
      static_cast<double>(state.iterations()) * static_cast<double>(kCount);
  state.counters["allocs_per_op"] =
      static_cast<double>(allocations.load() - allocations_before) / operations;
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kCount));
}

// ---- gcd ----

// std::gcd(int, int) is undefined when a magnitude does not fit an int, as
// that of -2147483648 does not, so the reference takes magnitudes in 32
// unsigned bits, where every one fits, and converts back as gcd does.
std::uint32_t magnitudeOf(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

// The textbook binary gcd, strip the twos, subtract, swap, which the
// library's gcd must not be slower than on any kind of pair.
std::uint32_t binaryLoopGcd(std::uint32_t u, std::uint32_t v) {
  if (u == 0 || v == 0) return u | v;
  const int shared_twos = std::countr_zero(u | v);
  u >>= std::countr_zero(u);
  do {
    v >>= std::countr_zero(v);
    if (u > v) std::swap(u, v);
    v -= u;
  } while (v != 0);
  return u << shared_twos;
}

template <typename Gcd>
void runGcd(benchmark::State& state, const std::string& name,
            const std::vector<Pair>& pairs, Gcd gcd_of) {
  progress().running(name);
  for (auto _ : state) {
    // Unsigned, as the gcds of large pairs soon add up past 2^31.
    std::uint32_t sum = 0;
    for (const Pair& pair : pairs) {
      // Feeding the sum into the next call keeps the calls in order.
      sum += static_cast<std::uint32_t>(
          gcd_of(pair.a ^ static_cast<std::int32_t>(sum & 1), pair.b));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(pairs.size()));
}

void registerGcd(const std::string& set, std::vector<Pair> pairs) {
  const std::string ours = "gcd " + set;
  benchmark::RegisterBenchmark(
      ours.c_str(), [ours, pairs](benchmark::State& state) {
        runGcd(state, ours, pairs,
               [](std::int32_t a, std::int32_t b) { return gcd(a, b); });
      });
  const std::string theirs = "std::gcd " + set;
  benchmark::RegisterBenchmark(
      theirs.c_str(), [theirs, pairs](benchmark::State& state) {
        runGcd(state, theirs, pairs, [](std::int32_t a, std::int32_t b) {
          return static_cast<std::int32_t>(
              std::gcd(magnitudeOf(a), magnitudeOf(b)));
        });
      });
  const std::string loop = "binary-loop " + set;
  benchmark::RegisterBenchmark(
      loop.c_str(), [loop, pairs](benchmark::State& state) {
        runGcd(state, loop, pairs, [](std::int32_t a, std::int32_t b) {
          return static_cast<std::int32_t>(
              binaryLoopGcd(magnitudeOf(a), magnitudeOf(b)));
        });
      });
}

// ---- the arithmetic ----

template <typename Type, Operation operation>
void runArithmetic(benchmark::State& state, const std::string& name,
                   const Workload& workload, Visit visit) {
  progress().running(name);
  const auto left = numbersOf<Type>(workload, true);
  const auto right = numbersOf<Type>(workload, false);
  std::uint32_t pass = 0;
  const std::size_t allocations_before = allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        arithmeticPass<Type, operation>(left, right, walkOf(++pass, visit)));
  }
  countAllocations(state, allocations_before);
}

template <typename Type>
constexpr bool kIsBoost =
#ifdef FRACTION_BENCH_BOOST
    std::is_same_v<Type, BoostType>;
#else
    false;
#endif

// Whether boost's arithmetic stays in range on every operation of a pass,
// chained or not.
template <Operation operation>
bool boostFitsEverywhere(const Workload& workload, Visit visit) {
  const auto left = numbersOf<FractionType>(workload, true);
  const auto right = numbersOf<FractionType>(workload, false);
  const std::vector<Step> steps =
      stepsOf<FractionType, operation>(left, right, visit == Visit::kChained);
  for (std::size_t index = 0; index < kCount; ++index) {
    if (!boostFits(operation, steps[index].left,
                   FractionType::parts(right[index]))) {
      return false;
    }
  }
  return true;
}

template <typename Type, Operation operation>
void registerArithmetic(const char* operation_name) {
  for (const SetName& set : kSets) {
    Workload workload = makeWorkload(set.set);
    for (const Order& order : kOrders) {
      // boost::rational<int32_t> is left out where its int32_t would
      // overflow, which is undefined.
      if constexpr (kIsBoost<Type>) {
        if (!boostFitsEverywhere<operation>(workload, order.visit)) continue;
      }
      const std::string name =
          arithmeticName(Type::kName, operation_name, set, order);
      benchmark::RegisterBenchmark(
          name.c_str(),
          [name, workload, visit = order.visit](benchmark::State& state) {
            runArithmetic<Type, operation>(state, name, workload, visit);
          });
    }
  }
}

template <typename Type>
void registerAllArithmetic() {
  registerArithmetic<Type, Operation::kAdd>("add");
  registerArithmetic<Type, Operation::kSubtract>("subtract");
  registerArithmetic<Type, Operation::kMultiply>("multiply");
  registerArithmetic<Type, Operation::kDivide>("divide");
}

// ---- the library at an earlier commit ----

#ifdef FRACTION_BENCH_EARLIER_MODULE
constexpr char kEarlierCommit[] = FRACTION_BENCH_EARLIER_COMMIT;

// The module built from that commit's library, loaded once; null, with a
// word why, where it cannot be.
const EarlierLibrary* earlierLibrary() {
  static const EarlierLibrary* const library = []() -> const EarlierLibrary* {
    void* module = dlopen(FRACTION_BENCH_EARLIER_MODULE, RTLD_NOW | RTLD_LOCAL);
    const auto entry = module == nullptr
                           ? nullptr
                           : reinterpret_cast<const EarlierLibrary* (*)()>(
                                 dlsym(module, "fractionBenchEarlier"));
    if (entry == nullptr) {
      std::fprintf(stderr, "fraction_bench: the library at %s: %s\n",
                   kEarlierCommit, dlerror());
      return nullptr;
    }
    return entry();
  }();
  return library;
}

// Its values for one workload, given back when the benchmark ends.
class EarlierOperands {
 public:
  EarlierOperands(const EarlierLibrary& library, const Workload& workload)
      : library_(library), operands_(library.prepare(workload)) {}
  EarlierOperands(const EarlierOperands&) = delete;
  EarlierOperands& operator=(const EarlierOperands&) = delete;
  ~EarlierOperands() { library_.release(operands_); }

  const void* get() const { return operands_; }

 private:
  const EarlierLibrary& library_;
  void* operands_;
};

// As runArithmetic: the module runs the same pass over its own values.
void runEarlier(benchmark::State& state, const std::string& name,
                const Workload& workload, Operation operation, Visit visit) {
  progress().running(name);
  const EarlierLibrary& library = *earlierLibrary();
  const EarlierOperands operands(library, workload);
  std::uint32_t pass = 0;
  const std::size_t allocations_before = allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        library.pass(operands.get(), operation, walkOf(++pass, visit)));
  }
  countAllocations(state, allocations_before);
}

void registerEarlier() {
  if (earlierLibrary() == nullptr) return;
  const std::string type = std::string("at-") + kEarlierCommit;
  for (const SetName& set : kSets) {
    const Workload workload = makeWorkload(set.set);
    for (const auto& [operation, operation_name] : kOperations) {
      for (const Order& order : kOrders) {
        const std::string name =
            arithmeticName(type, operation_name, set, order);
        benchmark::RegisterBenchmark(
            name.c_str(), [name, workload, operation = operation,
                           visit = order.visit](benchmark::State& state) {
              runEarlier(state, name, workload, operation, visit);
            });
      }
    }
  }
}

// The earlier library's results are Fraction's, part for part.
bool earlierAgrees() {
  const EarlierLibrary* library = earlierLibrary();
  if (library == nullptr) return false;
  for (const SetName& set : kSets) {
    const Workload workload = makeWorkload(set.set);
    const EarlierOperands operands(*library, workload);
    const auto left = numbersOf<FractionType>(workload, true);
    const auto right = numbersOf<FractionType>(workload, false);
    for (const auto& [operation, operation_name] : kOperations) {
      for (std::size_t index = 0; index < kCount; ++index) {
        const Parts ours = withOperation(operation, [&](auto constant) {
          return FractionType::parts(
              apply<constant.value>(left[index], right[index]));
        });
        const Parts earlier = library->result(operands.get(), operation, index);
        if (ours != earlier) {
          std::fprintf(stderr,
                       "fraction_bench: %s %s, pair %zu: Fraction gives "
                       "%d/%d, the library at %s %d/%d\n",
                       operation_name, set.name, index, ours.numerator,
                       ours.denominator, kEarlierCommit, earlier.numerator,
                       earlier.denominator);
          return false;
        }
      }
    }
  }
  return true;
}
#endif

// ---- comparisons ----

template <Comparison comparison, typename Number>
bool compare(const Number& a, const Number& b) {
  if constexpr (comparison == Comparison::kLess) return a < b;
  if constexpr (comparison == Comparison::kEqual) return a == b;
}

template <typename Type, Comparison comparison>
void runComparison(benchmark::State& state, const std::string& name,
                   const Workload& workload, Visit visit) {
  progress().running(name);
  const auto left = numbersOf<Type>(workload, true);
  const auto right = numbersOf<Type>(workload, false);
  std::uint32_t pass = 0;
  for (auto _ : state) {
    Walk walk = walkOf(++pass, visit);
    std::uint32_t count = 0;
    for (std::size_t step = 0; step < kCount; ++step) {
      count +=
          compare<comparison>(left[walk.index], right[walk.index]) ? 1u : 0u;
      walk.index = (walk.index + walk.stride) & (kCount - 1);
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kCount));
}

// boost::rational<int32_t> keeps its sign on the numerator, which it
// cannot do for a lowest term of -2147483648 with a negative denominator.
bool boostHolds(const Workload& workload) {
  for (const bool left : {true, false}) {
    for (const Fraction& fraction : numbersOf<FractionType>(workload, left)) {
      const Parts lowest = lowestTerms(FractionType::parts(fraction));
      if (lowest.denominator < 0 &&
          (lowest.numerator == kMin || lowest.denominator == kMin)) {
        return false;
      }
    }
  }
  return true;
}

template <typename Type>
void registerComparisons() {
  for (const SetName& set : kSets) {
    Workload workload = makeWorkload(set.set);
    if constexpr (kIsBoost<Type>) {
      if (!boostHolds(workload)) continue;
    }
    for (const Order& order : std::span(kOrders, kPairOrders)) {
      for (const auto& [comparison, comparison_name] : kComparisons) {
        const std::string name =
            arithmeticName(Type::kName, comparison_name, set, order);
        const Visit visit = order.visit;
        benchmark::RegisterBenchmark(
            name.c_str(),
            [name, workload, visit,
             less = comparison == Comparison::kLess](benchmark::State& state) {
              if (less) {
                runComparison<Type, Comparison::kLess>(state, name, workload,
                                                       visit);
              } else {
                runComparison<Type, Comparison::kEqual>(state, name, workload,
                                                        visit);
              }
            });
      }
    }
  }
}

// ---- compound assignment ----

// x op= y against x = x op y, each on a copy of the left operand, as a
// program updates a value it keeps.
template <Operation operation, bool compound>
void runCompound(benchmark::State& state, const std::string& name,
                 const Workload& workload) {
  progress().running(name);
  const auto left = numbersOf<FractionType>(workload, true);
  const auto right = numbersOf<FractionType>(workload, false);
  std::uint32_t pass = 0;
  for (auto _ : state) {
    Walk walk = walkOf(++pass, Visit::kVarying);
    std::uint32_t sum = 0;
    for (std::size_t step = 0; step < kCount; ++step) {
      const std::size_t index = walk.index;
      Fraction x = left[index];
      if constexpr (!compound) {
        x = apply<operation>(x, right[index]);
      } else if constexpr (operation == Operation::kAdd) {
        x += right[index];
      } else if constexpr (operation == Operation::kSubtract) {
        x -= right[index];
      } else if constexpr (operation == Operation::kMultiply) {
        x *= right[index];
      } else {
        x /= right[index];
      }
      sum += bits(x.getNumerator()) + bits(x.getDenominator());
      walk.index = (walk.index + walk.stride) & (kCount - 1);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kCount));
}

template <Operation operation>
void registerCompound(const char* operation_name) {
  for (const SetName& set : kSets) {
    const Workload workload = makeWorkload(set.set);
    const std::string compound = arithmeticName(
        "Fraction", (std::string(operation_name) + "-assign").c_str(), set,
        kOrders[0]);
    const std::string then_assign = arithmeticName(
        "Fraction", (std::string(operation_name) + "-then-assign").c_str(), set,
        kOrders[0]);
    benchmark::RegisterBenchmark(
        compound.c_str(), [compound, workload](benchmark::State& state) {
          runCompound<operation, true>(state, compound, workload);
        });
    benchmark::RegisterBenchmark(
        then_assign.c_str(), [then_assign, workload](benchmark::State& state) {
          runCompound<operation, false>(state, then_assign, workload);
        });
  }
}

// ---- the other contenders' results and Fraction's agree ----

// One set's operands, as Fraction and as another contender hold them.
template <typename Other>
struct BothOperands {
  std::vector<Fraction> fraction_left, fraction_right;
  std::vector<typename Other::Number> other_left, other_right;
};

template <Operation operation, typename Other>
bool agrees(const BothOperands<Other>& operands, const char* set_name,
            const char* operation_name) {
  for (const bool chained : {false, true}) {
    const std::vector<Step> ours = stepsOf<FractionType, operation>(
        operands.fraction_left, operands.fraction_right, chained);
    const std::vector<Step> theirs = stepsOf<Other, operation>(
        operands.other_left, operands.other_right, chained);
    for (std::size_t index = 0; index < kCount; ++index) {
      const Parts our = ours[index].result, their = theirs[index].result;
      if (our != their) {
        std::fprintf(stderr,
                     "fraction_bench: %s %s%s, pair %zu: Fraction gives "
                     "%d/%d, %s %d/%d\n",
                     operation_name, set_name, chained ? " chained" : "", index,
                     our.numerator, our.denominator, Other::kName,
                     their.numerator, their.denominator);
        return false;
      }
    }
  }
  return true;
}

template <typename Other>
bool agreesEverywhere() {
  bool all = true;
  for (const SetName& set : kSets) {
    const Workload workload = makeWorkload(set.set);
    const BothOperands<Other> operands = {
        numbersOf<FractionType>(workload, true),
        numbersOf<FractionType>(workload, false),
        numbersOf<Other>(workload, true), numbersOf<Other>(workload, false)};
    all &= agrees<Operation::kAdd>(operands, set.name, "add");
    all &= agrees<Operation::kSubtract>(operands, set.name, "subtract");
    all &= agrees<Operation::kMultiply>(operands, set.name, "multiply");
    all &= agrees<Operation::kDivide>(operands, set.name, "divide");
  }
  return all;
}

#ifdef FRACTION_BENCH_BOOST
// boost::rational is exact, so Fraction's comparisons must give its
// answers on every pair that it holds.
bool comparisonsAgreeWithBoost() {
  bool all = true;
  for (const SetName& set : kSets) {
    const Workload workload = makeWorkload(set.set);
    if (!boostHolds(workload)) continue;
    const auto left = numbersOf<FractionType>(workload, true);
    const auto right = numbersOf<FractionType>(workload, false);
    const auto boost_left = numbersOf<BoostType>(workload, true);
    const auto boost_right = numbersOf<BoostType>(workload, false);
    for (std::size_t index = 0; index < kCount; ++index) {
      const bool less = left[index] < right[index];
      const bool equal = left[index] == right[index];
      if (less != (boost_left[index] < boost_right[index]) ||
          equal != (boost_left[index] == boost_right[index])) {
        std::fprintf(stderr,
                     "fraction_bench: comparing %s, pair %zu: Fraction "
                     "gives less %d, equal %d, unlike boost::rational\n",
                     set.name, index, less, equal);
        all = false;
      }
    }
  }
  return all;
}

// boost::rational keeps its sign on the numerator where Fraction keeps it
// where the products put it, so their results are compared as values:
// Fraction's lowest terms with the sign moved up, wherever boost's
// arithmetic stays in range.
template <Operation operation>
bool arithmeticAgreesWithBoost(const char* operation_name) {
  for (const SetName& set : kSets) {
    const Workload workload = makeWorkload(set.set);
    const auto left = numbersOf<FractionType>(workload, true);
    const auto right = numbersOf<FractionType>(workload, false);
    const auto boost_left = numbersOf<BoostType>(workload, true);
    const auto boost_right = numbersOf<BoostType>(workload, false);
    for (const Order& order : kOrders) {
      if (!boostFitsEverywhere<operation>(workload, order.visit)) continue;
      const bool chained = order.visit == Visit::kChained;
      const std::vector<Step> ours =
          stepsOf<FractionType, operation>(left, right, chained);
      const std::vector<Step> boosts =
          stepsOf<BoostType, operation>(boost_left, boost_right, chained);
      for (std::size_t index = 0; index < kCount; ++index) {
        const Parts our = boostTerms(ours[index].result);
        const Parts boost = boosts[index].result;
        if (our != boost) {
          std::fprintf(stderr,
                       "fraction_bench: %s %s%s, pair %zu: Fraction gives "
                       "%d/%d, boost::rational %d/%d\n",
                       operation_name, set.name, order.suffix, index,
                       our.numerator, our.denominator, boost.numerator,
                       boost.denominator);
          return false;
        }
      }
    }
  }
  return true;
}
#endif

}  // namespace
}  // namespace fractions::bench

int main(int argc, char** argv) {
  using namespace fractions::bench;
  if (!agreesEverywhere<FloorType<false>>() ||
      !agreesEverywhere<FloorType<true>>() ||
      !agreesEverywhere<Floor48Type<false>>() ||
      !agreesEverywhere<Floor48Type<true>>()) {
    return 1;
  }
#ifdef FRACTION_BENCH_EARLIER_MODULE
  if (!earlierAgrees()) return 1;
  const std::string earlier = kEarlierCommit;
#else
  const std::string earlier;
#endif
#ifdef FRACTION_BENCH_BOOST
  if (!comparisonsAgreeWithBoost() ||
      !arithmeticAgreesWithBoost<Operation::kAdd>("add") ||
      !arithmeticAgreesWithBoost<Operation::kSubtract>("subtract") ||
      !arithmeticAgreesWithBoost<Operation::kMultiply>("multiply") ||
      !arithmeticAgreesWithBoost<Operation::kDivide>("divide")) {
    return 1;
  }
#endif

  for (auto& [set, pairs] : gcdSets()) registerGcd(set, std::move(pairs));
  registerAllArithmetic<FractionType>();
  registerAllArithmetic<FractionAgainType>();
  registerAllArithmetic<CheckedType>();
  registerAllArithmetic<FloorType<false>>();
  registerAllArithmetic<FloorType<true>>();
  registerAllArithmetic<Floor48Type<false>>();
  registerAllArithmetic<Floor48Type<true>>();
#ifdef FRACTION_BENCH_EARLIER_MODULE
  registerEarlier();
#endif
  registerComparisons<FractionType>();
  registerCompound<Operation::kAdd>("add");
  registerCompound<Operation::kSubtract>("subtract");
  registerCompound<Operation::kMultiply>("multiply");
  registerCompound<Operation::kDivide>("divide");
#ifdef FRACTION_BENCH_BOOST
  registerAllArithmetic<BoostType>();
  registerComparisons<BoostType>();
#else
  benchmark::AddCustomContext("boost::rational",
                              "not built: Boost was not found");
#endif

  // Defaults that the command line can override: repetitions in an
  // interleaved order, only their aggregates reported, and short ones, so
  // that a whole run takes a few minutes.
  std::vector<char*> arguments(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=9";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  char min_time[] = "--benchmark_min_time=0.05";
  arguments.insert(arguments.begin() + 1,
                   {repetitions, interleaving, aggregates, min_time});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
    return 1;
  }
  const auto reporter =
      ratioReporter(benchmark::CreateDefaultDisplayReporter(), earlier);
  benchmark::RunSpecifiedBenchmarks(reporter.get());
  benchmark::Shutdown();
  return 0;
}
