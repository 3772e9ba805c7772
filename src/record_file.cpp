// The 9-byte record file: "lala.dat" written by save, "output.dat" read by
// load. The byte order is spelled out so that records are the same on any
// host, and the text's first character is kept in Windows-1251, where a
// Russian letter takes the one byte the record has room for.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "files/causes.h"
#include "files/file_names.h"
#include "files/filled_in.h"
#include "files/reading.h"
#include "files/utf8.h"
#include "files/windows1251.h"
#include "files/writing.h"
#include "fraction/fraction.h"
#include "src/texts.h"

namespace {

namespace files = fractions::files;
namespace texts = fractions::detail::texts;

using files::kLoadFileName;
using files::kSaveFileName;
constexpr std::size_t kRecordSize = 9;

void putLittleEndian(std::int32_t value, char* bytes) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int index = 0; index < 4; ++index) {
    bytes[index] = static_cast<char>(bits >> (8 * index));
  }
}

// The byte a record keeps for the first character of `text`: 0 for an
// empty text, '?' for one Windows-1251 lacks or bytes that are no UTF-8.
char byteOfFirstCharacter(std::string_view text) {
  const files::utf8::Decoded first = files::utf8::decodeFirst(text);
  if (first.length == 0) return '\0';
  if (!first.valid) return '?';
  return static_cast<char>(
      files::windows1251::byteOf(first.character).value_or('?'));
}

std::int32_t getLittleEndian(const char* bytes) {
  std::uint32_t bits = 0;
  for (int index = 3; index >= 0; --index) {
    bits = (bits << 8) | static_cast<unsigned char>(bytes[index]);
  }
  return static_cast<std::int32_t>(bits);
}

// A record's byte's character: 0 for none, U+FFFD for the one byte
// Windows-1251 leaves without a character.
std::string characterOfByte(unsigned char byte) {
  std::string character;
  if (byte != 0) {
    files::utf8::append(character, files::windows1251::characterOf(byte));
  }
  return character;
}

}  // namespace

Fraction::Record Fraction::toRecord() const {
  char bytes[kRecordSize];
  putLittleEndian(numerator, bytes);
  putLittleEndian(denominator, bytes + 4);
  bytes[8] = byteOfFirstCharacter(text);
  Record record;
  for (std::size_t index = 0; index < kRecordSize; ++index) {
    record[index] = static_cast<std::byte>(bytes[index]);
  }
  return record;
}

Fraction Fraction::fromRecord(const Record& record) {
  char bytes[kRecordSize];
  for (std::size_t index = 0; index < kRecordSize; ++index) {
    bytes[index] = static_cast<char>(record[index]);
  }
  Fraction fraction =
      fromParts(getLittleEndian(bytes), getLittleEndian(bytes + 4));
  fraction.text = characterOfByte(static_cast<unsigned char>(bytes[8]));
  return fraction;
}

bool Fraction::save() const { return save(std::cout); }

bool Fraction::save(std::ostream& messages) const {
  const Record record = toRecord();
  const files::Replacement replacement = files::replaceFile(
      kSaveFileName,
      std::string_view(reinterpret_cast<const char*>(record.data()),
                       record.size()));
  if (replacement.outcome != files::Replaced::kDone) {
    messages << files::replacementFailure(replacement, kSaveFileName)
             << std::endl;
    return false;
  }
  messages << texts::kSaved;
  // A file written in place stays so, and one word of it is enough for a
  // whole run of saves.
  static std::atomic<bool> told_in_place{false};
  files::Replacement told = replacement;
  if (told.in_place && told_in_place.exchange(true)) told.in_place.clear();
  messages << files::replacementNotes(told, kSaveFileName) << std::endl;
  return true;
}

bool Fraction::load() { return load(std::cout); }

bool Fraction::load(std::ostream& messages) {
  using files::filledIn;
  using files::reasonText;
  files::FileReader f1(kRecordSize);
  if (const std::error_code cause = f1.open(kLoadFileName)) {
    messages << filledIn(texts::kLoadNotOpened, kLoadFileName,
                         reasonText(cause))
             << std::endl;
    return false;
  }
  char record[kRecordSize];
  if (const auto size = static_cast<std::streamsize>(kRecordSize);
      f1.sgetn(record, size) != size) {
    messages << (f1.error() ? filledIn(texts::kLoadNotRead, kLoadFileName,
                                       reasonText(f1.error()))
                            : filledIn(texts::kLoadShort, kLoadFileName))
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
    text.replace(0, files::utf8::decodeFirst(text).length,
                 characterOfByte(byte));
  }
  messages << texts::kLoaded << std::endl;
  return true;
}
