// The 9-byte record file: "lala.dat" written by save, "output.dat" read by
// load. The byte order is spelled out so that records are the same on any
// host.

#include <cstdint>
#include <iostream>
#include <string_view>

#include "fraction/files.h"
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
  record[8] = text.c_str()[0];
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
  fraction_files::FileReader f1;
  if (const int error = f1.open(kLoadFileName); error != 0) {
    messages << filledIn(fraction_texts::kLoadNotOpened,
                         {kLoadFileName, fraction_files::reasonText(error)})
             << std::endl;
    return false;
  }
  char record[kRecordSize];
  if (const auto size = static_cast<std::streamsize>(kRecordSize);
      f1.sgetn(record, size) != size) {
    messages << (f1.error() != 0
                     ? filledIn(fraction_texts::kLoadNotRead,
                                {kLoadFileName,
                                 fraction_files::reasonText(f1.error())})
                     : filledIn(fraction_texts::kLoadShort, {kLoadFileName}))
             << std::endl;
    return false;
  }
  setParts(getLittleEndian(record), getLittleEndian(record + 4));
  // The byte replaces the first character and the rest of the text stays;
  // a 0 byte ends the text right there, so the text becomes empty.
  const char first = record[8];
  if (first == '\0') {
    text.clear();
  } else if (text.empty()) {
    text.assign(1, first);
  } else {
    text[0] = first;
  }
  messages << fraction_texts::kLoaded << std::endl;
  return true;
}
