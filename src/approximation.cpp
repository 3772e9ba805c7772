// The closest fraction with a bounded denominator, to a Fraction or to a
// double, as CPython's Fraction.limit_denominator finds it: along the
// continued fraction of the exact value, its ties going the same way.

#include <cmath>
#include <cstdint>
#include <optional>

#include "fraction/fraction.h"
#include "src/exact_double.h"
#include "src/signed_terms.h"

namespace {

// A product of two magnitudes below 2^64 in 128 bits, high and low.
struct Wide {
  std::uint64_t high, low;
};

Wide product(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xFFFFFFFFu, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xFFFFFFFFu, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t middle =
      (low_low >> 32) + (a_high * b_low & 0xFFFFFFFFu) + a_low * b_high;
  return {a_high * b_high + (a_high * b_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xFFFFFFFFu)};
}

// The exact value's denominator, a positive integer or 2^exponent, of
// which the last step asks only whether it reaches a product.
struct Denominator {
  std::uint64_t value;  // when exponent is negative
  int exponent;         // of a power of 2, or -1

  bool reaches(Wide size) const {
    if (exponent < 0) return size.high == 0 && size.low <= value;
    if (exponent >= 128) return true;
    if (exponent >= 64) {
      const std::uint64_t high = std::uint64_t{1} << (exponent - 64);
      return size.high < high || (size.high == high && size.low == 0);
    }
    const std::uint64_t power = std::uint64_t{1} << exponent;
    return size.high == 0 && size.low <= power;
  }
};

// The walk along the continued fraction of n/d, from the convergents
// p0/q0 and p1/q1, until the next one's denominator passes `bound`; then
// the closer of p1/q1 and the last semiconvergent, p1/q1 on a tie.
// `whole` is the exact value's denominator, for that last test. d is
// positive throughout, and below 2^63.
std::optional<Fraction> walk(std::int64_t n, std::int64_t d, std::int64_t p0,
                             std::int64_t q0, std::int64_t p1, std::int64_t q1,
                             std::int64_t bound, const Denominator& whole) {
  for (;;) {
    // Floor division, as Python's //.
    std::int64_t a = n / d;
    if (n % d != 0 && n < 0) --a;
    // q0 + a q1 > bound, tested without the product. q1 is 0 only on the
    // first step, whose q0 of 1 is within any bound; q0 stays within it.
    if (q1 != 0 && a > (bound - q0) / q1) break;
    const std::int64_t p2 = p0 + a * p1, q2 = q0 + a * q1;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    const std::int64_t rest = n - a * d;
    n = d;
    d = rest;
  }
  const std::int64_t k = (bound - q0) / q1;
  const std::int64_t q = q0 + k * q1;
  std::int64_t p = p1, r = q1;
  // 2 d (q0 + k q1) <= the denominator: p1/q1 is at least as close.
  if (!whole.reaches(product(2 * static_cast<std::uint64_t>(d),
                             static_cast<std::uint64_t>(q)))) {
    p = p0 + k * p1;
    r = q;
  }
  if (p < INT32_MIN || p > INT32_MAX) return std::nullopt;
  return Fraction::fromParts(static_cast<int>(p), static_cast<int>(r));
}

}  // namespace

std::optional<Fraction> limitDenominator(const Fraction& value,
                                         int max_denominator) {
  if (max_denominator < 1) return std::nullopt;
  const auto [n, magnitude] = fractions::detail::SignedTermsOf::of(value);
  const std::int64_t d = magnitude;
  if (d <= max_denominator) {
    // x/0, 0/0 and the values already within the bound, in lowest terms
    // with the sign on the numerator, where that fits: the denominator
    // does, within the bound.
    if (n > INT32_MAX) return std::nullopt;
    return Fraction::fromParts(static_cast<int>(n), static_cast<int>(d));
  }
  return walk(n, d, 0, 1, 1, 0, max_denominator,
              {static_cast<std::uint64_t>(d), -1});
}

std::optional<Fraction> limitDenominator(double value, int max_denominator) {
  if (max_denominator < 1) return std::nullopt;
  if (std::isnan(value)) return Fraction::fromParts(0, 0);
  if (std::isinf(value)) return Fraction::fromParts(value > 0 ? 1 : -1, 0);
  // Beyond 2^31 + 1 no closest fraction has a numerator that fits.
  if (std::fabs(value) > 2147483649.0) return std::nullopt;
  const auto [m, exponent] = fractions::detail::binaryFractionOf(value);
  if (m == 0) return Fraction::fromParts(0, 1);
  if (exponent >= 0) {
    // An integer, its own closest, where it fits.
    const std::int64_t whole = m * (std::int64_t{1} << exponent);
    if (whole < INT32_MIN || whole > INT32_MAX) return std::nullopt;
    return Fraction::fromParts(static_cast<int>(whole), 1);
  }
  const int k = -exponent;
  const std::int64_t bound = max_denominator;
  if (k <= 62) {
    const std::int64_t d = std::int64_t{1} << k;
    if (d <= bound) {
      // The value itself, where its numerator fits.
      if (m < INT32_MIN || m > INT32_MAX) return std::nullopt;
      return limitDenominator(
          Fraction::fromParts(static_cast<int>(m), static_cast<int>(d)),
          max_denominator);
    }
    return walk(m, d, 0, 1, 1, 0, bound, {0, k});
  }
  // Below 2^-9, with a denominator past 64 bits. The first steps are
  // taken here: for m/2^k above 0, 0/1 and then 1/A, with A = 2^k div m;
  // below 0, -1/1, 0/1 and then -1/A, the same A. 2^k mod m and A are
  // found by doubling, A only as far as it can be within the bound.
  const std::int64_t magnitude = m < 0 ? -m : m;
  std::int64_t quotient = 0, remainder = 1;
  for (int step = 0; step < k; ++step) {
    remainder *= 2;
    quotient = quotient > bound ? quotient : 2 * quotient;
    if (remainder >= magnitude) {
      remainder -= magnitude;
      ++quotient;
    }
  }
  const Denominator whole{0, k};
  const int sign = m < 0 ? -1 : 1;
  if (quotient > bound) {
    // 0/1 against ±1/bound: 0/1 where 2 m bound reaches no further
    // than 2^k.
    if (whole.reaches(product(2 * static_cast<std::uint64_t>(magnitude),
                              static_cast<std::uint64_t>(bound)))) {
      return Fraction::fromParts(0, 1);
    }
    return Fraction::fromParts(sign, max_denominator);
  }
  return walk(magnitude, remainder, 0, 1, sign, quotient, bound, whole);
}
