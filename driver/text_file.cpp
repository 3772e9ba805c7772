// The byte-order marks of input.txt and the conversion of UTF-16.

#include "driver/text_file.h"

#include <initializer_list>
#include <utility>

#include "files/utf8.h"

namespace fractions::driver {

namespace {

using Traits = std::streambuf::traits_type;

// Converted text is handed on in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 16;

Traits::int_type byte(unsigned char value) {
  return Traits::to_int_type(static_cast<char>(value));
}

bool isHighSurrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::error_code TextFile::open(const char* path) {
  if (const std::error_code cause = file_.open(path)) return cause;
  const Traits::int_type first = file_.sgetc();
  if (first == byte(0xEF)) {
    marked_ = takeRestOfMark({0xBB, 0xBF});
  } else if (first == byte(0xFF)) {
    marked_ = takeRestOfMark({0xFE});
    if (marked_) utf16_.emplace(file_, false);
  } else if (first == byte(0xFE)) {
    marked_ = takeRestOfMark({0xFF});
    if (marked_) utf16_.emplace(file_, true);
  }
  return {};
}

// The first byte of each mark starts no number, so a file that starts
// with it and goes on otherwise is one whose numbers cannot be read.
bool TextFile::takeRestOfMark(std::initializer_list<unsigned char> rest) {
  file_.sbumpc();
  for (const unsigned char expected : rest) {
    if (file_.sgetc() != byte(expected)) {
      mark_cut_short_ = true;
      return false;
    }
    file_.sbumpc();
  }
  return true;
}

files::ReadingBuffer& TextFile::text() {
  if (utf16_) return *utf16_;
  return file_;
}

TextFile::Utf16Reader::Utf16Reader(files::FileReader& bytes, bool big_endian)
    : bytes_(bytes), big_endian_(big_endian) {
  converted_.reserve(kPieceSize + files::utf8::kLongestCharacter);
}

long TextFile::Utf16Reader::nextUnit() {
  if (held_ != kNone) return std::exchange(held_, kNone);
  const Traits::int_type first = bytes_.sbumpc();
  if (Traits::eq_int_type(first, Traits::eof())) return kEnd;
  const Traits::int_type second = bytes_.sbumpc();
  // Half a unit is no character: 0x10000 is beyond every unit.
  if (Traits::eq_int_type(second, Traits::eof())) return 0x10000;
  const long one = static_cast<unsigned char>(Traits::to_char_type(first));
  const long other = static_cast<unsigned char>(Traits::to_char_type(second));
  return big_endian_ ? (one << 8) | other : (other << 8) | one;
}

TextFile::Utf16Reader::int_type TextFile::Utf16Reader::underflow() {
  converted_.clear();
  while (converted_.size() < kPieceSize) {
    const long unit = nextUnit();
    if (unit == kEnd) break;
    auto character = static_cast<char32_t>(unit);
    if (isHighSurrogate(unit)) {
      const long low = nextUnit();
      if (isLowSurrogate(low)) {
        character = static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) +
                                          (low - 0xDC00));
      } else {
        // The unit after a lone high surrogate is a character of its own.
        character = files::utf8::kReplacement;
        held_ = low;
      }
    } else if (unit > 0xFFFF) {
      character = files::utf8::kReplacement;
    }
    // A lone low surrogate becomes U+FFFD there.
    files::utf8::append(converted_, character);
  }
  if (converted_.empty()) return Traits::eof();
  setg(converted_.data(), converted_.data(),
       converted_.data() + converted_.size());
  return Traits::to_int_type(converted_[0]);
}

}  // namespace fractions::driver
