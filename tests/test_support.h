// What the tests and fuzzers share: fractions of any parts, the bytes of a
// record, the arithmetic the long way, and the program's texts as a user
// sees them. Nothing here needs GoogleTest.

#ifndef TESTS_TEST_SUPPORT_H_
#define TESTS_TEST_SUPPORT_H_

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include "fraction/fraction.h"

// ---- records ----

// The 9 bytes of a record: both parts as 32-bit little-endian two's
// complement, then the text's first byte.
inline std::string record(std::int32_t numerator, std::int32_t denominator,
                          char first_text_byte) {
  std::string bytes;
  for (const std::int32_t value : {numerator, denominator}) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<char>(bits >> shift));
    }
  }
  bytes.push_back(first_text_byte);
  return bytes;
}

// The 32-bit little-endian value at `bytes`.
inline std::int32_t partAt(const unsigned char* bytes) {
  std::uint32_t bits = 0;
  for (int index = 3; index >= 0; --index) bits = (bits << 8) | bytes[index];
  return static_cast<std::int32_t>(bits);
}

// Any fraction, zero denominators included, which the two-integer
// constructor would refuse: its parts go in through a record.
inline Fraction makeFraction(std::int32_t numerator, std::int32_t denominator,
                             const char* text = "") {
  Fraction fraction;
  fraction.setText(text);
  const std::string bytes = record(numerator, denominator, text[0]);
  unsigned char raw[Fraction::kRecordSize];
  for (std::size_t index = 0; index < Fraction::kRecordSize; ++index) {
    raw[index] = static_cast<unsigned char>(bytes[index]);
  }
  fraction.decodeRecord(raw);
  return fraction;
}

// "n/d" of the stored fields, for messages and comparisons.
inline std::string fields(const Fraction& fraction) {
  return std::to_string(fraction.getNumerator()) + "/" +
         std::to_string(fraction.getDenominator());
}

// ---- the arithmetic the long way ----

// Two parts as plain values, with no lowest terms kept beside them.
struct Value {
  std::int32_t numerator, denominator;
  friend bool operator==(const Value&, const Value&) = default;
};

inline Value valueOf(const Fraction& fraction) {
  return {fraction.getNumerator(), fraction.getDenominator()};
}

inline std::string fields(const Value& value) {
  return std::to_string(value.numerator) + "/" +
         std::to_string(value.denominator);
}

// Wrapped parts over their gcd, taken on 64-bit magnitudes; 0/0 stays.
inline Value reducedTheLongWay(std::uint32_t numerator_bits,
                               std::uint32_t denominator_bits) {
  const auto numerator = static_cast<std::int32_t>(numerator_bits);
  const auto denominator = static_cast<std::int32_t>(denominator_bits);
  const std::int64_t divisor =
      std::gcd(std::llabs(numerator), std::llabs(denominator));
  if (divisor == 0) return {0, 0};
  return {static_cast<std::int32_t>(numerator / divisor),
          static_cast<std::int32_t>(denominator / divisor)};
}

inline std::uint32_t bitsOf(std::int32_t part) {
  return static_cast<std::uint32_t>(part);
}

// The schoolbook formulas on the parts, modulo 2^32, reduced.
inline Value sumTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator) +
                               bitsOf(x.denominator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Value differenceTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator) -
                               bitsOf(x.denominator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Value productTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.numerator),
                           bitsOf(x.denominator) * bitsOf(y.denominator));
}
inline Value quotientTheLongWay(Value x, Value y) {
  return reducedTheLongWay(bitsOf(x.numerator) * bitsOf(y.denominator),
                           bitsOf(x.denominator) * bitsOf(y.numerator));
}
// numerator += denominator, wrapped, not reduced.
inline Value incrementTheLongWay(Value x) {
  return {
      static_cast<std::int32_t>(bitsOf(x.numerator) + bitsOf(x.denominator)),
      x.denominator};
}

// ---- the program's texts ----

inline const std::string kInputMenu =
    "\n1: Вводить числитель и знаменатель двух дробей с клавиатуры"
    "\n2: чтение файла"
    "\n3: запись в файл"
    "\nВведите номер(1-3): ";
inline const std::string kTextPrompt = "Введите строку: \n";
inline const std::string kOutputMenu =
    "\nВыполнились операции над введенными числами"
    "\n4: Вывод результатов в командную строку"
    "\n5: Вывод результатов в текстовый файл"
    "\n6: Вывод результатов в бинарный файл\n";
inline const std::string kPause =
    "Для продолжения нажмите любую клавишу . . . \n";
inline const std::string kSaved = "\nданные сохранены\n";
inline const std::string kSavedThrice = kSaved + kSaved + kSaved;
inline const std::string kLoaded = "\nданные загруженны\n";
inline const std::string kLoadedThrice = kLoaded + kLoaded + kLoaded;
inline const std::string kKeyboardZeroCheck =
    "Неправильно введенные данные(знаменатели а так же второе число должны "
    "быть отличны от нуля)\n";
inline const std::string kKeyboardNumbersUnread =
    "Неправильно введенные данные: ожидались четыре целых числа от "
    "-2147483648 до 2147483647\n";
inline const std::string kFileNumbersUnread =
    "В файле input.txt ожидались четыре целых числа от -2147483648 до "
    "2147483647\n";
// The word "отличныe" ends in a Latin e.
inline const std::string kFileZeroCheck =
    "Пожалуйста введите отличны"
    "\x65"
    " от нуля числитель и знаменатель, так-как есть операция деления\n";
inline const std::string kChoiceRejected =
    "Неверный номер: введите число от 1 до 3\n";
inline const std::string kInputFileMissing =
    "Не удалось открыть файл input.txt для чтения\n";
inline const std::string kLoadOpenFailed =
    "\nошибка: не удалось открыть файл output.dat, данные не загружены\n";
inline const std::string kLoadShort =
    "\nошибка: не удалось прочитать из файла output.dat запись дроби (9 "
    "байт), данные не загружены\n";
inline const std::string kSaveFailed =
    "\nошибка: не удалось записать файл lala.dat, его прежнее содержимое не "
    "изменилось\n";
inline const std::string kSaveNotDurable =
    "\nошибка: файл lala.dat заменён, но его запись на диск не подтверждена: "
    "после сбоя питания там может оказаться прежнее содержимое\n";
inline const std::string kResultsWritten =
    "\nрезультаты записаны в файл output.txt\n";
inline const std::string kResultsWriteFailed =
    "\nошибка: не удалось записать файл output.txt, его прежнее содержимое не "
    "изменилось\n";
inline const std::string kResultsNotDurable =
    "\nошибка: файл output.txt заменён, но его запись на диск не "
    "подтверждена: после сбоя питания там может оказаться прежнее содержимое\n";

// What choices 4 and 5 give out for 1/2, 3/4 and a text.
inline std::string resultsOfHalfAndThreeQuarters(const std::string& text) {
  return "Сохранённые дроби:\n1/2  \n3/4  \n1  " + text +
         "\nСумма: 5/4\nРазность: -1/4\nПроизведение: 3/8\nЧастное: 2/3\n";
}

#endif  // TESTS_TEST_SUPPORT_H_
