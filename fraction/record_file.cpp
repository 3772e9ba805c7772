// The 9-byte record file: "lala.dat" written by save, "output.dat" read by
// load. The byte order is spelled out so that records are the same on any
// host.

#include <fstream>
#include <iostream>
#include <string_view>

#include "fraction/files.h"
#include "fraction/fraction.h"

namespace {

constexpr char kSaveFileName[] = "lala.dat";
constexpr char kLoadFileName[] = "output.dat";

constexpr char kSavedMessage[] = "\nданные сохранены";
// "загруженны" with a double н is the program's own spelling.
constexpr char kLoadedMessage[] = "\nданные загруженны";
constexpr char kSaveFailedMessage[] =
    "\nошибка: не удалось записать файл lala.dat, его прежнее содержимое не "
    "изменилось";
constexpr char kSaveNotDurableMessage[] =
    "\nошибка: файл lala.dat заменён, но его запись на диск не подтверждена: "
    "после сбоя питания там может оказаться прежнее содержимое";
constexpr char kLoadOpenFailedMessage[] =
    "\nошибка: не удалось открыть файл output.dat, данные не загружены";
constexpr char kLoadShortMessage[] =
    "\nошибка: не удалось прочитать из файла output.dat запись дроби (9 байт), "
    "данные не загружены";

void putLittleEndian(std::int32_t value, unsigned char* bytes) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int index = 0; index < 4; ++index) {
    bytes[index] = static_cast<unsigned char>(bits >> (8 * index));
  }
}

std::int32_t getLittleEndian(const unsigned char* bytes) {
  std::uint32_t bits = 0;
  for (int index = 3; index >= 0; --index) bits = (bits << 8) | bytes[index];
  return static_cast<std::int32_t>(bits);
}

}  // namespace

void Fraction::encodeRecord(unsigned char (&record)[kRecordSize]) const {
  putLittleEndian(numerator, record);
  putLittleEndian(denominator, record + 4);
  record[8] = static_cast<unsigned char>(text.c_str()[0]);
}

void Fraction::decodeRecord(const unsigned char (&record)[kRecordSize]) {
  setParts(getLittleEndian(record), getLittleEndian(record + 4));
  // The byte replaces the first character and the rest of the text stays;
  // a 0 byte ends the text right there, so the text becomes empty.
  const char first = static_cast<char>(record[8]);
  if (first == '\0') {
    text.clear();
  } else if (text.empty()) {
    text.assign(1, first);
  } else {
    text[0] = first;
  }
}

bool Fraction::save() const { return save(std::cout); }

bool Fraction::save(std::ostream& messages) const {
  unsigned char record[kRecordSize];
  encodeRecord(record);
  const fraction_files::Replaced replaced = fraction_files::replaceFile(
      kSaveFileName,
      std::string_view(reinterpret_cast<const char*>(record), kRecordSize));
  switch (replaced) {
    case fraction_files::Replaced::kDone:
      messages << kSavedMessage << std::endl;
      return true;
    case fraction_files::Replaced::kNot:
      messages << kSaveFailedMessage << std::endl;
      return false;
    case fraction_files::Replaced::kNotDurable:
      messages << kSaveNotDurableMessage << std::endl;
      return false;
  }
  return false;
}

bool Fraction::load() { return load(std::cout); }

bool Fraction::load(std::ostream& messages) {
  std::ifstream f1;
  if (!fraction_files::openForReading(f1, kLoadFileName, std::ios::binary)) {
    messages << kLoadOpenFailedMessage << std::endl;
    return false;
  }
  unsigned char record[kRecordSize];
  // A read error and a short file both end with fewer bytes.
  if (!f1.read(reinterpret_cast<char*>(record), kRecordSize)) {
    messages << kLoadShortMessage << std::endl;
    return false;
  }
  decodeRecord(record);
  messages << kLoadedMessage << std::endl;
  return true;
}
