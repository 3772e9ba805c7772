// gcd against std::gcd, and the arithmetic of Fraction against the floor
// and boost::rational<int32_t> on the same values, side by side in one run;
// Fraction's comparisons against boost's, and its compound assignments
// against its operators followed by an assignment.
//
// The floor is the least work any type with Fraction's results must do:
// the schoolbook formula on the parts in 64-bit integers, wrapped to 32 bits
// as Fraction wraps, then one reduction by the library's binary gcd, in
// two kinds (dividing when the gcd is 1 or not), of which each cell takes
// the faster. Their results are checked equal to Fraction's, part for
// part, before anything is timed.
//
// floor-48 does the floor's work into Fraction's layout, on every set, to
// show what the 48 bytes alone cost; Fraction also runs a second time
// under another name, to show how far the run moves a ratio by itself.
//
// Every benchmark is repeated in an interleaved order, so that a slow spell
// of a shared machine falls on both sides of a comparison, and the table at
// the end gives each pair's ratio of medians. Every result is kept alive,
// numerator and denominator both; each pass visits the pairs in a new
// order, so that the branch predictor cannot learn the order of one pass
// and replay it in the next; the operands are held as the program holds
// them: a Fraction as it was entered or computed, with a text on the left.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <new>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench/library_08cc870.h"
#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"

#ifdef FRACTION_BENCH_BOOST
#include <boost/rational.hpp>
#endif

using namespace fractions::testing;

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

constexpr std::size_t kCount = 4096;  // a power of two, for the strides
constexpr std::uint32_t kSeed = 20261222;

// ---- progress ----

// Google Benchmark reports a benchmark only after its last repetition, and
// with the repetitions shuffled that is late in the run, so a terminal gets
// a line that says what is running, redrawn at most once a second.
class Progress {
 public:
  void running(const std::string& name) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
    std::fprintf(stderr, "\r\033[Kfraction_bench: %lld s, running %s",
                 static_cast<long long>(seconds), name.c_str());
  }
  // Before anything else is written to the terminal.
  void clear() {
    if (shown_) std::fputs("\r\033[K", stderr);
  }

 private:
  bool shown_ = isatty(STDERR_FILENO) == 1;
  std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_ = start_;
};

Progress progress;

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

// Neighbours (n, n - 1), whose first step already leaves 1.
std::vector<Pair> neighbourPairs() {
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
std::vector<Pair> smallRandomPairs() {
  std::mt19937 random(kSeed + 101);
  std::uniform_int_distribution<std::int32_t> any(-(1 << 15) + 1,
                                                  (1 << 15) - 1);
  std::vector<Pair> pairs(kCount);
  for (Pair& pair : pairs) pair = {any(random), any(random)};
  return pairs;
}

template <typename Gcd>
void runGcd(benchmark::State& state, const std::string& name,
            const std::vector<Pair>& pairs, Gcd gcd_of) {
  progress.running(name);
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

// ---- operands ----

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
constexpr SetName kSets[] = {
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
std::int32_t drawnPart(std::mt19937& random, std::int32_t below) {
  std::uniform_int_distribution<std::int32_t> magnitude(1, below - 1);
  std::bernoulli_distribution negative(0.5);
  const std::int32_t value = magnitude(random);
  return negative(random) ? -value : value;
}

Parts drawnParts(std::mt19937& random, std::int32_t below) {
  const std::int32_t numerator = drawnPart(random, below);
  return {numerator, drawnPart(random, below)};
}

// A part with a magnitude within 8 of `centre`, below it or from it on
// alike, and either sign.
std::int32_t partNear(std::mt19937& random, std::int32_t centre) {
  std::uniform_int_distribution<std::int32_t> offset(-8, 7);
  std::bernoulli_distribution negative(0.5);
  const std::int32_t value = centre + offset(random);
  return negative(random) ? -value : value;
}

Parts lowestTerms(Parts parts) {
  const std::int32_t divisor = std::gcd(parts.numerator, parts.denominator);
  return {parts.numerator / divisor, parts.denominator / divisor};
}

// Any numerator, any denominator but 0, which the constructor refuses.
Parts fullRangeParts(std::mt19937& random) {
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

Operand drawnOperand(OperandSet set, std::mt19937& random, bool left) {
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

Workload makeWorkload(OperandSet set) {
  std::mt19937 random(kSeed + 1 + static_cast<std::uint32_t>(set));
  Workload workload;
  workload.chains = set == OperandSet::kChains;
  for (std::size_t index = 0; index < kCount; ++index) {
    workload.left.push_back(drawnOperand(set, random, true));
    workload.right.push_back(drawnOperand(set, random, false));
  }
  return workload;
}

// ---- the contenders ----

enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

constexpr std::pair<Operation, const char*> kOperations[] = {
    {Operation::kAdd, "add"},
    {Operation::kSubtract, "subtract"},
    {Operation::kMultiply, "multiply"},
    {Operation::kDivide, "divide"},
};

struct FractionType {
  using Number = Fraction;
  static constexpr const char* kName = "Fraction";
  static Number make(Parts parts) {
    return Fraction(parts.numerator, parts.denominator);
  }
  static void label(Number& number) { number.setText("ab"); }
  static Parts parts(const Number& number) {
    return {number.getNumerator(), number.getDenominator()};
  }
};

// Fraction once more under another name: the same code on the same values,
// timed as a contender of its own. How far apart the two come is how far
// the run moves a ratio by itself; a difference between two contenders
// smaller than that cannot be told from the run's own spread.
struct FractionAgainType : FractionType {
  static constexpr const char* kName = "Fraction-again";
};

// The floor's value is its two parts and nothing more. It comes in two
// kinds, which differ in one choice: whether to divide when the gcd is 1.
// The branch that skips the divisions is mispredicted on random values,
// and the divisions cost most where the gcd is often 1, so each kind is
// the faster on some sets; the ratio tables take the faster for each cell.
template <bool always_divides>
struct FloorNumber {
  Parts parts;
};

constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}
constexpr std::int64_t wide(std::int32_t value) { return value; }

// value / divisor for a divisor of its magnitude, signs kept: the magnitude
// and the sign back without a branch, as a random sign would mispredict.
constexpr std::int32_t quotient(std::int32_t value, std::uint32_t divisor) {
  const std::uint32_t sign = 0u - (bits(value) >> 31);
  const std::uint32_t magnitude = (bits(value) ^ sign) - sign;
  return static_cast<std::int32_t>(((magnitude / divisor) ^ sign) - sign);
}

// The low 32 bits of both parts over their gcd.
template <bool always_divides>
FloorNumber<always_divides> floorReduced(std::uint64_t numerator,
                                         std::uint64_t denominator) {
  const auto n =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(numerator));
  const auto d =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(denominator));
  const auto divisor = static_cast<std::uint32_t>(gcd(n, d));
  if constexpr (always_divides) {
    // Only 0/0 has a divisor of 0, and 1 leaves it 0/0.
    const std::uint32_t nonzero = divisor | (divisor == 0 ? 1u : 0u);
    return {{quotient(n, nonzero), quotient(d, nonzero)}};
  } else {
    if (divisor <= 1) return {{n, d}};
    return {{quotient(n, divisor), quotient(d, divisor)}};
  }
}

// The products in 64 bits; the sum of two of them is taken modulo 2^64, as
// (-2^31)^2 twice is 2^63, and only its low 32 bits are kept anyway.
constexpr std::uint64_t product(std::int32_t a, std::int32_t b) {
  return static_cast<std::uint64_t>(wide(a) * b);
}

// Out of line, as a compiled library's operators are: inlined into the
// loop, the floor would also leave out the call that Fraction's pays.
template <bool always_divides>
[[gnu::noinline]] FloorNumber<always_divides> operator+(
    FloorNumber<always_divides> x, FloorNumber<always_divides> y) {
  return floorReduced<always_divides>(
      product(x.parts.numerator, y.parts.denominator) +
          product(y.parts.numerator, x.parts.denominator),
      product(x.parts.denominator, y.parts.denominator));
}
template <bool always_divides>
[[gnu::noinline]] FloorNumber<always_divides> operator-(
    FloorNumber<always_divides> x, FloorNumber<always_divides> y) {
  return floorReduced<always_divides>(
      product(x.parts.numerator, y.parts.denominator) -
          product(y.parts.numerator, x.parts.denominator),
      product(x.parts.denominator, y.parts.denominator));
}
template <bool always_divides>
[[gnu::noinline]] FloorNumber<always_divides> operator*(
    FloorNumber<always_divides> x, FloorNumber<always_divides> y) {
  return floorReduced<always_divides>(
      product(x.parts.numerator, y.parts.numerator),
      product(x.parts.denominator, y.parts.denominator));
}
template <bool always_divides>
[[gnu::noinline]] FloorNumber<always_divides> operator/(
    FloorNumber<always_divides> x, FloorNumber<always_divides> y) {
  return floorReduced<always_divides>(
      product(x.parts.numerator, y.parts.denominator),
      product(x.parts.denominator, y.parts.numerator));
}

template <bool always_divides>
struct FloorType {
  using Number = FloorNumber<always_divides>;
  static constexpr const char* kName =
      always_divides ? "floor-dividing" : "floor";
  static Number make(Parts parts) { return {parts}; }
  static void label(Number&) {}
  static Parts parts(const Number& number) { return number.parts; }
};

// floor-48 does the floor's work into a value laid out as Fraction is: the
// parts, their lowest terms and a text, 48 bytes where the floor has 8, and
// returned the way Fraction is. On parts whose products wrap, Fraction's
// work is the floor's, one reduction of the wrapped parts (by a gcd of its
// own, where the floor takes gcd()), and this is the floor it is held to
// there; on every set, it shows what the layout alone costs beside the
// floor.
template <bool always_divides>
struct Floor48Number {
  std::int32_t numerator, denominator, lowest_numerator, lowest_denominator;
  std::string text;
};

template <bool always_divides>
Floor48Number<always_divides> floor48Of(FloorNumber<always_divides> value) {
  return {value.parts.numerator, value.parts.denominator, value.parts.numerator,
          value.parts.denominator, std::string()};
}

template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides> operator+(
    const Floor48Number<always_divides>& x,
    const Floor48Number<always_divides>& y) {
  return floor48Of(floorReduced<always_divides>(
      product(x.numerator, y.denominator) + product(y.numerator, x.denominator),
      product(x.denominator, y.denominator)));
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides> operator-(
    const Floor48Number<always_divides>& x,
    const Floor48Number<always_divides>& y) {
  return floor48Of(floorReduced<always_divides>(
      product(x.numerator, y.denominator) - product(y.numerator, x.denominator),
      product(x.denominator, y.denominator)));
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides> operator*(
    const Floor48Number<always_divides>& x,
    const Floor48Number<always_divides>& y) {
  return floor48Of(
      floorReduced<always_divides>(product(x.numerator, y.numerator),
                                   product(x.denominator, y.denominator)));
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides> operator/(
    const Floor48Number<always_divides>& x,
    const Floor48Number<always_divides>& y) {
  return floor48Of(
      floorReduced<always_divides>(product(x.numerator, y.denominator),
                                   product(x.denominator, y.numerator)));
}

template <bool always_divides>
struct Floor48Type {
  using Number = Floor48Number<always_divides>;
  static constexpr const char* kName =
      always_divides ? "floor-48-dividing" : "floor-48";
  static Number make(Parts parts) {
    const Parts lowest = lowestTerms(parts);
    return {parts.numerator, parts.denominator, lowest.numerator,
            lowest.denominator, std::string()};
  }
  static void label(Number& number) { number.text = "ab"; }
  static Parts parts(const Number& number) {
    return {number.numerator, number.denominator};
  }
};

// The library as it was at 08cc870, which no build may be slower than.
struct Type08cc870 {
  using Number = at_08cc870::Fraction;
  static constexpr const char* kName = "at-08cc870";
  static Number make(Parts parts) {
    return Number(parts.numerator, parts.denominator);
  }
  static void label(Number& number) { number.setText("ab"); }
  static Parts parts(const Number& number) {
    return {number.getNumerator(), number.getDenominator()};
  }
};

#ifdef FRACTION_BENCH_BOOST
struct BoostType {
  using Number = boost::rational<std::int32_t>;
  static constexpr const char* kName = "boost::rational";
  static Number make(Parts parts) {
    return Number(parts.numerator, parts.denominator);
  }
  static void label(Number&) {}
  static Parts parts(const Number& number) {
    return {number.numerator(), number.denominator()};
  }
};
#endif

// Whether boost::rational<int32_t> computes x op y without overflowing
// its int32_t, which would be undefined: its steps replayed in 64 bits on
// the lowest terms with a positive denominator that it keeps.
bool fitsInt32(std::int64_t value) { return value >= kMin && value <= kMax; }

Parts boostTerms(Parts parts) {
  const Parts lowest = lowestTerms(parts);
  return lowest.denominator < 0 ? Parts{-lowest.numerator, -lowest.denominator}
                                : lowest;
}

bool boostFits(Operation operation, Parts x, Parts y) {
  x = boostTerms(x);
  y = boostTerms(y);
  const std::int64_t n1 = x.numerator, d1 = x.denominator;
  std::int64_t n2 = y.numerator, d2 = y.denominator;
  if (operation == Operation::kMultiply || operation == Operation::kDivide) {
    if (operation == Operation::kDivide) {
      if (n2 == 0) return false;
      std::swap(n2, d2);
    }
    // The operands' cross gcds are taken out first, so its products are
    // the result's parts.
    const std::int64_t g1 = std::gcd(n1, d2), g2 = std::gcd(n2, d1);
    return fitsInt32(n1 / g1 * (n2 / g2)) && fitsInt32(d1 / g2 * (d2 / g1));
  }
  if (operation == Operation::kSubtract) n2 = -n2;
  const std::int64_t g = std::gcd(d1, d2);
  const std::int64_t left = n1 * (d2 / g), right = n2 * (d1 / g);
  return fitsInt32(left) && fitsInt32(right) && fitsInt32(left + right) &&
         fitsInt32(d1 / g * d2);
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

template <Operation operation, typename Number>
Number apply(const Number& a, const Number& b) {
  if constexpr (operation == Operation::kAdd) return a + b;
  if constexpr (operation == Operation::kSubtract) return a - b;
  if constexpr (operation == Operation::kMultiply) return a * b;
  if constexpr (operation == Operation::kDivide) return a / b;
}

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

constexpr Order kOrders[] = {{false, "", ""},
                             {true, " in-order", ", in order"}};

template <typename Type, Operation operation>
void runArithmetic(benchmark::State& state, const std::string& name,
                   const Workload& workload, bool fixed_order) {
  progress.running(name);
  const auto left = numbersOf<Type>(workload, true);
  const auto right = numbersOf<Type>(workload, false);
  std::uint32_t pass = 0;
  const std::size_t allocations_before = allocations.load();
  for (auto _ : state) {
    ++pass;
    const std::size_t stride =
        fixed_order ? 1 : ((pass * 2654435761u) >> 20 | 1) & (kCount - 1);
    std::size_t index = fixed_order ? 0 : pass & (kCount - 1);
    std::uint32_t sum = 0;
    for (std::size_t step = 0; step < kCount; ++step) {
      const Parts result =
          Type::parts(apply<operation>(left[index], right[index]));
      sum += bits(result.numerator) + bits(result.denominator);
      index = (index + stride) & (kCount - 1);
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

std::string arithmeticName(const char* type, const char* operation,
                           const SetName& set, const Order& order) {
  return std::string(type) + " " + operation + " " + set.name + order.suffix;
}

template <typename Type>
constexpr bool kIsBoost =
#ifdef FRACTION_BENCH_BOOST
    std::is_same_v<Type, BoostType>;
#else
    false;
#endif

template <Operation operation>
bool boostFitsEverywhere(const Workload& workload) {
  const auto left = numbersOf<FractionType>(workload, true);
  const auto right = numbersOf<FractionType>(workload, false);
  for (std::size_t index = 0; index < kCount; ++index) {
    if (!boostFits(operation, FractionType::parts(left[index]),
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
    // boost::rational<int32_t> is left out where its int32_t would
    // overflow, which is undefined.
    if constexpr (kIsBoost<Type>) {
      if (!boostFitsEverywhere<operation>(workload)) continue;
    }
    for (const Order& order : kOrders) {
      const std::string name =
          arithmeticName(Type::kName, operation_name, set, order);
      benchmark::RegisterBenchmark(
          name.c_str(),
          [name, workload, fixed = order.fixed](benchmark::State& state) {
            runArithmetic<Type, operation>(state, name, workload, fixed);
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

// ---- comparisons ----

enum class Comparison { kLess, kEqual };

constexpr std::pair<Comparison, const char*> kComparisons[] = {
    {Comparison::kLess, "less"},
    {Comparison::kEqual, "equal"},
};

template <Comparison comparison, typename Number>
bool compare(const Number& a, const Number& b) {
  if constexpr (comparison == Comparison::kLess) return a < b;
  if constexpr (comparison == Comparison::kEqual) return a == b;
}

template <typename Type, Comparison comparison>
void runComparison(benchmark::State& state, const std::string& name,
                   const Workload& workload, bool fixed_order) {
  progress.running(name);
  const auto left = numbersOf<Type>(workload, true);
  const auto right = numbersOf<Type>(workload, false);
  std::uint32_t pass = 0;
  for (auto _ : state) {
    ++pass;
    const std::size_t stride =
        fixed_order ? 1 : ((pass * 2654435761u) >> 20 | 1) & (kCount - 1);
    std::size_t index = fixed_order ? 0 : pass & (kCount - 1);
    std::uint32_t count = 0;
    for (std::size_t step = 0; step < kCount; ++step) {
      count += compare<comparison>(left[index], right[index]) ? 1u : 0u;
      index = (index + stride) & (kCount - 1);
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
    for (const Order& order : kOrders) {
      for (const auto& [comparison, comparison_name] : kComparisons) {
        const std::string name =
            arithmeticName(Type::kName, comparison_name, set, order);
        const bool fixed = order.fixed;
        benchmark::RegisterBenchmark(
            name.c_str(),
            [name, workload, fixed,
             less = comparison == Comparison::kLess](benchmark::State& state) {
              if (less) {
                runComparison<Type, Comparison::kLess>(state, name, workload,
                                                       fixed);
              } else {
                runComparison<Type, Comparison::kEqual>(state, name, workload,
                                                        fixed);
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
  progress.running(name);
  const auto left = numbersOf<FractionType>(workload, true);
  const auto right = numbersOf<FractionType>(workload, false);
  std::uint32_t pass = 0;
  for (auto _ : state) {
    ++pass;
    const std::size_t stride = ((pass * 2654435761u) >> 20 | 1) & (kCount - 1);
    std::size_t index = pass & (kCount - 1);
    std::uint32_t sum = 0;
    for (std::size_t step = 0; step < kCount; ++step) {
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
      index = (index + stride) & (kCount - 1);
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
  for (std::size_t index = 0; index < kCount; ++index) {
    const Parts ours = FractionType::parts(apply<operation>(
        operands.fraction_left[index], operands.fraction_right[index]));
    const Parts other = Other::parts(apply<operation>(
        operands.other_left[index], operands.other_right[index]));
    if (ours != other) {
      std::fprintf(stderr,
                   "fraction_bench: %s %s, pair %zu: Fraction gives %d/%d, "
                   "%s %d/%d\n",
                   operation_name, set_name, index, ours.numerator,
                   ours.denominator, Other::kName, other.numerator,
                   other.denominator);
      return false;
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
#endif

// ---- the ratios ----

// The reporters that the command line chose, with the ratio table after
// them: on standard output after the console format, and on standard
// error after JSON or CSV, so that the output stays that format alone.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RatioReporter(benchmark::BenchmarkReporter* shown)
      : shown_(shown),
        table_(dynamic_cast<benchmark::ConsoleReporter*>(shown) != nullptr
                   ? stdout
                   : stderr) {}

  bool ReportContext(const Context& context) override {
    progress.clear();
    return shown_->ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    progress.clear();
    shown_->ReportRuns(runs);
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
    progress.clear();
    shown_->Finalize();
    std::fflush(stdout);
    printGcd();
    printArithmetic();
    printLayout();
    printSpread();
    printComparisons();
    printCompound();
    std::fflush(table_);
  }

 private:
  // Our time over the fastest of the references that ran, if any did.
  std::string ratio(const std::string& ours,
                    std::initializer_list<std::string> references) const {
    const auto our_time = times_.find(ours);
    double fastest = 0;
    for (const std::string& reference : references) {
      const auto time = times_.find(reference);
      if (time == times_.end()) continue;
      if (fastest == 0 || time->second < fastest) fastest = time->second;
    }
    if (our_time == times_.end() || fastest == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", our_time->second / fastest);
    return text;
  }

  // A table's rows by operand set: for each order of `orders` and each
  // set, the cells `cellsOf(set, order)` gives, after the set's
  // description; a set with no cells, where nothing of it ran, has no
  // row.
  template <typename Cells>
  std::string rowsBySet(std::span<const Order> orders, Cells cellsOf) const {
    std::string rows;
    for (const Order& order : orders) {
      for (const SetName& set : kSets) {
        const std::optional<std::string> cells = cellsOf(set, order);
        if (!cells) continue;
        const std::string description =
            std::string(set.description) + order.description;
        char start[64];
        std::snprintf(start, sizeof start, "  %-42s", description.c_str());
        rows += start + *cells + "\n";
      }
    }
    return rows;
  }

  void printGcd() const {
    std::string rows;
    for (const auto& [name, time] : times_) {
      if (name.rfind("gcd ", 0) != 0) continue;
      const std::string set = name.substr(4);
      char row[128];
      std::snprintf(row, sizeof row, "  %-22s %8s %11s\n", set.c_str(),
                    ratio(name, {"std::gcd " + set}).c_str(),
                    ratio(name, {"binary-loop " + set}).c_str());
      rows += row;
    }
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\ngcd over std::gcd and over the plain binary loop (lower "
                 "is faster)\n  %-22s %8s %11s\n%s",
                 "pairs", "std::gcd", "binary-loop", rows.c_str());
  }

  // Each cell: over the floor (floor-48 where the products wrap), over
  // boost::rational and over the library at 08cc870.
  void printArithmetic() const {
    const std::string rows = rowsBySet(
        kOrders,
        [&](const SetName& set,
            const Order& order) -> std::optional<std::string> {
          std::string row;
          bool any = false;
          for (const auto& operation : kOperations) {
            const auto name = [&](const char* type) {
              return arithmeticName(type, operation.second, set, order);
            };
            const std::string ours = name("Fraction");
            any |= times_.count(ours) != 0;
            const std::string floor =
                set.wraps
                    ? ratio(ours, {name("floor-48"), name("floor-48-dividing")})
                    : ratio(ours, {name("floor"), name("floor-dividing")});
            char cell[48];
            std::snprintf(cell, sizeof cell, "  %5s %5s %5s", floor.c_str(),
                          ratio(ours, {name("boost::rational")}).c_str(),
                          ratio(ours, {name("at-08cc870")}).c_str());
            row += cell;
          }
          if (!any) return std::nullopt;
          return row;
        });
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\nFraction over the floor (floor-48 where wrapping), over "
                 "boost::rational and over the library at 08cc870 (lower is "
                 "faster)\n"
                 "  %-42s  %-17s  %-17s  %-17s  %s\n  %-42s%s%s%s%s\n%s",
                 "operands", "add", "subtract", "multiply", "divide", "",
                 kCellHeading, kCellHeading, kCellHeading, kCellHeading,
                 rows.c_str());
  }

  // A table's rows of one cell for each of `columns`: for each set and
  // order, the cell `cellOf(set, order, column)` gives, "-" where it gives
  // nothing; a row where it gives nothing at all is left out.
  template <typename Column, std::size_t kColumns, typename Cell>
  std::string columnRows(std::span<const Order> orders,
                         const Column (&columns)[kColumns], Cell cellOf) const {
    return rowsBySet(orders,
                     [&](const SetName& set,
                         const Order& order) -> std::optional<std::string> {
                       std::string row;
                       bool any = false;
                       for (const Column& column : columns) {
                         const std::optional<std::string> cell =
                             cellOf(set, order, column);
                         any |= cell.has_value();
                         char text[32];
                         std::snprintf(text, sizeof text, "  %5s",
                                       cell.value_or("-").c_str());
                         row += text;
                       }
                       if (!any) return std::nullopt;
                       return row;
                     });
  }

  // A table of four cells a row, one for each operation: `cellOf(name)`
  // gives the cell, or nothing, for the operation's benchmarks, which
  // name(type) names.
  template <typename Cell>
  std::string operationRows(Cell cellOf) const {
    return columnRows(
        kOrders, kOperations,
        [&](const SetName& set, const Order& order, const auto& operation) {
          return cellOf([&](const char* type) {
            return arithmeticName(type, operation.second, set, order);
          });
        });
  }

  void printOperationTable(const char* heading, const std::string& rows) const {
    if (rows.empty()) return;
    std::fprintf(table_, "\n%s\n  %-42s  %5s  %5s  %5s  %5s\n%s", heading,
                 "operands", "+", "-", "*", "/", rows.c_str());
  }

  // Each cell: Fraction over the faster floor-48, on every set.
  void printLayout() const {
    printOperationTable(
        "Fraction over floor-48, the floor's work laid out as Fraction is, on "
        "every set (lower is faster)",
        operationRows([&](const auto& name) -> std::optional<std::string> {
          // "-" where either side did not run.
          const std::string cell = ratio(
              name("Fraction"), {name("floor-48"), name("floor-48-dividing")});
          if (cell == "-") return std::nullopt;
          return cell;
        }));
  }

  // Each cell: Fraction's time and that of its second run, the slower over
  // the faster.
  void printSpread() const {
    printOperationTable(
        "Fraction against a second run of itself, the slower over the faster "
        "(the run's own spread)",
        operationRows([&](const auto& name) -> std::optional<std::string> {
          const auto once = times_.find(name("Fraction"));
          const auto again = times_.find(name("Fraction-again"));
          if (once == times_.end() || again == times_.end())
            return std::nullopt;
          const double slower = std::max(once->second, again->second);
          const double faster = std::min(once->second, again->second);
          char cell[16];
          std::snprintf(cell, sizeof cell, "%.2f", slower / faster);
          return std::string(cell);
        }));
  }

  // A table of one ratio a column: for each set and order, and each of
  // `columns`, the time of the first benchmark `names(set, order, column)`
  // gives over that of the second.
  template <typename Column, std::size_t kColumns, typename Names>
  std::string ratioRows(std::span<const Order> orders,
                        const Column (&columns)[kColumns], Names names) const {
    return columnRows(orders, columns,
                      [&](const SetName& set, const Order& order,
                          const Column& column) -> std::optional<std::string> {
                        const std::pair<std::string, std::string> pair =
                            names(set, order, column);
                        if (times_.count(pair.first) == 0) return std::nullopt;
                        return ratio(pair.first, {pair.second});
                      });
  }

  // Each cell: over boost::rational.
  void printComparisons() const {
    const std::string rows = ratioRows(
        kOrders, kComparisons,
        [](const SetName& set, const Order& order, const auto& comparison) {
          return std::pair{
              arithmeticName("Fraction", comparison.second, set, order),
              arithmeticName("boost::rational", comparison.second, set, order)};
        });
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\nFraction's comparisons over boost::rational's (lower is "
                 "faster)\n  %-42s  %5s  %5s\n%s",
                 "operands", "<", "==", rows.c_str());
  }

  // Each cell: x op= y over x = x op y.
  void printCompound() const {
    const std::string rows = ratioRows(
        std::span(kOrders, 1), kOperations,
        [](const SetName& set, const Order& order, const auto& operation) {
          const auto name = [&](const char* form) {
            return arithmeticName(
                "Fraction", (std::string(operation.second) + form).c_str(), set,
                order);
          };
          return std::pair{name("-assign"), name("-then-assign")};
        });
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\nFraction's compound assignment over the operator and an "
                 "assignment (lower is faster)\n  %-42s  %5s  %5s  %5s  "
                 "%5s\n%s",
                 "operands", "+=", "-=", "*=", "/=", rows.c_str());
  }

  static constexpr const char* kCellHeading = "  floor boost  old";

  benchmark::BenchmarkReporter* shown_;
  std::FILE* table_;
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!agreesEverywhere<FloorType<false>>() ||
      !agreesEverywhere<FloorType<true>>() ||
      !agreesEverywhere<Floor48Type<false>>() ||
      !agreesEverywhere<Floor48Type<true>>() ||
      !agreesEverywhere<Type08cc870>()) {
    return 1;
  }
#ifdef FRACTION_BENCH_BOOST
  if (!comparisonsAgreeWithBoost()) return 1;
#endif

  registerGcd("random", randomPairs());
  registerGcd("below-32768", smallRandomPairs());
  registerGcd("fibonacci", fibonacciPairs());
  registerGcd("neighbours", neighbourPairs());
  registerGcd("2147483647-and-2", {{kMax, 2}});
  registerGcd("2147483647-and-1", {{kMax, 1}});
  registerGcd("with-2147483648",
              {{kMin, 2}, {kMin, kMax}, {kMin, 1 << 20}, {kMin, 3}});
  registerAllArithmetic<FractionType>();
  registerAllArithmetic<FractionAgainType>();
  registerAllArithmetic<FloorType<false>>();
  registerAllArithmetic<FloorType<true>>();
  registerAllArithmetic<Floor48Type<false>>();
  registerAllArithmetic<Floor48Type<true>>();
  registerAllArithmetic<Type08cc870>();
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
  RatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
