// Text output and the stream operators.

#include <iostream>
#include <limits>
#include <locale>
#include <sstream>

#include "fraction/fraction.h"
#include "fraction/lowest_terms.h"

namespace {

// gcd(n, d) equals d exactly when d is positive and divides n, so the
// remainder answers the same question without a gcd. A negative or zero
// denominator always takes the n/d form, which also writes 0/0 as "0/0".
void writeParts(std::ostream& out, std::int32_t numerator,
                std::int32_t denominator) {
  if (denominator > 0 && fraction_internal::magnitude(numerator) %
                                 static_cast<std::uint32_t>(denominator) ==
                             0) {
    // denominator > 0 rules out the one overflowing quotient, INT_MIN / -1.
    out << numerator / denominator;
  } else {
    out << numerator << '/' << denominator;
  }
}

// A width applies to the value as a whole, as it does for std::complex:
// the value is written with the stream's flags and locale into a string
// first, and the string is padded (which also resets the width). Without a
// width, the value goes straight to the stream.
void writeValue(std::ostream& out, std::int32_t numerator,
                std::int32_t denominator) {
  if (out.width() <= 0) {
    writeParts(out, numerator, denominator);
    return;
  }
  std::ostringstream value;
  value.flags(out.flags());
  value.imbue(out.getloc());
  writeParts(value, numerator, denominator);
  out << value.str();
}

}  // namespace

void Fraction::print() const { print(std::cout); }

void Fraction::print(std::ostream& out) const {
  writeValue(out, numerator, denominator);
  out << std::endl;
}

std::ostream& operator<<(std::ostream& out, const Fraction& fraction) {
  writeValue(out, fraction.numerator, fraction.denominator);
  return out << "  " << fraction.text << '\n';
}

std::istream& operator>>(std::istream& in, Fraction& fraction) {
  // Extracting into a local keeps the field as it was when the number does
  // not parse or does not fit (the stream would store 0 or a limit).
  std::int32_t numerator = fraction.numerator;
  std::int32_t denominator = fraction.denominator;
  std::int32_t number = 0;
  if (in >> number) numerator = number;
  if (in >> number) denominator = number;
  fraction.setParts(numerator, denominator);

  using Traits = std::istream::traits_type;
  const std::streamsize limit =
      in.width() > 0 ? in.width() - 1
                     : std::numeric_limits<std::streamsize>::max();
  std::ios_base::iostate state = std::ios_base::goodbit;
  std::streamsize taken = 0;
  fraction.text.clear();
  // The sentry skips leading blanks and fails on a stream that is not good
  // or holds nothing but blanks.
  if (const std::istream::sentry sentry(in); sentry) {
    const auto& classes = std::use_facet<std::ctype<char>>(in.getloc());
    std::streambuf& buffer = *in.rdbuf();
    for (Traits::int_type next = buffer.sgetc(); taken < limit;
         next = buffer.snextc()) {
      if (Traits::eq_int_type(next, Traits::eof())) {
        state |= std::ios_base::eofbit;
        break;
      }
      const char character = Traits::to_char_type(next);
      if (character == '\0' || classes.is(std::ctype_base::space, character)) {
        break;
      }
      fraction.text.push_back(character);
      ++taken;
    }
  }
  in.width(0);
  if (taken == 0) state |= std::ios_base::failbit;
  in.setstate(state);
  return in;
}
