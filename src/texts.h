// Every text the library writes. "загруженны" with a double н is the
// program's own spelling. Each {} stands for what follows it in the
// comment: the name of the file concerned, then the cause.

#ifndef SRC_TEXTS_H_
#define SRC_TEXTS_H_

namespace fractions::detail::texts {

inline constexpr char kZeroDenominator[] =
    "ошибка: введите отличный от нуля знаменатель";

inline constexpr char kSaved[] = "\nданные сохранены";
inline constexpr char kLoaded[] = "\nданные загруженны";
// The file, the cause.
inline constexpr char kLoadNotOpened[] =
    "\nошибка: не удалось открыть файл {}: {}, данные не загружены";
inline constexpr char kLoadNotRead[] =
    "\nошибка: не удалось прочитать файл {}: {}, данные не загружены";
// The file.
inline constexpr char kLoadShort[] =
    "\nошибка: не удалось прочитать из файла {} запись дроби (9 байт), данные "
    "не загружены";

}  // namespace fractions::detail::texts

#endif  // SRC_TEXTS_H_
