// The command line: --help, -h and --version answer and end; any other
// argument is refused with status 2; none of them reads or writes a file
// or starts the dialogue.

#include <string>
#include <vector>

#include "tests/support/dialogue_cases.h"

using namespace fractions::testing;

namespace {

std::string refusal(const std::string& argument) {
  return "fractions: неизвестный аргумент: " + argument +
         (programIsWindows() ? "\nСправка: fractions.exe /?\n"
                             : "\nСправка: fractions --help\n");
}

TEST(ArgumentsTest, AnswersOrRefusesWithoutTouchingFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int exit_status;
    std::string output;
    std::string errors;
    // Standard output: a pipe that is read, /dev/full, or a pipe whose
    // reader is gone before the program starts.
    enum class Output { kRead, kFull, kClosed } output_to = Output::kRead;
  };
  const std::string full = standardOutputFailed(kNoSpace);
  const std::string& kUsage = programIsWindows() ? kWindowsUsage : ::kUsage;
  const Case cases[] = {
      {"help", {"--help"}, 0, kUsage, ""},
      {"short help", {"-h"}, 0, kUsage, ""},
      {"Windows's help", {"/?"}, 0, kUsage, ""},
      {"version", {"--version"}, 0, "fractions " FRACTIONS_VERSION "\n", ""},
      {"unknown option", {"--verbose"}, 2, "", refusal("--verbose")},
      {"a file name", {"input.txt"}, 2, "", refusal("input.txt")},
      {"empty argument", {""}, 2, "", refusal("")},
      {"Cyrillic argument", {"дроби"}, 2, "", refusal("дроби")},
      {"Cyrillic option", {"--помощь"}, 2, "", refusal("--помощь")},
      {"help, then more", {"--help", "extra"}, 0, kUsage, ""},
      {"help, then version", {"--help", "--version"}, 0, kUsage, ""},
      {"version, then help",
       {"--version", "-h"},
       0,
       "fractions " FRACTIONS_VERSION "\n",
       ""},
      {"version twice",
       {"--version", "--version"},
       0,
       "fractions " FRACTIONS_VERSION "\n",
       ""},
      {"unknown, then help", {"--bogus", "--help"}, 2, "", refusal("--bogus")},
      {"the dialogue's answer", {"1"}, 2, "", refusal("1")},
      {"help to a full disk", {"--help"}, 1, "", full, Case::Output::kFull},
      {"version to a full disk",
       {"--version"},
       1,
       "",
       full,
       Case::Output::kFull},
      {"help to a closed pipe",
       {"--help"},
       1,
       "",
       standardOutputFailed(kBrokenPipe),
       Case::Output::kClosed},
  };
  // Files and an input that a dialogue would read and write at once.
  const Entries files = {{"input.txt", "1 2 3 4\ntext\n"},
                         {"output.dat", record(5, 7, 'x')}};
  const std::string input = "1\n1 2 3 4\nhello\n6\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    lay(folder, files);
    std::vector<std::string> runner;
    if (c.output_to == Case::Output::kFull) {
      runner = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
    } else if (c.output_to == Case::Output::kClosed) {
      // The pipe's reader is closed before the program is started, so its
      // first write finds no reader, whenever it comes.
      runner = {"perl", "-e",
                "pipe(R, W) or die; close(R); open(STDOUT, '>&', W) or die; "
                "exec(@ARGV) or die"};
    }
    const ProgramRun run =
        runProgram(folder.path(), &input, runner, c.arguments);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(entriesOf(folder), files);
  }
}

}  // namespace
