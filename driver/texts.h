// Every text the program writes, in the order a user meets them. The
// spelling is the program's own, the Latin "e" that ends "отличныe" in
// kFileZeroCheck included. Each {} stands for what the comment above the
// text names: the file concerned, then the cause of a failure.

#ifndef DRIVER_TEXTS_H_
#define DRIVER_TEXTS_H_

namespace fractions::driver::texts {

// ---- the command line ----

// The help, in three pieces: its first line and its options name the
// program as it is called on its system, where Windows programs are also
// asked for help with /?.
#if defined(_WIN32)
inline constexpr char kUsageLine[] =
    "Использование: fractions.exe [--help | /? | --version]\n";
#else
inline constexpr char kUsageLine[] =
    "Использование: fractions [--help | --version]\n";
#endif
// The holes take the names of input.txt, output.dat, output.txt and
// lala.dat, in that order.
inline constexpr char kUsageAbout[] =
    "\n"
    "Диалог с двумя обыкновенными дробями и строкой текста. Дроби и строка\n"
    "вводятся с клавиатуры, читаются из файла {} (четыре целых числа,\n"
    "затем строка) или загружаются из 9-байтовой записи файла {};\n"
    "сохранённые дроби с их суммой, разностью, произведением и частным\n"
    "выводятся на экран или в файл {}, а записи дробей сохраняются\n"
    "в файл {}. Все файлы берутся из текущей папки.\n"
    "\n"
    "Других аргументов программа не принимает.\n";
#if defined(_WIN32)
inline constexpr char kUsageOptions[] =
    "  -h, --help, /?  показать эту справку и выйти\n"
    "      --version   показать версию и выйти\n";
#else
inline constexpr char kUsageOptions[] =
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n";
#endif
inline constexpr char kUnknownArgument[] = "fractions: неизвестный аргумент: ";
// Where to find the help, named as the help names it on each system.
#if defined(_WIN32)
inline constexpr char kUsageHint[] = "Справка: fractions.exe /?\n";
#else
inline constexpr char kUsageHint[] = "Справка: fractions --help\n";
#endif

// The title of a console window that is the program's own.
inline constexpr char kConsoleTitle[] = "Дроби";

// ---- the input menu and its answers ----

inline constexpr char kInputMenu1[] =
    "\n1: Вводить числитель и знаменатель двух дробей с клавиатуры";
inline constexpr char kInputMenu2[] = "\n2: чтение файла";
inline constexpr char kInputMenu3[] = "\n3: запись в файл";
inline constexpr char kInputPrompt[] = "\nВведите номер(1-3): ";
inline constexpr char kInputChoiceRejected[] =
    "Неверный номер: введите число от 1 до 3";

inline constexpr char kKeyboardZeroCheck[] =
    "Неправильно введенные данные(знаменатели а так же второе число должны "
    "быть отличны от нуля)";
inline constexpr char kKeyboardNumbersUnread[] =
    "Неправильно введенные данные: ожидались четыре целых числа от "
    "-2147483648 до 2147483647";
inline constexpr char kTextPrompt[] = "Введите строку: \n";
// The cause.
inline constexpr char kStandardInputNotRead[] =
    "Не удалось прочитать стандартный ввод: {}";

// The file, the cause.
inline constexpr char kInputFileNotOpened[] =
    "Не удалось открыть файл {} для чтения: {}";
inline constexpr char kInputFileNotRead[] = "Не удалось прочитать файл {}: {}";
inline constexpr char kFileZeroCheck[] =
    "Пожалуйста введите отличныe от нуля числитель и знаменатель, так-как "
    "есть операция деления";
// The file.
inline constexpr char kFileNumbersUnread[] =
    "В файле {} ожидались четыре целых числа от -2147483648 до 2147483647";

// ---- the output menu and the results ----

inline constexpr char kStored[] =
    "\nВыполнились операции над введенными числами";
inline constexpr char kOutputMenu4[] =
    "\n4: Вывод результатов в командную строку";
inline constexpr char kOutputMenu5[] =
    "\n5: Вывод результатов в текстовый файл";
inline constexpr char kOutputMenu6[] =
    "\n6: Вывод результатов в бинарный файл\n";
inline constexpr char kOutputChoiceRejected[] =
    "Неверный номер: введите число от 4 до 6";
inline constexpr char kResultsHeading[] = "Сохранённые дроби:\n";
inline constexpr char kSumLabel[] = "Сумма: ";
inline constexpr char kDifferenceLabel[] = "Разность: ";
inline constexpr char kProductLabel[] = "Произведение: ";
inline constexpr char kQuotientLabel[] = "Частное: ";
// The file.
inline constexpr char kResultsWritten[] = "\nрезультаты записаны в файл {}";

// ---- the end ----

inline constexpr char kOutOfMemory[] = "\nошибка: недостаточно памяти";
// The cause.
inline constexpr char kStandardOutputFailed[] =
    "fractions: не удалось вывести текст: {}\n";

inline constexpr char kWaitPrompt[] =
    "Для продолжения нажмите любую клавишу . . . ";

}  // namespace fractions::driver::texts

#endif  // DRIVER_TEXTS_H_
