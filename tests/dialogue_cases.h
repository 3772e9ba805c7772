// The program's texts as a user sees them, and cases of whole runs: the
// standard input and files before, the exact output and files after.

#ifndef TESTS_DIALOGUE_CASES_H_
#define TESTS_DIALOGUE_CASES_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

// Whole outputs are compared byte for byte, so a message changed in the program has to be changed
// here too, down to its spaces and line ends.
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
// Built from kSaved at startup, so kSaved has to stay defined above it. The same holds for kLoaded
// and kLoadedThrice.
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
  // The stored fractions are shown as entered, the results in lowest terms: 1/2 divided by 3/4
  // gives 4/6, shown as 2/3. The text goes with the third fraction, whose value is 1.
  return "Сохранённые дроби:\n1/2  \n3/4  \n1  " + text +
         "\nСумма: 5/4\nРазность: -1/4\nПроизведение: 3/8\nЧастное: 2/3\n";
}

// Builds the 9 bytes of a stored fraction: the numerator and the denominator, 4 bytes each with
// the lowest first, then one byte of text. record(1, 2, 'a') is 01 00 00 00 02 00 00 00 61 in
// hexadecimal.
inline std::string record(std::int32_t numerator, std::int32_t denominator,
                          char first_text_byte) {
  std::string bytes;
  for (const std::int32_t value : {numerator, denominator}) {
    // Shifting the unsigned value gives the same bytes whatever the machine's own byte order. -5
    // becomes FFFFFFFB and is stored as FB FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<char>(bits >> shift));
    }
  }
  bytes.push_back(first_text_byte);
  return bytes;
}

// A folder's entries: file name -> bytes, or kFolder for a folder.
using Entries = std::map<std::string, std::string>;
// Folders and links share the map with real contents, so a file holding exactly this text, or
// starting with "-> ", cannot be described by Entries.
inline const std::string kFolder = "<folder>";

// A symbolic link is "-> target": following it could mean reading
// /dev/full forever.
inline std::string symlinkTo(const std::string& target) {
  return "-> " + target;
}

// Expects the names to be free: create_symlink throws on one that is taken.
inline void lay(const ScratchFolder& folder, const Entries& entries) {
  for (const auto& [name, bytes] : entries) {
    if (bytes == kFolder) {
      std::filesystem::create_directory(folder.path() / name);
    } else if (bytes.rfind("-> ", 0) == 0) {
      // Drops the three characters of "-> ". The target is stored as written and need not exist.
      std::filesystem::create_symlink(bytes.substr(3), folder.path() / name);
    } else {
      folder.write(name, bytes);
    }
  }
}

// Reads a folder back in the form that lay() takes, so the two can be compared as maps.
inline Entries entriesOf(const ScratchFolder& folder) {
  Entries entries;
  for (const std::string& name : folder.names()) {
    const std::filesystem::path path = folder.path() / name;
    // Links are asked about first because is_directory follows them: a link to a folder would
    // otherwise be taken for the folder itself.
    if (std::filesystem::is_symlink(path)) {
      entries[name] = symlinkTo(std::filesystem::read_symlink(path).string());
    } else if (std::filesystem::is_directory(path)) {
      entries[name] = kFolder;
    } else {
      entries[name] = folder.read(name);
    }
  }
  return entries;
}

struct Case {
  const char* name;
  std::string input;
  Entries before;
  std::string output;
  Entries after;
};

// What a run may need beyond its files: a command put before the program's
// (a tracer, a changed user), and a last change to the laid folder.
struct Harness {
  // Returns the words put before the program's own command. It is given the folder so that they
  // can name paths inside it.
  std::function<std::vector<std::string>(const std::filesystem::path& folder)>
      runner;
  std::function<void(const std::filesystem::path& folder)> prepare;
};

// Runs one case; `input` null means no standard input at all.
inline void check(const Case& c, const std::string* input,
                  const Harness& harness = {}) {
  SCOPED_TRACE(c.name);
  ScratchFolder folder;
  lay(folder, c.before);
  // Runs once the files are laid, so it can change their modes and take away the right to write to
  // the folder, which would have stopped lay().
  if (harness.prepare) harness.prepare(folder.path());
  const ProgramRun run =
      runProgram(folder.path(), input,
                 harness.runner ? harness.runner(folder.path())
                                : std::vector<std::string>{});
  // These checks do not stop at the first failure, so a run cut off by the time limit also shows
  // how far its output and files had got.
  EXPECT_TRUE(run.finished) << "still running after the time limit";
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, c.output);
  // Everything in the folder is compared, so a stray temporary file fails the case just as wrong
  // contents do.
  EXPECT_EQ(entriesOf(folder), c.after);
}

// Takes a half-open range, as std::begin and std::end give for an array. Each case gets a standard
// input here: an empty string is an input that ends at once, not a missing one.
inline void checkAll(const Case* begin, const Case* end,
                     const Harness& harness = {}) {
  for (const Case* c = begin; c != end; ++c) check(*c, &c->input, harness);
}

#endif  // TESTS_DIALOGUE_CASES_H_
