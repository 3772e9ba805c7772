// Text output and the stream operators.

#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "fraction/fraction.h"

namespace {

// gcd(n, d) equals d exactly when d is positive and divides n, so the
// remainder answers the same question without a gcd. A negative or zero
// denominator always takes the n/d form, which also writes 0/0 as "0/0".
void writeParts(std::ostream& out, std::int32_t numerator,
                std::int32_t denominator) {
  if (denominator > 0 && fraction_detail::magnitude(numerator) %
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

using Traits = std::istream::traits_type;

// A word read, and the state bits its reading sets.
struct Word {
  std::string text;
  std::ios_base::iostate state = std::ios_base::goodbit;
};

// The characters of `buffer` up to white space of `classes`, a NUL, the
// end of input (eofbit) or `limit` characters.
Word wordFrom(std::streambuf& buffer, const std::ctype<char>& classes,
              std::streamsize limit) {
  Word word;
  for (Traits::int_type next = buffer.sgetc();
       static_cast<std::streamsize>(word.text.size()) < limit;
       next = buffer.snextc()) {
    if (Traits::eq_int_type(next, Traits::eof())) {
      word.state = std::ios_base::eofbit;
      break;
    }
    const char character = Traits::to_char_type(next);
    if (character == '\0' || classes.is(std::ctype_base::space, character)) {
      break;
    }
    word.text.push_back(character);
  }
  return word;
}

// The word that starts at `in`'s next character but for blanks, as
// operator>> documents it.
Word readWord(std::istream& in) {
  const std::streamsize limit =
      in.width() > 0 ? in.width() - 1
                     : std::numeric_limits<std::streamsize>::max();
  in.width(0);
  // The sentry skips leading blanks and fails on a stream that is not good
  // or holds nothing but blanks.
  const std::istream::sentry sentry(in);
  Word word;
  if (sentry) {
    word = wordFrom(*in.rdbuf(), std::use_facet<std::ctype<char>>(in.getloc()),
                    limit);
  }
  if (word.text.empty()) word.state |= std::ios_base::failbit;
  return word;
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
  Word word = readWord(in);
  fraction.text = std::move(word.text);
  in.setstate(word.state);
  return in;
}
