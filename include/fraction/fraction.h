// Fraction: a common fraction of two 32-bit integers with a short text.
//
// A Fraction is not a mathematical rational number:
//  - It is stored as entered: 6/4 stays 6/4 and 5/-3 keeps its sign on the
//    denominator. Only the results of the arithmetic operators are reduced,
//    and reduction keeps the signs where they are (4/-6 -> 2/-3).
//  - Arithmetic wraps modulo 2^32 like unsigned integers converted back to
//    signed; no overflow is detected and nothing is undefined.
//  - Zero denominators are accepted everywhere except by the two-integer
//    constructor, which reports them. 1/0 is a value like any other.
//  - 0/0 (which 0 / (0/5) or a sum of two x/0 gives; 3/4 / (0/5) is 1/0)
//    reduces to itself and is written as "0/0".
//  - Compared by value, x/0 is an infinity with the numerator's sign and
//    0/0 is unordered, as NaN is: 0/0 == 0/0 is false.
//  - The text belongs to the fraction but not to its value: results of the
//    arithmetic carry an empty text, and the record file keeps only its
//    first character.
//
// Nothing here throws (except std::bad_alloc when memory runs out) and
// failures travel as stream states and bool results.
//
// Example:
//
//   Fraction half(1, 2), third(1, 3);
//   half.setText("half");
//   std::cout << half;                 // "1/2  half\n"
//   (half + third).print();            // "5/6\n"
//   Fraction quotient = half / third;  // 3/2, with an empty text
//   ++quotient;                        // 5/2: numerator += denominator
//   bool less = half < third;          // false: 1/2 > 1/3
//   Fraction sum = 1 + half;           // 3/2: an int stands for n/1
//   auto parsed = Fraction::parse("-6/4");  // -6/4, kept as written
//   half.save();  // lala.dat: 01 00 00 00 02 00 00 00 68, and
//                 // "\nданные сохранены\n" to std::cout

#ifndef FRACTION_FRACTION_H_
#define FRACTION_FRACTION_H_

// An older standard stops here, at one error that says what is needed,
// rather than at many about what it lacks.
#if __cplusplus < 202002L && (!defined(_MSVC_LANG) || _MSVC_LANG < 202002L)
#error "fraction/fraction.h needs C++20 or later (-std=c++20)"
#else

#include <array>
#include <climits>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "fraction/detail/gcd.h"
#include "fraction/export.h"

namespace fractions::detail {

// The library's own functions outside the class read the kept lowest terms
// through it (src/signed_terms.h).
struct SignedTermsOf;

// The character types, which are not numbers, though they convert as if.
template <typename T>
concept Character = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
    std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t>;

// The integer types a Fraction refuses as operands: bool and the character
// types, and every type with a value an int cannot hold, which would wrap
// silently. signed char and unsigned char are taken, as the std::int8_t
// and std::uint8_t that they are.
template <typename T>
concept RefusedInteger = std::is_integral_v<T> &&
    (std::is_same_v<T, bool> || Character<T> ||
     !std::in_range<int>(std::numeric_limits<T>::min()) ||
     !std::in_range<int>(std::numeric_limits<T>::max()));

}  // namespace fractions::detail

class Fraction {
 public:
  // 1/1 with an empty text.
  FRACTION_LOCAL Fraction() = default;
  // Stored as given: Fraction(6, 4) is 6/4. A zero denominator writes an
  // error line to std::cout and leaves the denominator at 1: (3, 0) -> 3/1.
  FRACTION_API Fraction(int numerator, int denominator);
  // The same, stored as given, but any denominator is taken and nothing
  // is written: fromParts(6, 4) -> 6/4, fromParts(3, 0) -> 3/0 (an
  // infinity), fromParts(0, 0) -> 0/0.
  FRACTION_API static Fraction fromParts(int numerator,
                                         int denominator) noexcept;
  // n/1, so that an int stands for a Fraction wherever one is taken:
  // Fraction(5) -> 5/1, and half + 1, half * 2 and half < 1 all take it.
  // cppcheck-suppress noExplicitConstructor
  FRACTION_LOCAL Fraction(int value)  // NOLINT(google-explicit-constructor)
      : numerator(value), lowest_numerator(value) {}
  // No floating-point value converts, silently or not: half < 0.75 would
  // otherwise be half < 0. Fraction(0.75) does not compile.
  Fraction(double) = delete;
  // Nor does an integer that is not a number or may not fit an int, on
  // either side of an operator: half * v.size() would wrap a size of 2^32
  // to 0, and half + true would be 3/2. Each stops the build at a message
  // that says to convert explicitly. short, unsigned short, signed char
  // and unsigned char promote to int, as in any arithmetic.
  template <fractions::detail::RefusedInteger T>
  // cppcheck-suppress noExplicitConstructor
  Fraction(T) {  // NOLINT(google-explicit-constructor)
    static_assert(!std::is_same_v<T, bool>,
                  "Fraction: a bool is not a number here; convert it "
                  "explicitly, as static_cast<int>(flag)");
    static_assert(!fractions::detail::Character<T>,
                  "Fraction: a character is not a number here; convert it "
                  "explicitly, as static_cast<int>(c)");
    static_assert(std::is_same_v<T, bool> || fractions::detail::Character<T>,
                  "Fraction: this integer type has values an int cannot "
                  "hold, which would wrap silently; convert it explicitly, "
                  "as static_cast<int>(value)");
  }
  // Copies and assignments copy the text too: no two fractions share one.
  FRACTION_LOCAL Fraction(const Fraction&) = default;
  FRACTION_LOCAL Fraction(Fraction&&) noexcept = default;
  FRACTION_LOCAL Fraction& operator=(const Fraction&) = default;
  FRACTION_LOCAL Fraction& operator=(Fraction&&) noexcept = default;
  FRACTION_LOCAL ~Fraction() = default;

  FRACTION_LOCAL int getNumerator() const { return numerator; }
  FRACTION_LOCAL int getDenominator() const { return denominator; }
  // The value's lowest terms with the sign on the numerator, the one form
  // that equal values share: 6/-4 -> {-3, 2}, 0/-5 -> {0, 1}, -5/0 ->
  // {-1, 0}, 0/0 -> {0, 0}. A part that would be 2147483648 wraps:
  // -2147483648/-1 -> {-2147483648, 1}, 1/-2147483648 -> {-1,
  // -2147483648}.
  FRACTION_LOCAL std::pair<int, int> canonical() const noexcept {
    const SignedTerms terms = signedTerms();
    return {static_cast<int>(static_cast<std::uint32_t>(terms.numerator)),
            static_cast<int>(terms.denominator)};
  }

  // The text as a NUL-terminated string; it never holds a NUL itself.
  FRACTION_LOCAL const char* getText() const { return text.c_str(); }
  // Copies `new_text` up to its terminating NUL; a null pointer is an
  // empty text. The value is untouched.
  FRACTION_API void setText(const char* new_text);
  // Copies `new_text` up to its first NUL, if it holds one:
  // std::string("ab\0cd", 5) -> "ab". A std::string is taken as it is.
  FRACTION_API void setText(std::string_view new_text);
  // Bytes before the terminator: "héllo" in UTF-8 -> 6. A text longer than
  // INT_MAX bytes gives INT_MAX; std::strlen(getText()) is its length then.
  FRACTION_LOCAL int textLength() const {
    return text.size() > static_cast<std::size_t>(INT_MAX)
               ? INT_MAX
               : static_cast<int>(text.size());
  }

  // Divides both parts by their gcd, signs kept in place: 4/-6 -> 2/-3,
  // 0/5 -> 0/1, 5/0 -> 1/0, -2147483648/2 -> -1073741824/1, 0/0 stays 0/0.
  FRACTION_API void reduce();

  // Each result is the schoolbook formula on the stored parts (a/b + c/d =
  // (ad + bc)/bd, and so on), reduced, with an empty text; the operands are
  // left alone. 1/2 + 1/3 -> 5/6.
  FRACTION_API Fraction operator+(const Fraction& other) const;
  // The same as operator+.
  FRACTION_API Fraction plus(const Fraction& other) const;
  // 1/3 - 1/2 -> -1/6.
  FRACTION_API Fraction operator-(const Fraction& other) const;
  // 1/2 * 2/3 -> 2/6 -> 1/3.
  FRACTION_API Fraction operator*(const Fraction& other) const;
  // Cross products, so the divisor's sign lands on the denominator:
  // (1/2) / (-1/3) -> 3/-2, and (3/4) / (0/5) -> 15/0 -> 1/0.
  FRACTION_API Fraction operator/(const Fraction& other) const;
  // An int on the left, as Fraction(int) gives one on the right:
  // 1 + 1/2 -> 3/2, 1 - 1/2 -> 1/2, 2 * 1/4 -> 1/2, 1 / -2/3 -> 3/-2.
  friend FRACTION_LOCAL Fraction operator+(int a, const Fraction& b) {
    return Fraction(a) + b;
  }
  friend FRACTION_LOCAL Fraction operator-(int a, const Fraction& b) {
    return Fraction(a) - b;
  }
  friend FRACTION_LOCAL Fraction operator*(int a, const Fraction& b) {
    return Fraction(a) * b;
  }
  friend FRACTION_LOCAL Fraction operator/(int a, const Fraction& b) {
    return Fraction(a) / b;
  }
  // Nor does a floating-point value on the left: 0.5 + half would
  // otherwise be 0 + half.
  friend Fraction operator+(double, const Fraction&) = delete;
  friend Fraction operator-(double, const Fraction&) = delete;
  friend Fraction operator*(double, const Fraction&) = delete;
  friend Fraction operator/(double, const Fraction&) = delete;
  // Nor a refused integer on the left: each stops at the constructor's
  // message.
  template <fractions::detail::RefusedInteger T>
  friend Fraction operator+(T a, const Fraction& b) {
    return Fraction(a) + b;
  }
  template <fractions::detail::RefusedInteger T>
  friend Fraction operator-(T a, const Fraction& b) {
    return Fraction(a) - b;
  }
  template <fractions::detail::RefusedInteger T>
  friend Fraction operator*(T a, const Fraction& b) {
    return Fraction(a) * b;
  }
  template <fractions::detail::RefusedInteger T>
  friend Fraction operator/(T a, const Fraction& b) {
    return Fraction(a) / b;
  }

  // x op= y stores the parts of x op y and keeps x's text, as ++ does:
  // 1/2 "half" += 1/3 -> 5/6 "half"; 3/4 *= 2 -> 3/2; 1/2 /= 0 -> 1/0.
  FRACTION_API Fraction& operator+=(const Fraction& other);
  FRACTION_API Fraction& operator-=(const Fraction& other);
  FRACTION_API Fraction& operator*=(const Fraction& other);
  FRACTION_API Fraction& operator/=(const Fraction& other);

  // The numerator negated, the denominator's sign and the text kept:
  // -(1/-2) -> -1/-2. It wraps as the arithmetic does, so
  // -(-2147483648/1) is itself.
  FRACTION_API Fraction operator-() const;
  // A copy, text and all.
  FRACTION_LOCAL Fraction operator+() const { return *this; }
  // abs(f), found by argument-dependent lookup: both parts' magnitudes,
  // the text kept. abs(-3/-4) -> 3/4, abs(6/-4) -> 6/4; -2147483648 wraps
  // to itself.
  friend Fraction abs(const Fraction& fraction);

  // Adds 1 as numerator += denominator, not reduced, text kept:
  // 2/4 -> 6/4. Returns a copy of the new value.
  FRACTION_API Fraction operator++();
  // The same increment; returns a copy of the value before it.
  FRACTION_API Fraction operator++(int);
  // Subtracts 1 as numerator -= denominator, not reduced, text kept:
  // 6/4 -> 2/4. Returns a copy of the new value.
  FRACTION_API Fraction operator--();
  // The same decrement; returns a copy of the value before it.
  FRACTION_API Fraction operator--(int);

  // By value, exactly for any parts, the text taking no part: 6/4 == 3/2,
  // -1/2 == 1/-2, 2147483647/2147483646 < 2147483646/2147483645,
  // -2147483648/-1 > 2147483647/1. x/0 is an infinity with the numerator's
  // sign, above (or below) every finite value: 1/0 == 5/0, -1/0 < -9/1.
  // 0/0 is unordered, as NaN is: 0/0 == 0/0 is false, 0/0 < 1 and 0/0 >= 1
  // are both false, and 0/0 <=> x is std::partial_ordering::unordered.
  friend FRACTION_LOCAL bool operator==(const Fraction& a,
                                        const Fraction& b) noexcept {
    return sameValue(a, b);
  }
  friend FRACTION_LOCAL std::partial_ordering operator<=>(
      const Fraction& a, const Fraction& b) noexcept {
    return orderOf(a, b);
  }
  // The same answers as <=> gives, each written out: a comparison then
  // costs no more than its own test.
  friend FRACTION_LOCAL bool operator<(const Fraction& a,
                                       const Fraction& b) noexcept {
    return isLess(a, b);
  }
  friend FRACTION_LOCAL bool operator>(const Fraction& a,
                                       const Fraction& b) noexcept {
    return isLess(b, a);
  }
  friend FRACTION_LOCAL bool operator<=(const Fraction& a,
                                        const Fraction& b) noexcept {
    return isLessOrEqual(a, b);
  }
  friend FRACTION_LOCAL bool operator>=(const Fraction& a,
                                        const Fraction& b) noexcept {
    return isLessOrEqual(b, a);
  }

  // n/d rounded once to the nearest double: 1/-4 -> -0.25, 0/-5 -> 0.0,
  // 1/0 -> +infinity, -1/0 -> -infinity, 0/0 -> NaN.
  FRACTION_API explicit operator double() const noexcept;
  // The double's exact value, in lowest terms with the sign on the
  // numerator, where both parts fit 32 bits, and nothing otherwise; the
  // infinities are 1/0 and -1/0, NaN is 0/0, and -0.0 is 0/1:
  // fromDouble(0.75) -> 3/4, fromDouble(-0.375) -> -3/8, fromDouble(1e9)
  // -> 1000000000/1, fromDouble(0.1) -> nothing (its value is
  // 3602879701896397/36028797018963968), fromDouble(2147483648.0) ->
  // nothing.
  FRACTION_API static std::optional<Fraction> fromDouble(double value);

  // A fraction from text: an optional sign and digits, then optionally
  // "/", an optional sign and digits, nothing else (no blanks). Each part
  // must fit 32 bits; both are stored as written, with an empty text, and
  // a zero denominator is taken: "-6/+4" -> -6/4, "5" -> 5/1, "3/0" -> 3/0.
  // Anything else gives std::nullopt: "", "3/", "/4", "3 /4", "3/4x",
  // "2147483648".
  FRACTION_API static std::optional<Fraction> parse(std::string_view text);

  // The value on a line of its own, then a flush, to std::cout or `out`.
  // A positive denominator that divides the numerator gives a whole number
  // (4/2 -> "2"); any other denominator gives "n/d" (6/-3 -> "6/-3",
  // 1/0 -> "1/0"). The stream's width, fill and adjustment apply to the
  // value as a whole: setw(5) and 3/4 -> "  3/4".
  FRACTION_API void print() const;
  FRACTION_API void print(std::ostream& out) const;

  // A record is 9 bytes: numerator and denominator as 32-bit two's
  // complement, little-endian, then the text's first character as one
  // Windows-1251 byte (0 when the text is empty, '?' for a character the
  // code page lacks and for bytes that are not UTF-8).
  // 3/4 "xyz" -> 03 00 00 00 04 00 00 00 78; 3/4 "Привет" -> ... CF.
  //
  // The bytes 00-7F are ASCII, C0-FF are А-Я and а-я, and 80-BF are
  //   80 Ђ Ѓ ‚ ѓ „ … † ‡   88 € ‰ Љ ‹ Њ Ќ Ћ Џ
  //   90 ђ ‘ ’ “ ” • – —   98 (none) ™ љ › њ ќ ћ џ
  //   A0 no-break space Ў ў Ј ¤ Ґ ¦ §   A8 Ё © Є « ¬ soft hyphen ® Ї
  //   B0 ° ± І і ґ µ ¶ ·   B8 ё № є » ј Ѕ ѕ ї
  //
  // Replaces "lala.dat" with this fraction's record and writes
  // "\nданные сохранены\n" to std::cout or `messages`. A failed save leaves
  // the old file whole, writes an error line with its cause and returns
  // false. A "lala.dat" the user may not write is not replaced: on Linux
  // that is one its mode keeps from the user, which root may still write
  // and so replaces; on Windows, one with the read-only attribute.
  FRACTION_API bool save() const;
  FRACTION_API bool save(std::ostream& messages) const;
  // Takes the first record of "output.dat": numerator, denominator, and
  // the byte's character, which replaces the text's first character (0
  // empties the text, 98 gives U+FFFD): 05 00 00 00 F9 FF FF FF 41 into 1/1
  // "xyz" -> 5/-7 "Ayz", and ... CF into "xyz" -> "Пyz". Writes
  // "\nданные загруженны\n" to std::cout or `messages`. A missing, unreadable
  // or short file, or one that is not a regular file, leaves the fraction
  // as it was, writes an error line with its cause and returns false.
  FRACTION_API bool load();
  FRACTION_API bool load(std::ostream& messages);
  // The same at any path, `file` in place of "lala.dat" and "output.dat",
  // with the same safe replacement, messages and results; the messages
  // name `file` as given. load takes the record at `index`, 0 the first,
  // and a file with no record there is short: save("records/half.dat"),
  // load("records/half.dat", 2), the third record. A name with Cyrillic
  // letters is taken on Windows whatever its code page.
  FRACTION_API bool save(const std::filesystem::path& file) const;
  FRACTION_API bool save(const std::filesystem::path& file,
                         std::ostream& messages) const;
  FRACTION_API bool load(const std::filesystem::path& file,
                         std::size_t index = 0);
  FRACTION_API bool load(const std::filesystem::path& file, std::size_t index,
                         std::ostream& messages);
  // A record as a value, for records kept elsewhere than in the two files:
  // the 9 bytes save would write, and a fraction of a record's parts with
  // its byte's character as the whole text (0 gives an empty text, 98
  // U+FFFD). 3/4 "xyz" -> {03 00 00 00 04 00 00 00 78};
  // {05 00 00 00 F9 FF FF FF CF} -> 5/-7 "П". A record's parts are taken
  // as they are: {.. 00 00 00 00 ..} gives x/0 without a word.
  using Record = std::array<std::byte, 9>;
  FRACTION_API Record toRecord() const;
  FRACTION_API static Fraction fromRecord(const Record& record);

  friend std::ostream& operator<<(std::ostream& out, const Fraction& fraction);
  friend std::istream& operator>>(std::istream& in, Fraction& fraction);
  friend struct std::hash<Fraction>;
  friend struct fractions::detail::SignedTermsOf;
  friend std::optional<Fraction> checkedSum(const Fraction& a,
                                            const Fraction& b);
  friend std::optional<Fraction> checkedDifference(const Fraction& a,
                                                   const Fraction& b);
  friend std::optional<Fraction> checkedProduct(const Fraction& a,
                                                const Fraction& b);
  friend std::optional<Fraction> checkedQuotient(const Fraction& a,
                                                 const Fraction& b);

 private:
  // save and load with the file's name in UTF-8 (Windows) or as the
  // system's bytes.
  bool saveAt(const std::string& name, std::ostream& messages) const;
  bool loadAt(const std::string& name, std::size_t index,
              std::ostream& messages);
  // Stores the parts with their lowest terms.
  void setParts(std::int32_t new_numerator, std::int32_t new_denominator);
  // `kOperation` of x and y, given their parts and lowest terms: the parts
  // of the result, in lowest terms. The one body of every binary operator
  // and compound assignment.
  template <auto kOperation>
  static auto resultParts(const Fraction& x, const Fraction& y);
  // That result as this fraction's parts, the text untouched; x and y may
  // be this fraction.
  template <auto kOperation>
  void storeResult(const Fraction& x, const Fraction& y);
  // That result as a new fraction with an empty text.
  template <auto kOperation>
  static Fraction resultOf(const Fraction& x, const Fraction& y);
  // The result of a checked kOperation, or nothing where it does not fit.
  template <auto kOperation>
  static std::optional<Fraction> checkedResultOf(const Fraction& x,
                                                 const Fraction& y);
  // numerator += direction * denominator, for ++ (1) and -- (-1).
  void step(int direction);
  // The bodies of the comparisons, inline for their speed.
  FRACTION_LOCAL static bool sameValue(const Fraction& a,
                                       const Fraction& b) noexcept;
  FRACTION_LOCAL static std::partial_ordering orderOf(
      const Fraction& a, const Fraction& b) noexcept;
  FRACTION_LOCAL static bool isLess(const Fraction& a,
                                    const Fraction& b) noexcept;
  FRACTION_LOCAL static bool isLessOrEqual(const Fraction& a,
                                           const Fraction& b) noexcept;
  // Whether a or b has a denominator of 0, which only orderOf takes.
  FRACTION_LOCAL static bool eitherIsInfiniteOrNaN(const Fraction& a,
                                                   const Fraction& b) noexcept;
  // A number with the sign of a - b, when at most one of them is infinite
  // and neither is 0/0.
  FRACTION_LOCAL static std::int64_t signOfDifference(
      const Fraction& a, const Fraction& b) noexcept;
  // The lowest terms with the denominator's sign moved onto the numerator,
  // in 64 bits, where 2147483648 fits: the one form that equal values
  // share. -3/-2 -> 3/2, 0/-1 -> 0/1, -2147483648/-1 -> 2147483648/1.
  struct SignedTerms {
    std::int64_t numerator;
    std::uint32_t denominator;
  };
  FRACTION_LOCAL SignedTerms signedTerms() const noexcept;
  // Whether the invariant below holds.
  bool keepsLowestTerms() const;

  std::int32_t numerator = 1;
  std::int32_t denominator = 1;
  // Invariant: the parts above over their gcd, signs kept (what reduce
  // gives; 0/0 stays 0/0). Every writer of the parts keeps it, so neither
  // reduce nor the sum of two fractions needs to divide them down first.
  std::int32_t lowest_numerator = 1;
  std::int32_t lowest_denominator = 1;
  std::string text;
};

// The greatest common divisor of |a| and |b|, never negative except in one
// case: gcd(0, 0) is 0, gcd(x, 0) is |x|, gcd(-12, 18) is 6. The one answer
// a 32-bit int cannot hold, 2147483648 (from -2147483648 with 0 or with
// itself), wraps to -2147483648 like the type's arithmetic.
FRACTION_LOCAL constexpr std::int32_t gcd(std::int32_t a,
                                          std::int32_t b) noexcept {
  return static_cast<std::int32_t>(fractions::detail::binaryGcd(
      fractions::detail::magnitude(a), fractions::detail::magnitude(b)));
}

// a - b, the same as a.operator-(b): subtract(1/3, 1/2) -> -1/6.
FRACTION_API Fraction subtract(const Fraction& a, const Fraction& b);

FRACTION_API Fraction abs(const Fraction& fraction);

// The exact result of a + b, a - b, a * b or a / b, or nothing where its
// lowest terms do not fit 32-bit parts; where they do, the same parts as
// the operator's, or the operator's had it not wrapped:
// checkedSum(2147483647/1, 1/1) -> nothing, where + gives
// -2147483648/1; checkedProduct(65536/65536, 65536/65536) -> 1/1, where *
// wraps 2^32 to 0/0; checkedQuotient(1/2, 0/1) -> 1/0, as / gives.
FRACTION_API std::optional<Fraction> checkedSum(const Fraction& a,
                                                const Fraction& b);
FRACTION_API std::optional<Fraction> checkedDifference(const Fraction& a,
                                                       const Fraction& b);
FRACTION_API std::optional<Fraction> checkedProduct(const Fraction& a,
                                                    const Fraction& b);
FRACTION_API std::optional<Fraction> checkedQuotient(const Fraction& a,
                                                     const Fraction& b);

// The closest fraction to `value` with a denominator from 1 to
// max_denominator, in lowest terms with the sign on the numerator, as
// CPython's Fraction(value).limit_denominator(max_denominator) finds it
// (of two equally close, the one at the end of the continued fraction's
// last full step); nothing for a max_denominator below 1 or where the
// numerator does not fit 32 bits. x/0 and 0/0, and a double's infinities
// and NaN, come back as 1/0, -1/0 and 0/0.
// limitDenominator(3.141592653589793, 1000) -> 355/113,
// limitDenominator(0.1, 10) -> 1/10, limitDenominator(6/-4, 5) -> -3/2,
// limitDenominator(3/2, 1) -> 1/1, limitDenominator(-3/2, 1) -> -2/1,
// limitDenominator(1e-10, 1000) -> 0/1.
FRACTION_API std::optional<Fraction> limitDenominator(const Fraction& value,
                                                      int max_denominator);
FRACTION_API std::optional<Fraction> limitDenominator(double value,
                                                      int max_denominator);

// The integer at or below the value, at or above it, toward 0, and the
// nearest, half to even (as CPython's round), each as n/1 with an empty
// text; x/0 and 0/0 stay, in lowest terms, as std::floor leaves infinities
// and NaN. Found by argument-dependent lookup. floor(-7/2) -> -4/1,
// ceil(-7/2) -> -3/1, trunc(-7/2) -> -3/1, round(5/2) -> 2/1,
// round(7/-2) -> -4/1, floor(6/0) -> 1/0. Only -2147483648/-1 rounds to a
// value a part cannot hold, 2147483648, which wraps to -2147483648/1.
FRACTION_API Fraction floor(const Fraction& value);
FRACTION_API Fraction ceil(const Fraction& value);
FRACTION_API Fraction trunc(const Fraction& value);
FRACTION_API Fraction round(const Fraction& value);

// The value's lowest terms raised to `exponent`, each part modulo 2^32 as
// the products wrap, signs where the products put them; a negative
// exponent raises the parts swapped, as 1 / x does. Found by
// argument-dependent lookup. pow(-2/3, 3) -> -8/27, pow(6/-4, 2) -> 9/4,
// pow(2/3, -2) -> 9/4, pow(0/1, -1) -> 1/0, pow(x, 0) -> 1/1 for every
// x, pow(2/1, 32) -> 0/1 (2^32 wraps to 0).
FRACTION_API Fraction pow(const Fraction& base, int exponent);

// The value as print writes it in the classic locale, without the line
// end: 6/4 -> "6/4", 4/2 -> "2", 6/-3 -> "6/-3", 0/0 -> "0/0". Found by
// argument-dependent lookup, so `using std::to_string; to_string(x);`
// takes it for a Fraction and std::to_string for a number.
FRACTION_API std::string to_string(const Fraction& fraction);

// The value as print writes it, two blanks, the text and "\n" without a
// flush: 3/4 "half" -> "3/4  half\n".
FRACTION_API std::ostream& operator<<(std::ostream& out,
                                      const Fraction& fraction);

// Reads a numerator, a denominator and one word of text ("5 7 word rest"
// -> 5/7 "word", the stream left before " rest"). A number that fails to
// parse leaves its field as it was and sets failbit; the word ends at white
// space of the stream's locale, a NUL or the end of input, takes at most
// width() - 1 characters when width() is positive, and resets width() to 0.
// No word (failed stream, only blanks left) empties the text and sets
// failbit; a word ended by the end of input sets eofbit alone.
FRACTION_API std::istream& operator>>(std::istream& in, Fraction& fraction);

// Equal values hash equal (6/4, 3/2 and -3/-2, or 1/0 and 5/0), and the
// text takes no part, so a Fraction can be the key of an unordered
// container.
template <>
struct std::hash<Fraction> {
  FRACTION_LOCAL std::size_t operator()(
      const Fraction& fraction) const noexcept {
    const Fraction::SignedTerms terms = fraction.signedTerms();
    // The two parts mixed by multiplying with odd constants, so that
    // values close together spread over the buckets.
    const std::uint64_t key =
        static_cast<std::uint64_t>(terms.numerator) * 0x9E3779B97F4A7C15u +
        terms.denominator * 0xC2B2AE3D27D4EB4Fu;
    // std::hash of the 64 bits folds them into a std::size_t of any
    // width without a cast that is useless where the two are one type.
    return std::hash<std::uint64_t>{}(key ^ (key >> 32));
  }
};

// ---- inline bodies ----

inline bool Fraction::sameValue(const Fraction& a, const Fraction& b) noexcept {
  // Lowest terms are unique but for where the signs sit, so equal values
  // have the same terms, or terms with both signs turned (3/-2 and -3/2,
  // 0/1 and 0/-1), and no product is needed. Most pairs compared differ
  // in their numerators both ways, which two tests tell, each nearly
  // always false, so the branch predictor takes them for free and the
  // denominators are not even read. Turned in 64 bits, where -2147483648
  // has a negation: -2147483648/1 and -2147483648/-1 differ. 0/0 equals
  // nothing, and two infinities are equal only as they are: 1/0 and -1/0
  // have opposite signs.
  const std::int64_t n1 = a.lowest_numerator, n2 = b.lowest_numerator;
  if (n1 == n2) {
    const std::int64_t d1 = a.lowest_denominator, d2 = b.lowest_denominator;
    // Of two zeros, 0/1 and 0/-1 are equal too.
    return d1 == d2 ? n1 != 0 || d1 != 0 : n1 == 0 && d1 == -d2;
  }
  if (n1 == -n2) {
    const std::int64_t d1 = a.lowest_denominator, d2 = b.lowest_denominator;
    return d1 == -d2 && d1 != 0;
  }
  return false;
}

inline bool Fraction::eitherIsInfiniteOrNaN(const Fraction& a,
                                            const Fraction& b) noexcept {
  return a.lowest_denominator == 0 || b.lowest_denominator == 0;
}

inline std::int64_t Fraction::signOfDifference(const Fraction& a,
                                               const Fraction& b) noexcept {
  const std::int64_t n1 = a.lowest_numerator, d1 = a.lowest_denominator;
  const std::int64_t n2 = b.lowest_numerator, d2 = b.lowest_denominator;
  // n1/d1 - n2/d2 has the sign of (n1 d2 - n2 d1) d1 d2, and with one
  // denominator 0, that of the infinity. Each product lies from
  // 2^31 - 2^62 to 2^62, so their difference and its negation stay within
  // 2^63 - 2^31 of 0, inside 64 bits.
  const std::int64_t cross = n1 * d2 - n2 * d1;
  // The sign turned by a mask, not a branch: the denominators' signs come
  // at random where the values do.
  const std::int64_t turn = (d1 ^ d2) < 0 ? -1 : 0;
  return (cross ^ turn) - turn;
}

inline std::partial_ordering Fraction::orderOf(const Fraction& a,
                                               const Fraction& b) noexcept {
  if (eitherIsInfiniteOrNaN(a, b)) [[unlikely]] {
    const std::int32_t n1 = a.lowest_numerator, d1 = a.lowest_denominator;
    const std::int32_t n2 = b.lowest_numerator, d2 = b.lowest_denominator;
    if ((n1 == 0 && d1 == 0) || (n2 == 0 && d2 == 0)) {
      return std::partial_ordering::unordered;
    }
    // Two infinities, 1/0 or -1/0 in lowest terms, go by their signs; an
    // infinity and a finite value go the general way.
    if (d1 == d2) return n1 <=> n2;
  }
  return signOfDifference(a, b) <=> 0;
}

inline bool Fraction::isLess(const Fraction& a, const Fraction& b) noexcept {
  if (eitherIsInfiniteOrNaN(a, b)) [[unlikely]] {
    return std::is_lt(orderOf(a, b));
  }
  return signOfDifference(a, b) < 0;
}

inline bool Fraction::isLessOrEqual(const Fraction& a,
                                    const Fraction& b) noexcept {
  if (eitherIsInfiniteOrNaN(a, b)) [[unlikely]] {
    return std::is_lteq(orderOf(a, b));
  }
  return signOfDifference(a, b) <= 0;
}

inline Fraction::SignedTerms Fraction::signedTerms() const noexcept {
  const std::int64_t sign = lowest_denominator < 0 ? -1 : 0;
  return {(lowest_numerator ^ sign) - sign,
          fractions::detail::magnitude(lowest_denominator)};
}

#endif  // C++20
#endif  // FRACTION_FRACTION_H_
