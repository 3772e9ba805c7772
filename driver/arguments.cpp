// --help, --version and refused arguments.

#include "driver/arguments.h"

#include <ostream>
#include <string_view>

#include "driver/texts.h"

namespace {

constexpr int kRunDialogue = -1;
constexpr int kMisuse = 2;

constexpr char kVersionText[] = "fractions " FRACTIONS_VERSION "\n";

}  // namespace

int answerArguments(int argc, const char* const* argv, std::ostream& out,
                    std::ostream& errors) {
  if (argc <= 1) return kRunDialogue;
  const std::string_view argument = argv[1];
  const bool version = argument == "--version";
  const bool known = version || argument == "--help" || argument == "-h";
  if (known && argc == 2) {
    out << (version ? kVersionText : driver_texts::kUsage) << std::flush;
    return out ? 0 : 1;
  }
  // The first argument that is not understood is named: "--help extra"
  // names "extra".
  const std::string_view refused = known ? std::string_view(argv[2]) : argument;
  errors << driver_texts::kUnknownArgument << refused << '\n'
         << driver_texts::kUsageHint << std::flush;
  return kMisuse;
}
