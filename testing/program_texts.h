// The program's texts as a user sees them, written out here on their own
// so that a test compares the program against them, not against itself.
// Each ends as it is written: with its line end when it has one.

#ifndef TESTING_PROGRAM_TEXTS_H_
#define TESTING_PROGRAM_TEXTS_H_

#include <string>

// Holds the exact texts that tests expect from the program: the help, the dialogue's menus and
// prompts, its messages about input and files, and a function that builds the results listing
// around a given text. The strings are constants made at start-up, and two of them are sums of
// earlier ones. A text with no line end of its own, such as kInputMenu, is followed by the next
// one on the same line.
inline const std::string kUsage =
    "Использование: fractions [--help | --version]\n"
    "\n"
    "Диалог с двумя обыкновенными дробями и строкой текста. Дроби и строка\n"
    "вводятся с клавиатуры, читаются из файла input.txt (четыре целых числа,\n"
    "затем строка) или загружаются из 9-байтовой записи файла output.dat;\n"
    "сохранённые дроби с их суммой, разностью, произведением и частным\n"
    "выводятся на экран или в файл output.txt, а записи дробей сохраняются\n"
    "в файл lala.dat. Все файлы берутся из текущей папки.\n"
    "\n"
    "Других аргументов программа не принимает.\n"
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n";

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
// Strings like these are made at run time, in the order they stand here, so this sum has to stay
// below kSaved or it would join strings that do not exist yet.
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
// Unlike kSaveFailed, where the old contents are still in place, here the file has already been
// replaced and only its arrival on the disk is unconfirmed.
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
  // Worked by hand: 2/4 + 3/4 = 5/4, 2/4 - 3/4 = -1/4, 1/2 * 3/4 = 3/8, and 1/2 over 3/4 is 4/6,
  // so 2/3. The text belongs to a third fraction, 1/1, which is written as a plain 1. Fraction's
  // operator<< puts two blanks before the text even when it is empty, hence the blanks after 1/2
  // and 3/4.
  return "Сохранённые дроби:\n1/2  \n3/4  \n1  " + text +
         "\nСумма: 5/4\nРазность: -1/4\nПроизведение: 3/8\nЧастное: 2/3\n";
}

#endif  // TESTING_PROGRAM_TEXTS_H_
