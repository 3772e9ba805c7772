// Every text the library writes. "загруженны" with a double н is the
// program's own spelling. A {} stands for the name of the file concerned.

#ifndef FRACTION_TEXTS_H_
#define FRACTION_TEXTS_H_

namespace fraction_texts {

inline constexpr char kZeroDenominator[] =
    "ошибка: введите отличный от нуля знаменатель";

inline constexpr char kSaved[] = "\nданные сохранены";
inline constexpr char kLoaded[] = "\nданные загруженны";
inline constexpr char kLoadNotOpened[] =
    "\nошибка: не удалось открыть файл {}, данные не загружены";
inline constexpr char kLoadShort[] =
    "\nошибка: не удалось прочитать из файла {} запись дроби (9 байт), данные "
    "не загружены";

inline constexpr char kNotReplaced[] =
    "\nошибка: не удалось записать файл {}, его прежнее содержимое не "
    "изменилось";
inline constexpr char kReplacedNotDurable[] =
    "\nошибка: файл {} заменён, но его запись на диск не подтверждена: после "
    "сбоя питания там может оказаться прежнее содержимое";

}  // namespace fraction_texts

#endif  // FRACTION_TEXTS_H_
