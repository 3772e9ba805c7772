// The program's texts as a user sees them, written out here on their own
// so that a test compares the program against them, not against itself.
// Each ends as it is written: with its line end when it has one.

#ifndef TESTS_SUPPORT_PROGRAM_TEXTS_H_
#define TESTS_SUPPORT_PROGRAM_TEXTS_H_

#include <string>

namespace fractions::testing {

// Holds the expected Russian texts as constants and builds the longer ones from shorter ones. The
// constants are initialised at run time in the order they stand, so a part must stay above the
// text that joins it, as kUsageAbout does above kUsage. Failures come from two layers: a bare
// cause, then a function that sets it into the sentence for one file or stream. Notes on a save
// that went through are made apart and handed to savedWith or resultsWrittenWith, which close the
// line.
inline const std::string kUsageAbout =
    "\n"
    "Диалог с двумя обыкновенными дробями и строкой текста. Дроби и строка\n"
    "вводятся с клавиатуры, читаются из файла input.txt (четыре целых числа,\n"
    "затем строка) или загружаются из 9-байтовой записи файла output.dat;\n"
    "сохранённые дроби с их суммой, разностью, произведением и частным\n"
    "выводятся на экран или в файл output.txt, а записи дробей сохраняются\n"
    "в файл lala.dat. Все файлы берутся из текущей папки.\n"
    "\n"
    "Других аргументов программа не принимает.\n";
// The option column is two places narrower than in kWindowsUsage, where "/?" widens it, so the two
// option lists are spelled out separately and only kUsageAbout is shared.
inline const std::string kUsage =
    "Использование: fractions [--help | --version]\n" + kUsageAbout +
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n";
// fractions.exe's, which names itself so and takes /? as well.
inline const std::string kWindowsUsage =
    "Использование: fractions.exe [--help | /? | --version]\n" + kUsageAbout +
    "  -h, --help, /?  показать эту справку и выйти\n"
    "      --version   показать версию и выйти\n";

// Ends in a blank with no line end. With input from a file nothing is echoed, so in kKeyboardHead
// the text prompt follows on the same line: "Введите номер(1-3): Введите строку: ".
inline const std::string kInputMenu =
    "\n1: Вводить числитель и знаменатель двух дробей с клавиатуры"
    "\n2: чтение файла"
    "\n3: запись в файл"
    "\nВведите номер(1-3): ";
inline const std::string kTextPrompt = "Введите строку: \n";
// The leading line end comes after the one that closes kTextPrompt, which leaves an empty line
// between them in kKeyboardHead.
inline const std::string kOutputMenu =
    "\nВыполнились операции над введенными числами"
    "\n4: Вывод результатов в командную строку"
    "\n5: Вывод результатов в текстовый файл"
    "\n6: Вывод результатов в бинарный файл\n";
// What the keyboard's answers bring before the output's answer.
inline const std::string kKeyboardHead = kInputMenu + kTextPrompt + kOutputMenu;
inline const std::string kPause =
    "Для продолжения нажмите любую клавишу . . . \n";
// Has a line end on both sides, so repeats in kSavedThrice are parted by an empty line. It equals
// savedWith(""), and a change to either must be made to both.
inline const std::string kSaved = "\nданные сохранены\n";
inline const std::string kSavedThrice = kSaved + kSaved + kSaved;
inline const std::string kLoaded = "\nданные загруженны\n";
inline const std::string kLoadedThrice = kLoaded + kLoaded + kLoaded;
inline const std::string kKeyboardZeroCheck =
    "Неправильно введенные данные(знаменатели а так же второе число должны "
    "быть отличны от нуля)\n";
// The bounds are those of a 32-bit signed integer, -2^31 to 2^31 - 1. kFileNumbersUnread repeats
// them for input.txt.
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
// The range follows the numbering of kOutputMenu, which goes on from the 1 to 3 of kInputMenu
// instead of starting again.
inline const std::string kOutputChoiceRejected =
    "Неверный номер: введите число от 4 до 6\n";
inline const std::string kOutOfMemory = "\nошибка: недостаточно памяти\n";
// The 9 bytes are two 32-bit parts and one byte of text: 4 + 4 + 1. A short record has no system
// cause to name, so this is a constant, unlike loadNotOpened and loadNotRead.
inline const std::string kLoadShort =
    "\nошибка: не удалось прочитать из файла output.dat запись дроби (9 "
    "байт), данные не загружены\n";
inline const std::string kResultsWritten =
    "\nрезультаты записаны в файл output.txt\n";

// ---- failures, each with its cause ----

inline const std::string kNotRegularFile =
    "это не обычный файл, а канал, устройство или сокет";
// Like the other causes, a bare phrase without capital, full stop or line end, since the functions
// below put it after a colon or inside parentheses.
inline const std::string kWriteProtected = "файл защищён от записи";
inline const std::string kNoPermission = "нет прав доступа";
// Distinct from kNoPermission, though both are refusals: an exact comparison has to name the right
// one.
inline const std::string kNotPermitted = "операция не разрешена";
inline const std::string kReadOnlyFileSystem =
    "файловая система доступна только для чтения";
inline const std::string kNoSpace = "на диске нет места";
inline const std::string kQuotaExceeded = "превышена дисковая квота";
inline const std::string kNoSuchFileOrFolder = "нет такого файла или папки";
inline const std::string kNotAFolder = "часть пути не является папкой";
inline const std::string kIsAFolder = "это папка";
inline const std::string kInputOutputError = "ошибка ввода-вывода";
inline const std::string kTooManyLinks = "слишком много символических ссылок";
inline const std::string kNameTooLong = "слишком длинное имя файла";
inline const std::string kBrokenPipe = "канал закрыт с читающей стороны";
inline const std::string kAlreadyExists = "файл уже существует";
inline const std::string kFileTooLarge = "файл слишком велик";
inline const std::string kInterrupted = "вызов прерван сигналом";
inline const std::string kTryAgain = "ресурс временно недоступен";
inline const std::string kNoSuchDevice = "нет такого устройства или адреса";
inline const std::string kInUse = "файл открыт другой программой";
inline const std::string kNoReader = "нет читающей стороны";
inline const std::string kBusy = "файл или устройство заняты";
inline const std::string kOtherFileSystem =
    "файл находится на другой файловой системе";

inline std::string standardOutputFailed(const std::string& cause) {
  return "fractions: не удалось вывести текст: " + cause + "\n";
}
inline std::string inputFileNotOpened(const std::string& cause) {
  return "Не удалось открыть файл input.txt для чтения: " + cause + "\n";
}
inline std::string inputFileNotRead(const std::string& cause) {
  return "Не удалось прочитать файл input.txt: " + cause + "\n";
}
inline std::string standardInputNotRead(const std::string& cause) {
  return "Не удалось прочитать стандартный ввод: " + cause + "\n";
}
// Opens with a line end, which inputFileNotOpened does not, and goes on after the cause to say
// that nothing was loaded.
inline std::string loadNotOpened(const std::string& cause) {
  return "\nошибка: не удалось открыть файл output.dat: " + cause +
         ", данные не загружены\n";
}
inline std::string loadNotRead(const std::string& cause) {
  return "\nошибка: не удалось прочитать файл output.dat: " + cause +
         ", данные не загружены\n";
}
// A failed replacement of `file`, which held something before or not.
inline std::string notReplaced(const std::string& file,
                               const std::string& cause, bool old = true) {
  // The parentheses are needed because + binds tighter than ?:. With `old` false there is no
  // earlier content to speak of, so only the line end follows the cause.
  return "\nошибка: не удалось записать файл " + file + ": " + cause +
         (old ? "; его прежнее содержимое не изменилось\n" : "\n");
}
inline std::string notDurable(const std::string& file,
                              const std::string& cause) {
  // Unlike notReplaced, this tells of a file that already has its new content; only its survival
  // of a power failure is in doubt.
  return "\nошибка: файл " + file +
         " заменён, но его запись на диск не подтверждена (" + cause +
         "): после сбоя питания там может оказаться прежнее содержимое\n";
}
inline std::string lostInPlace(const std::string& file,
                               const std::string& cause) {
  // Takes no `old` flag, as the sentence always says that the earlier content is lost.
  return "\nошибка: не удалось записать файл " + file + " на месте: " + cause +
         "; его прежнее содержимое потеряно\n";
}
// The second lines of a save that was done, but not as saves are, which
// come before the line end of what told it done.
inline std::string ownersAlone(const std::string& file,
                               const std::string& cause) {
  // Starts with a line end and has none at its close, so notes can be strung together before
  // savedWith adds the last one.
  return "\nвнимание: группу и права доступа файла " + file +
         " перенести не удалось (" + cause +
         "): теперь он доступен только владельцу";
}
inline std::string writtenInPlace(const std::string& file,
                                  const std::string& cause) {
  return "\nвнимание: файл " + file + " нельзя заменить (" + cause +
         "), он записан на месте: если запись прервётся, он может остаться "
         "неполным";
}
// "\nданные сохранены" and the results' news, with such lines.
inline std::string savedWith(const std::string& notes) {
  // With an empty `notes` this gives kSaved exactly.
  return "\nданные сохранены" + notes + "\n";
}
inline std::string resultsWrittenWith(const std::string& notes) {
  return "\nрезультаты записаны в файл output.txt" + notes + "\n";
}
inline std::string saveFailed(const std::string& cause, bool old = true) {
  return notReplaced("lala.dat", cause, old);
}
inline std::string resultsWriteFailed(const std::string& cause,
                                      bool old = true) {
  return notReplaced("output.txt", cause, old);
}

// What choices 4 and 5 give out for 1/2, 3/4 and a text.
inline std::string resultsOfHalfAndThreeQuarters(const std::string& text) {
  // By hand: the sum is (1*4 + 2*3)/8 = 10/8 = 5/4, the difference (4 - 6)/8 = -1/4, the product
  // 3/8 and the quotient 4/6 = 2/3. `text` goes on the third line alone; the first two end in two
  // blanks, which count in an exact comparison.
  return "Сохранённые дроби:\n1/2  \n3/4  \n1  " + text +
         "\nСумма: 5/4\nРазность: -1/4\nПроизведение: 3/8\nЧастное: 2/3\n";
}

}  // namespace fractions::testing

#endif  // TESTS_SUPPORT_PROGRAM_TEXTS_H_
