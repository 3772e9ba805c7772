// --help, --version and refused arguments.

#include "driver/arguments.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/texts.h"
#include "files/file_names.h"
#include "files/filled_in.h"

namespace fractions::driver {

namespace {

constexpr int kMisuse = 2;

constexpr char kVersionText[] = "fractions " FRACTIONS_VERSION "\n";

}  // namespace

std::optional<int> answerArguments(const std::vector<std::string>& arguments,
                                   std::ostream& out, std::ostream& errors) {
  if (arguments.size() <= 1) return kRunTheDialogue;
  // As getopt takes them, in order: the first argument decides. --help,
  // -h or --version answers, whatever follows it; anything else is refused
  // before anything after it is looked at.
  const std::string_view argument = arguments[1];
  // "/?" is how Windows programs are asked for their help.
  if (argument == "--help" || argument == "-h" || argument == "/?" ||
      argument == "--version") {
    if (argument == "--version") {
      out << kVersionText;
    } else {
      out << texts::kUsageLine
          << files::filledIn(texts::kUsageAbout, files::kInputFileName,
                             files::kLoadFileName, files::kResultsFileName,
                             files::kSaveFileName)
          << texts::kUsageOptions;
    }
    out << std::flush;
    return out ? 0 : 1;
  }
  errors << texts::kUnknownArgument << argument << '\n'
         << texts::kUsageHint << std::flush;
  return kMisuse;
}

}  // namespace fractions::driver
