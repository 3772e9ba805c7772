// The 9-byte record file: "lala.dat" written by save, "output.dat" read by
// load. The byte order is spelled out so that records are the same on any
// host, and the text's first character is kept in Windows-1251, the code
// page of the Russian locale on Windows, where a Russian letter takes one
// byte as the record has room for.

#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "files/causes.h"
#include "files/filled_in.h"
#include "files/reading.h"
#include "files/utf8.h"
#include "files/writing.h"
#include "fraction/fraction.h"
#include "fraction/texts.h"

namespace {

constexpr char kSaveFileName[] = "lala.dat";
constexpr char kLoadFileName[] = "output.dat";
constexpr std::size_t kRecordSize = 9;

void putLittleEndian(std::int32_t value, char* bytes) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int index = 0; index < 4; ++index) {
    bytes[index] = static_cast<char>(bits >> (8 * index));
  }
}

// Windows-1251 from 80 to BF; C0 to FF are А to я, U+0410 to U+044F. 98
// is the one byte it leaves unassigned.
constexpr char32_t kWindows1251[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};
constexpr char32_t kCyrillicA = 0x0410;
constexpr unsigned char kWindows1251A = 0xC0;

// The character a record's byte stands for: 41 -> 'A', CF -> U+041F.
char32_t characterOfByte(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= kWindows1251A) return kCyrillicA + (byte - kWindows1251A);
  return kWindows1251[byte - 0x80];
}

// The byte a record keeps for the first character of `text`: 0 for an
// empty text, '?' for one Windows-1251 lacks or bytes that are no UTF-8.
char byteOfFirstCharacter(std::string_view text) {
  const fraction_utf8::Decoded first = fraction_utf8::decodeFirst(text);
  if (first.length == 0) return '\0';
  if (!first.valid) return '?';
  if (first.character < 0x80) return static_cast<char>(first.character);
  if (first.character >= kCyrillicA && first.character < kCyrillicA + 64) {
    return static_cast<char>(kWindows1251A + (first.character - kCyrillicA));
  }
  for (std::size_t index = 0; index < std::size(kWindows1251); ++index) {
    if (kWindows1251[index] == first.character &&
        first.character != fraction_utf8::kReplacement) {
      return static_cast<char>(0x80 + index);
    }
  }
  return '?';
}

std::int32_t getLittleEndian(const char* bytes) {
  std::uint32_t bits = 0;
  for (int index = 3; index >= 0; --index) {
    bits = (bits << 8) | static_cast<unsigned char>(bytes[index]);
  }
  return static_cast<std::int32_t>(bits);
}

}  // namespace

bool Fraction::save() const { return save(std::cout); }

bool Fraction::save(std::ostream& messages) const {
  char record[kRecordSize];
  putLittleEndian(numerator, record);
  putLittleEndian(denominator, record + 4);
  record[8] = byteOfFirstCharacter(text);
  const fraction_files::Replacement replacement = fraction_files::replaceFile(
      kSaveFileName, std::string_view(record, kRecordSize));
  if (replacement.outcome != fraction_files::Replaced::kDone) {
    messages << fraction_files::replacementFailure(replacement, kSaveFileName)
             << std::endl;
    return false;
  }
  messages << fraction_texts::kSaved << std::endl;
  return true;
}

bool Fraction::load() { return load(std::cout); }

bool Fraction::load(std::ostream& messages) {
  using fraction_files::filledIn;
  using fraction_files::reasonText;
  fraction_files::FileReader f1;
  if (const std::error_code cause = f1.open(kLoadFileName)) {
    messages << filledIn(fraction_texts::kLoadNotOpened, kLoadFileName,
                         reasonText(cause))
             << std::endl;
    return false;
  }
  char record[kRecordSize];
  if (const auto size = static_cast<std::streamsize>(kRecordSize);
      f1.sgetn(record, size) != size) {
    messages << (f1.error()
                     ? filledIn(fraction_texts::kLoadNotRead, kLoadFileName,
                                reasonText(f1.error()))
                     : filledIn(fraction_texts::kLoadShort, kLoadFileName))
             << std::endl;
    return false;
  }
  setParts(getLittleEndian(record), getLittleEndian(record + 4));
  // The byte's character replaces the first character and the rest of the
  // text stays; a 0 byte ends the text right there, so the text becomes
  // empty.
  const auto byte = static_cast<unsigned char>(record[8]);
  if (byte == 0) {
    text.clear();
  } else {
    std::string first;
    fraction_utf8::append(first, characterOfByte(byte));
    text.replace(0, fraction_utf8::decodeFirst(text).length, first);
  }
  messages << fraction_texts::kLoaded << std::endl;
  return true;
}
