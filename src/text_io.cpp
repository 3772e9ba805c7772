// Text output, the stream operators and parsing.

#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "fraction/fraction.h"

namespace {

// Whether n/d is written as the whole number n / d: when gcd(n, d) equals
// d, which holds exactly when d is positive and divides n, so the
// remainder answers without a gcd. A negative or zero denominator always
// takes the n/d form, which also writes 0/0 as "0/0"; and d > 0 rules out
// the one overflowing quotient, INT_MIN / -1.
bool writtenWhole(std::int32_t numerator, std::int32_t denominator) {
  return denominator > 0 && fractions::detail::magnitude(numerator) %
                                    static_cast<std::uint32_t>(denominator) ==
                                0;
}

void writeParts(std::ostream& out, std::int32_t numerator,
                std::int32_t denominator) {
  if (writtenWhole(numerator, denominator)) {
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

// An optional sign and decimal digits at the front of `text`, taken off
// it, as a 32-bit value; nothing when there are no digits or the value
// does not fit.
std::optional<std::int32_t> takeSignedPart(std::string_view& text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  std::size_t digits = 0;
  for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9';
       ++digits) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    // Stopping at once keeps a long run of digits from wrapping around.
    if (magnitude > kLimit) return std::nullopt;
  }
  if (digits == 0 || magnitude > (negative ? kLimit : kLimit - 1)) {
    return std::nullopt;
  }
  text.remove_prefix(digits);
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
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

std::string to_string(const Fraction& fraction) {
  const std::int32_t numerator = fraction.getNumerator();
  const std::int32_t denominator = fraction.getDenominator();
  if (writtenWhole(numerator, denominator)) {
    return std::to_string(numerator / denominator);
  }
  return std::to_string(numerator) + '/' + std::to_string(denominator);
}

std::optional<Fraction> Fraction::parse(std::string_view text) {
  const std::optional<std::int32_t> numerator = takeSignedPart(text);
  if (!numerator) return std::nullopt;
  std::int32_t denominator = 1;
  if (!text.empty()) {
    if (text.front() != '/') return std::nullopt;
    text.remove_prefix(1);
    const std::optional<std::int32_t> part = takeSignedPart(text);
    if (!part || !text.empty()) return std::nullopt;
    denominator = *part;
  }
  Fraction parsed;
  parsed.setParts(*numerator, denominator);
  return parsed;
}
