// Arithmetic of Fraction: the schoolbook formula on the stored parts,
// wrapped modulo 2^32 and reduced with its signs kept.

#include <cassert>
#include <cstdint>
#include <numeric>
#include <optional>
#include <type_traits>

#include "fraction/fraction.h"
#include "src/arithmetic_kernels.h"
#include "src/lowest_terms.h"

namespace {

using fractions::detail::binaryGcd;
using fractions::detail::divideExactly;
using fractions::detail::gcdOfLarge;
using fractions::detail::kSmall;
using fractions::detail::kSmallGcds;
using fractions::detail::lowestTermsOf;
using fractions::detail::magnitude;
using fractions::detail::nonzeroDivisor;
using fractions::detail::Parts;
using fractions::detail::quickGcd;
using fractions::detail::quotientBySmall;
using fractions::detail::quotientOf;
using fractions::detail::twoGcds;
using fractions::detail::unevenGcds;
using fractions::detail::withSignOf;

// Each operator's whole work is kept in it. GCC 12 at -O2 leaves a
// function with two callers out of line, and plus and subtract are second
// callers, so without this every sum would pay another call.
#if defined(__GNUC__)
#define FRACTION_INLINE [[gnu::always_inline]] inline
#else
#define FRACTION_INLINE inline
#endif

constexpr std::uint32_t bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

constexpr std::int32_t wrapped(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

constexpr std::int64_t wide(std::int32_t value) { return value; }

// A part of an operand read by a load of its own size. The operation
// before, x op= y in a running sum, stored the parts one by one; clang
// reads two neighbouring parts with one wider load, and a load that spans
// two stores cannot take its value from them, so it waits for both to
// reach the cache, on the path of every step of the chain.
inline std::int32_t loadedAlone(const std::int32_t& part) {
  return *static_cast<const volatile std::int32_t*>(&part);
}

// a b modulo 2^32, for products known to fit, or meant to wrap.
constexpr std::int32_t times(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(bits(a) * bits(b));
}

constexpr bool fitsIn32Bits(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

// Both in one test: each value moved up by 2^31 fits exactly when nothing
// is left above its low 32 bits. Tested one after the other, they would
// be two branches, and the first can come and go at random where the
// answer of both together does not.
constexpr bool bothFitIn32Bits(std::int64_t a, std::int64_t b) {
  constexpr std::uint64_t kUp = std::uint64_t{1} << 31;
  return ((static_cast<std::uint64_t>(a) + kUp) |
          (static_cast<std::uint64_t>(b) + kUp)) >>
             32 ==
         0;
}

// Wrapped parts over their gcd. A whole number is in lowest terms as it
// is, and a running product of whole numbers wraps on nearly every step:
// there the two divisions by 1 would sit on the path to the next step.
// On wrapped fractions the test is nearly always false, so it costs no
// misprediction either way.
FRACTION_INLINE Parts wrappedInLowestTerms(std::int32_t n, std::int32_t d) {
  if (magnitude(d) == 1) return {n, d};
  return lowestTermsOf<gcdOfLarge>(n, d);
}

// The checked results where the products wrap, kept out of the kernels:
// inlined, their registers would be saved and restored on every call,
// the many that never come here included.
#if defined(__GNUC__)
#define FRACTION_OUT_OF_LINE [[gnu::noinline, gnu::cold]]
#else
#define FRACTION_OUT_OF_LINE
#endif

// What a kernel gives: the parts, or for checked arithmetic, the parts or
// nothing.
template <bool checked>
using Result = std::conditional_t<checked, std::optional<Parts>, Parts>;

// n / d over their gcd when both fit 32 bits, for checked arithmetic
// where the operands' products wrapped; signs stay where they are.
inline std::optional<Parts> fittingLowestTerms(std::int64_t n, std::int64_t d) {
  const auto size = [](std::int64_t value) {
    return value < 0 ? 0u - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
  };
  const std::uint64_t divisor = std::gcd(size(n), size(d));
  if (divisor > 1) {
    n /= static_cast<std::int64_t>(divisor);
    d /= static_cast<std::int64_t>(divisor);
  }
  if (!bothFitIn32Bits(n, d)) return std::nullopt;
  return Parts{static_cast<std::int32_t>(n), static_cast<std::int32_t>(d)};
}

// The exact sum of two fractions in lowest terms, whatever its size, as
// g (n1 b + n2 a) over g g a b with g = gcd(d1, d2), d1 = g a and d2 = g b
// (sumOfLowestTerms below): dividing by g first keeps each product within
// 2^62 and their sum within 64 bits.
template <bool subtracting>
FRACTION_OUT_OF_LINE std::optional<Parts> exactSumOfLowestTerms(Parts x,
                                                                Parts y) {
  const std::int64_t n1 = x.numerator;
  const std::int64_t n2 = subtracting ? -wide(y.numerator) : y.numerator;
  const auto g = static_cast<std::int64_t>(
      binaryGcd(magnitude(x.denominator), magnitude(y.denominator)));
  // Two infinities or NaNs: n1 0 + n2 0 over 0 0, as the operators give.
  if (g == 0) return Parts{0, 0};
  const std::int64_t a = x.denominator / g, b = y.denominator / g;
  const auto numerator = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(n1 * b) + static_cast<std::uint64_t>(n2 * a));
  return fittingLowestTerms(numerator, a * y.denominator);
}

// The exact product of two fractions in lowest terms, whatever its size:
// with g = gcd(n1, d2) and h = gcd(n2, d1), (n1 / g)(n2 / h) over
// (d1 / h)(d2 / g) is in lowest terms.
FRACTION_OUT_OF_LINE std::optional<Parts> exactProductOfLowestTerms(Parts x,
                                                                    Parts y) {
  const auto g = static_cast<std::int64_t>(nonzeroDivisor(
      binaryGcd(magnitude(x.numerator), magnitude(y.denominator))));
  const auto h = static_cast<std::int64_t>(nonzeroDivisor(
      binaryGcd(magnitude(y.numerator), magnitude(x.denominator))));
  return fittingLowestTerms((x.numerator / g) * (y.numerator / h),
                            (x.denominator / h) * (y.denominator / g));
}

// ---- sums ----

// n / d over its gcd, for a sum whose denominators share g, with g g below
// kSmall (most sums): the remainder, its gcd with g g and both quotients
// are multiplications and lookups, g = 1 included, since a branch on
// g = 1 goes either way on random denominators.
FRACTION_INLINE Parts reducedBySmallSquare(std::int32_t n, std::int32_t d,
                                           std::uint32_t g_squared) {
  const std::uint32_t n_magnitude = magnitude(n);
  const std::uint32_t remainder =
      n_magnitude - g_squared * quotientBySmall(n_magnitude, g_squared);
  const std::uint32_t divisor = kSmallGcds.of[remainder][g_squared];
  return {withSignOf(n, quotientBySmall(n_magnitude, divisor)),
          withSignOf(d, quotientBySmall(magnitude(d), divisor))};
}

// The same for g g from kSmall on, past the table: the remainder first
// spares the gcd most of its rounds.
FRACTION_INLINE Parts reducedByRemainder(std::int32_t n, std::int32_t d,
                                         std::uint32_t g_squared) {
  const std::uint32_t divisor = binaryGcd(magnitude(n) % g_squared, g_squared);
  return {divideExactly(n, divisor), divideExactly(d, divisor)};
}

// The exact sum of two fractions in lowest terms whose sum and
// denominator fit, in lowest terms, with the signs where the products put
// them. With g = gcd(d1, d2), d1 = g a and d2 = g b, the sum is
// g (n1 b + n2 a) over g g a b. As n1 shares nothing with a, nor n2 with
// b, nor a with b, the numerator n1 b + n2 a shares nothing with a b, so
// the sum's gcd is g gcd(n1 b + n2 a, g), which is the gcd of the
// numerator and g g. With `subtracting`, n2 is taken with its sign turned.
template <bool subtracting>
FRACTION_INLINE Parts sumOfLowestTerms(Parts x, Parts y) {
  const std::int64_t n1 = x.numerator;
  const std::int64_t n2 = subtracting ? -wide(y.numerator) : y.numerator;
  const std::int32_t d1 = x.denominator, d2 = y.denominator;
  const auto numerator = static_cast<std::int32_t>(n1 * d2 + n2 * d1);
  const auto denominator = static_cast<std::int32_t>(wide(d1) * d2);
  const std::uint32_t e1 = magnitude(d1), e2 = magnitude(d2);
  // The sum of two integers is in lowest terms as it is. Only both
  // denominators 1 are taken this way: a run of integers takes it every
  // time and a run of fractions never, where one denominator of 1 would
  // come and go at random among small values and mispredict.
  if ((e1 | e2) == 1) return {numerator, denominator};
  // A numerator of 1 either way is in lowest terms over any denominator,
  // and it is what the difference of two neighbouring convergents has:
  // 1/(q1 q2), whose q1 and q2 are coprime neighbours of the binary gcd's
  // slowest kind. The test is nearly always true or nearly always false
  // for a whole run of values, so the predictor learns it.
  if (magnitude(numerator) == 1) return {numerator, denominator};
  const std::uint32_t g = quickGcd(e1, e2);
  // g g divides the denominator, so it fits.
  const std::uint32_t g_squared = g * g;
  return g_squared < kSmall
             ? reducedBySmallSquare(numerator, denominator, g_squared)
             : reducedByRemainder(numerator, denominator, g_squared);
}

// x + y, or x - y when `subtracting`, of fractions given by their stored
// parts and their lowest terms: four parts of 8 bytes travel in four
// registers, where one struct of them would travel through memory.
// With `checked`, where the products wrap, the exact sum or nothing.
template <bool subtracting, bool checked = false>
FRACTION_INLINE Result<checked> sum(Parts x, Parts x_lowest, Parts y,
                                    Parts y_lowest) {
  const std::int64_t sign = subtracting ? -1 : 1;
  // Each product is exact in 64 bits, but their sum can reach 2^63
  // (-2147483648 squared, twice), so it is added modulo 2^64. Only that one
  // sum comes out wrong, as -2^63, and it fails the 32-bit test as it
  // should; modulo 2^32 every sum is the wrapped 32-bit one.
  const auto exact_sum = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(wide(x.numerator) * y.denominator) +
      static_cast<std::uint64_t>(sign * wide(x.denominator) * y.numerator));
  const std::int64_t exact_product = wide(x.denominator) * y.denominator;
  // Where the denominators' product wraps, a sum of two products with
  // unlike signs can still come back within 32 bits, so whether the sum
  // alone fits is a toss-up on such operands.
  if (!bothFitIn32Bits(exact_sum, exact_product) || exact_product == 0)
      [[unlikely]] {
    if constexpr (checked) {
      return exactSumOfLowestTerms<subtracting>(x_lowest, y_lowest);
    } else {
      return wrappedInLowestTerms(wrapped(exact_sum), wrapped(exact_product));
    }
  }
  // Nothing wrapped, so the result is the exact sum in lowest terms, which
  // the operands' lowest terms give too: they only divide both products by
  // the same positive number.
  return Result<checked>(sumOfLowestTerms<subtracting>(x_lowest, y_lowest));
}

// ---- products ----

// x * y, or x / y when `dividing` (the product with y's parts swapped),
// of fractions given by their stored parts and their lowest terms.
// With `checked`, where the products wrap, the exact product or nothing.
template <bool dividing, bool checked = false>
FRACTION_INLINE Result<checked> product(Parts x, Parts x_lowest, Parts y,
                                        Parts y_lowest) {
  if constexpr (dividing) {
    y = {y.denominator, y.numerator};
    y_lowest = {y_lowest.denominator, y_lowest.numerator};
  }
  // Parts from -2^15 to below 2^15: their products, at most 2^30, cannot
  // wrap, so the result is the exact product in lowest terms, which the
  // operands' lowest terms give too. As n1 shares nothing with d1, nor n2
  // with d2, the gcd of n1 n2 and d1 d2 is gcd(n1, d2) times gcd(n2, d1):
  // two gcds of half the size, which twoGcds finds the quickest way it
  // can.
  constexpr std::uint32_t kHalf = 1u << 15;
  const std::int32_t n1 = x_lowest.numerator, d1 = x_lowest.denominator;
  const std::int32_t n2 = y_lowest.numerator, d2 = y_lowest.denominator;
  const std::uint32_t m1 = magnitude(n1), e1 = magnitude(d1);
  const std::uint32_t m2 = magnitude(n2), e2 = magnitude(d2);
  if (((bits(x.numerator) + kHalf) | (bits(x.denominator) + kHalf) |
       (bits(y.numerator) + kHalf) | (bits(y.denominator) + kHalf)) <
      2 * kHalf) {
    // The product of two integers is in lowest terms as it is; as in a
    // sum, only both denominators 1 are taken this way.
    if (((e1 ^ 1) | (e2 ^ 1)) == 0) {
      return Result<checked>(Parts{times(n1, n2), times(d1, d2)});
    }
    // The quotient of two integers, whose divisor's numerator 1 has come
    // to the top, needs one gcd only, of the two numerators: the other
    // pair is 1 and 1.
    if (dividing && ((e1 ^ 1) | (m2 ^ 1)) == 0) {
      const std::uint32_t divisor = nonzeroDivisor(binaryGcd(m1, e2));
      return Result<checked>(Parts{quotientOf(times(n1, n2), divisor),
                                   quotientOf(times(d1, d2), divisor)});
    }
    const auto [g, h] = twoGcds(m1, e2, m2, e1);
    // g h is 0 only for a product of 0/0.
    const std::uint32_t divisor = nonzeroDivisor(g * h);
    return Result<checked>(Parts{quotientOf(times(n1, n2), divisor),
                                 quotientOf(times(d1, d2), divisor)});
  }
  // A larger part whose products still fit, such as a harmonic sum times
  // 1/m, meets a smaller one: the same two gcds, each after a remainder
  // of the larger by the smaller, where the binary gcd would take a round
  // for every bit or two between them; gcd(n, m) and gcd(1, d) for the
  // harmonic sum, where one gcd of the two products would take a round
  // for every bit of them.
  const std::int64_t numerators = wide(x.numerator) * y.numerator;
  const std::int64_t denominators = wide(x.denominator) * y.denominator;
  if (bothFitIn32Bits(numerators, denominators)) {
    const auto [g, h] = unevenGcds(m1, e2, m2, e1);
    const std::uint32_t divisor = nonzeroDivisor(g * h);
    return Result<checked>(Parts{quotientOf(times(n1, n2), divisor),
                                 quotientOf(times(d1, d2), divisor)});
  }
  if constexpr (checked) {
    return exactProductOfLowestTerms(x_lowest, y_lowest);
  } else {
    return wrappedInLowestTerms(wrapped(numerators), wrapped(denominators));
  }
}

}  // namespace

template <auto kOperation>
FRACTION_INLINE auto Fraction::resultParts(const Fraction& x,
                                           const Fraction& y) {
  return kOperation(
      Parts{loadedAlone(x.numerator), loadedAlone(x.denominator)},
      Parts{loadedAlone(x.lowest_numerator), loadedAlone(x.lowest_denominator)},
      Parts{loadedAlone(y.numerator), loadedAlone(y.denominator)},
      Parts{loadedAlone(y.lowest_numerator),
            loadedAlone(y.lowest_denominator)});
}

template <auto kOperation>
FRACTION_INLINE void Fraction::storeResult(const Fraction& x,
                                           const Fraction& y) {
  const Parts result = resultParts<kOperation>(x, y);
  // Every result is in lowest terms already.
  numerator = lowest_numerator = result.numerator;
  denominator = lowest_denominator = result.denominator;
  assert(keepsLowestTerms());
}

template <auto kOperation>
FRACTION_INLINE Fraction Fraction::resultOf(const Fraction& x,
                                            const Fraction& y) {
  // Made only once the parts are known, so that the compiler sees the 1/1
  // of a new fraction overwritten at once and leaves it out: made first,
  // it would be stored before the calls the work may make.
  const Parts parts = resultParts<kOperation>(x, y);
  Fraction result;
  result.numerator = result.lowest_numerator = parts.numerator;
  result.denominator = result.lowest_denominator = parts.denominator;
  assert(result.keepsLowestTerms());
  return result;
}

template <auto kOperation>
std::optional<Fraction> Fraction::checkedResultOf(const Fraction& x,
                                                  const Fraction& y) {
  const std::optional<Parts> parts = resultParts<kOperation>(x, y);
  if (!parts) [[unlikely]]
    return std::nullopt;
  // Built from its numerator, in the caller's place on both returns: a
  // fraction made by emplace() or std::in_place alone is value-initialized,
  // which zeroes all of it, its text included, before building it.
  std::optional<Fraction> result(std::in_place, parts->numerator);
  result->denominator = result->lowest_denominator = parts->denominator;
  assert(result->keepsLowestTerms());
  return result;
}

std::optional<Fraction> checkedSum(const Fraction& a, const Fraction& b) {
  return Fraction::checkedResultOf<sum<false, true>>(a, b);
}

std::optional<Fraction> checkedDifference(const Fraction& a,
                                          const Fraction& b) {
  return Fraction::checkedResultOf<sum<true, true>>(a, b);
}

std::optional<Fraction> checkedProduct(const Fraction& a, const Fraction& b) {
  return Fraction::checkedResultOf<product<false, true>>(a, b);
}

std::optional<Fraction> checkedQuotient(const Fraction& a, const Fraction& b) {
  return Fraction::checkedResultOf<product<true, true>>(a, b);
}

Fraction Fraction::operator+(const Fraction& other) const {
  return resultOf<sum<false>>(*this, other);
}

Fraction Fraction::plus(const Fraction& other) const { return *this + other; }

Fraction Fraction::operator-(const Fraction& other) const {
  return resultOf<sum<true>>(*this, other);
}

Fraction subtract(const Fraction& a, const Fraction& b) { return a - b; }

Fraction Fraction::operator*(const Fraction& other) const {
  return resultOf<product<false>>(*this, other);
}

Fraction Fraction::operator/(const Fraction& other) const {
  return resultOf<product<true>>(*this, other);
}

Fraction& Fraction::operator+=(const Fraction& other) {
  storeResult<sum<false>>(*this, other);
  return *this;
}

Fraction& Fraction::operator-=(const Fraction& other) {
  storeResult<sum<true>>(*this, other);
  return *this;
}

Fraction& Fraction::operator*=(const Fraction& other) {
  storeResult<product<false>>(*this, other);
  return *this;
}

Fraction& Fraction::operator/=(const Fraction& other) {
  storeResult<product<true>>(*this, other);
  return *this;
}

Fraction Fraction::operator-() const {
  Fraction negated = *this;
  // -2147483648 wraps to itself, which leaves the whole fraction as it
  // is; any other numerator negates, and so does its lowest one, which is
  // no larger.
  if (numerator != INT32_MIN) {
    negated.numerator = -numerator;
    negated.lowest_numerator = -lowest_numerator;
  }
  return negated;
}

Fraction abs(const Fraction& fraction) {
  Fraction result = fraction;
  result.setParts(static_cast<std::int32_t>(magnitude(fraction.numerator)),
                  static_cast<std::int32_t>(magnitude(fraction.denominator)));
  return result;
}

void Fraction::step(int direction) {
  const std::int64_t exact = wide(numerator) + direction * wide(denominator);
  if (fitsIn32Bits(exact)) {
    // (n + k d) / g = n / g + k d / g with the same g = gcd(n, d), so the
    // lowest numerator's sum fits where the stored one did. It is taken in
    // unsigned bits all the same: the product alone, -1 times
    // -2147483648, does not fit.
    numerator = static_cast<std::int32_t>(exact);
    lowest_numerator = static_cast<std::int32_t>(
        bits(lowest_numerator) + bits(direction) * bits(lowest_denominator));
    assert(keepsLowestTerms());
  } else {
    setParts(wrapped(exact), denominator);
  }
}

Fraction Fraction::operator++() {
  step(1);
  return *this;
}

Fraction Fraction::operator++(int) {
  Fraction before = *this;
  step(1);
  return before;
}

Fraction Fraction::operator--() {
  step(-1);
  return *this;
}

Fraction Fraction::operator--(int) {
  Fraction before = *this;
  step(-1);
  return before;
}
