// --help, --version and refused arguments.

#include "driver/arguments.h"

#include <ostream>
#include <string_view>

namespace {

constexpr int kRunDialogue = -1;
constexpr int kMisuse = 2;

constexpr char kVersionText[] = "fractions " FRACTIONS_VERSION "\n";
constexpr char kUsageText[] =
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
constexpr char kUnknownArgument[] = "fractions: неизвестный аргумент: ";
constexpr char kUsageHint[] = "Справка: fractions --help\n";

}  // namespace

int answerArguments(int argc, const char* const* argv, std::ostream& out,
                    std::ostream& errors) {
  if (argc <= 1) return kRunDialogue;
  const std::string_view argument = argv[1];
  const bool version = argument == "--version";
  const bool known = version || argument == "--help" || argument == "-h";
  if (known && argc == 2) {
    out << (version ? kVersionText : kUsageText) << std::flush;
    return out ? 0 : 1;
  }
  // The first argument that is not understood is named: "--help extra"
  // names "extra".
  const std::string_view refused = known ? std::string_view(argv[2]) : argument;
  errors << kUnknownArgument << refused << '\n' << kUsageHint << std::flush;
  return kMisuse;
}
