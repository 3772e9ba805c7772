// The contenders this program builds in: Fraction, twice; the floor, the
// least work any type with Fraction's results must do; floor-48, the
// floor's work in Fraction's layout; and boost::rational<int32_t>. Each is
// a type as bench/passes.h describes. A contender built from an earlier
// commit's library is a module of its own (bench/earlier.h).

#ifndef BENCH_CONTENDERS_H_
#define BENCH_CONTENDERS_H_

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "fraction/fraction.h"
#include "operands.h"
#include "passes.h"

#ifdef FRACTION_BENCH_BOOST
#include <boost/rational.hpp>
#endif

namespace fractions::bench {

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

// Fraction's checked arithmetic as a caller uses it: the operands are
// Fraction's own, the same values in the same layout as the operators
// get, and each result is looked at in its optional before it is read. A
// running value is an optional, as a caller keeps one: a result that did
// not fit makes nothing of every later one in its chain.
struct CheckedType : FractionType {
  static constexpr const char* kName = "Fraction-checked";
  using Running = std::optional<Fraction>;
  using FractionType::parts;
  // Nothing is read as 0/0.
  static Parts parts(const Running& result) {
    if (!result) [[unlikely]]
      return {0, 0};
    return FractionType::parts(*result);
  }
  template <Operation operation>
  static Running operate(const Number& a, const Number& b) {
    if constexpr (operation == Operation::kAdd) return checkedSum(a, b);
    if constexpr (operation == Operation::kSubtract) {
      return checkedDifference(a, b);
    }
    if constexpr (operation == Operation::kMultiply) {
      return checkedProduct(a, b);
    }
    if constexpr (operation == Operation::kDivide) return checkedQuotient(a, b);
  }
  template <Operation operation>
  static void step(Running& value, const Number& right) {
    if (value) [[likely]]
      value = operate<operation>(*value, right);
  }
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

// x op= y writes the four parts and leaves the text, as Fraction's does,
// out of line as the operators are.
template <bool always_divides>
Floor48Number<always_divides>& assignParts(Floor48Number<always_divides>& x,
                                           FloorNumber<always_divides> result) {
  x.numerator = x.lowest_numerator = result.parts.numerator;
  x.denominator = x.lowest_denominator = result.parts.denominator;
  return x;
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides>& operator+=(
    Floor48Number<always_divides>& x, const Floor48Number<always_divides>& y) {
  return assignParts(
      x, floorReduced<always_divides>(product(x.numerator, y.denominator) +
                                          product(y.numerator, x.denominator),
                                      product(x.denominator, y.denominator)));
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides>& operator-=(
    Floor48Number<always_divides>& x, const Floor48Number<always_divides>& y) {
  return assignParts(
      x, floorReduced<always_divides>(product(x.numerator, y.denominator) -
                                          product(y.numerator, x.denominator),
                                      product(x.denominator, y.denominator)));
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides>& operator*=(
    Floor48Number<always_divides>& x, const Floor48Number<always_divides>& y) {
  return assignParts(
      x, floorReduced<always_divides>(product(x.numerator, y.numerator),
                                      product(x.denominator, y.denominator)));
}
template <bool always_divides>
[[gnu::noinline]] Floor48Number<always_divides>& operator/=(
    Floor48Number<always_divides>& x, const Floor48Number<always_divides>& y) {
  return assignParts(
      x, floorReduced<always_divides>(product(x.numerator, y.denominator),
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
inline Parts boostTerms(Parts parts) {
  const Parts lowest = lowestTerms(parts);
  return lowest.denominator < 0 ? Parts{-lowest.numerator, -lowest.denominator}
                                : lowest;
}

inline bool boostFits(Operation operation, Parts x, Parts y) {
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
    return fitsIn32Bits(n1 / g1 * (n2 / g2)) &&
           fitsIn32Bits(d1 / g2 * (d2 / g1));
  }
  if (operation == Operation::kSubtract) n2 = -n2;
  const std::int64_t g = std::gcd(d1, d2);
  const std::int64_t left = n1 * (d2 / g), right = n2 * (d1 / g);
  return fitsIn32Bits(left) && fitsIn32Bits(right) &&
         fitsIn32Bits(left + right) && fitsIn32Bits(d1 / g * d2);
}

}  // namespace fractions::bench

#endif  // BENCH_CONTENDERS_H_
