// The 9-byte record file: "lala.dat" written by save, "output.dat" read by
// load, or a file the caller names. The byte order is spelled out so that
// records are the same on any host, and the text's first character is kept in
// Windows-1251, where a Russian letter takes the one byte the record has room
// for.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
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
#ifdef _WIN32
#include "files/wide_windows.h"
#endif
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

// A path as the file layer names files: UTF-8 on Windows, the system's
// own bytes elsewhere.
std::string nameOf(const std::filesystem::path& file) {
#ifdef _WIN32
  return files::wide::utf8Of(file.native());
#else
  return file.native();
#endif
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
  return saveAt(kSaveFileName, messages);
}

bool Fraction::save(const std::filesystem::path& file) const {
  return save(file, std::cout);
}

bool Fraction::save(const std::filesystem::path& file,
                    std::ostream& messages) const {
  return saveAt(nameOf(file), messages);
}

bool Fraction::saveAt(const std::string& name, std::ostream& messages) const {
  const Record record = toRecord();
  const files::Replacement replacement = files::replaceFile(
      name, std::string_view(reinterpret_cast<const char*>(record.data()),
                             record.size()));
  if (replacement.outcome != files::Replaced::kDone) {
    messages << files::replacementFailure(replacement, name) << std::endl;
    return false;
  }
  messages << texts::kSaved;
  // A file written in place stays so, and one word of it is enough for a
  // whole run of saves.
  static std::atomic<bool> told_in_place{false};
  files::Replacement told = replacement;
  if (told.in_place && told_in_place.exchange(true)) told.in_place.clear();
  messages << files::replacementNotes(told, name) << std::endl;
  return true;
}

bool Fraction::load() { return load(std::cout); }

bool Fraction::load(std::ostream& messages) {
  return loadAt(kLoadFileName, 0, messages);
}

bool Fraction::load(const std::filesystem::path& file, std::size_t index) {
  return load(file, index, std::cout);
}

bool Fraction::load(const std::filesystem::path& file, std::size_t index,
                    std::ostream& messages) {
  return loadAt(nameOf(file), index, messages);
}

bool Fraction::loadAt(const std::string& name, std::size_t index,
                      std::ostream& messages) {
  using files::filledIn;
  using files::reasonText;
  files::FileReader f1(kRecordSize);
  if (const std::error_code cause = f1.open(name.c_str())) {
    messages << filledIn(texts::kLoadNotOpened, name, reasonText(cause))
             << std::endl;
    return false;
  }
  char record[kRecordSize];
  const auto size = static_cast<std::streamsize>(kRecordSize);
  // The records before the one asked for are read and passed over: a
  // reader of the file's bytes in order is all the layer gives.
  bool whole = true;
  for (std::size_t skipped = 0; whole && skipped < index; ++skipped) {
    whole = f1.sgetn(record, size) == size;
  }
  if (!whole || f1.sgetn(record, size) != size) {
    messages << (f1.error() ? filledIn(texts::kLoadNotRead, name,
                                       reasonText(f1.error()))
                            : filledIn(texts::kLoadShort, name))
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
