// Cases of whole runs of the program: the standard input and files before,
// the exact output and files after.

#ifndef TESTS_SUPPORT_DIALOGUE_CASES_H_
#define TESTS_SUPPORT_DIALOGUE_CASES_H_

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fraction_testing.h"
#include "tests/support/program_texts.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace fractions::testing {

// A folder's entries: file name -> bytes, or kFolder for a folder, kFifo
// for a FIFO, or kSocket for a socket.
using Entries = std::map<std::string, std::string>;
inline const std::string kFolder = "<folder>";
inline const std::string kFifo = "<fifo>";
inline const std::string kSocket = "<socket>";

// A symbolic link is "-> target": following it could mean reading
// /dev/full forever.
inline std::string symlinkTo(const std::string& target) {
  return "-> " + target;
}

// A file as Notepad saves "Unicode": UTF-16 with its byte-order mark.
inline std::string utf16File(const std::u16string& text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

inline void lay(const ScratchFolder& folder, const Entries& entries) {
  for (const auto& [name, bytes] : entries) {
    if (bytes == kFolder) {
      std::filesystem::create_directory(folder.path() / name);
    } else if (bytes == kFifo) {
      mkfifo((folder.path() / name).c_str(), 0644);
    } else if (bytes == kSocket) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string path = (folder.path() / name).string();
      path.copy(address.sun_path, sizeof address.sun_path - 1);
      const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
      (void)bind(listening, reinterpret_cast<const sockaddr*>(&address),
                 sizeof address);
      close(listening);
    } else if (bytes.rfind("-> ", 0) == 0) {
      std::filesystem::create_symlink(bytes.substr(3), folder.path() / name);
    } else {
      folder.write(name, bytes);
    }
  }
}

inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// A Windows text file's bytes as the same text on Linux: no mark, "\n"
// line ends.
inline std::string asLinuxText(std::string text) {
  if (text.rfind(kUtf8Mark, 0) == 0) text.erase(0, 3);
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != text.npos;) {
    text.erase(at, 1);
  }
  return text;
}

inline Entries entriesOf(const ScratchFolder& folder) {
  Entries entries;
  for (const std::string& name : folder.names()) {
    const std::filesystem::path path = folder.path() / name;
    if (std::filesystem::is_symlink(path)) {
      entries[name] = symlinkTo(std::filesystem::read_symlink(path).string());
    } else if (std::filesystem::is_directory(path)) {
      entries[name] = kFolder;
    } else if (std::filesystem::is_fifo(path)) {
      entries[name] = kFifo;
    } else if (std::filesystem::is_socket(path)) {
      entries[name] = kSocket;
    } else {
      entries[name] = folder.read(name);
    }
  }
  // fractions.exe writes output.txt as Windows text files are, with the
  // UTF-8 mark and "\r\n" line ends; its rows compare the text in it, and
  // ResultsFileIsTheSystemsTextFile its bytes.
  const auto results = entries.find("output.txt");
  if (programIsWindows() && results != entries.end() &&
      results->second.rfind(kUtf8Mark, 0) == 0) {
    results->second = asLinuxText(results->second);
  }
  return entries;
}

// A whole run: its standard input and the folder before it, the exact
// output and the folder after it.
struct Case {
  // The folder is expected as it was before the run.
  Case(const char* name, std::optional<std::string> input, Entries before,
       std::string output)
      : name(name),
        input(std::move(input)),
        before(std::move(before)),
        output(std::move(output)) {}
  Case(const char* name, std::optional<std::string> input, Entries before,
       std::string output, Entries after)
      : Case(name, std::move(input), std::move(before), std::move(output)) {
    this->after = std::move(after);
  }

  // None at all, not even an empty file, when there is no input.
  const std::string* standardInput() const { return input ? &*input : nullptr; }
  const Entries& entriesAfter() const { return after ? *after : before; }

  const char* name;
  std::optional<std::string> input;
  Entries before;
  std::string output;
  std::optional<Entries> after;
};

// What a run may need beyond its files: a command put before the program's
// (a tracer, a changed user), and a last change to the laid folder.
struct Harness {
  std::function<std::vector<std::string>(const std::filesystem::path& folder)>
      runner;
  std::function<void(const std::filesystem::path& folder)> prepare;
};

// Runs one case.
inline void check(const Case& c, const Harness& harness = {},
                  int exit_status = 0) {
  SCOPED_TRACE(c.name);
  ScratchFolder folder;
  lay(folder, c.before);
  if (harness.prepare) harness.prepare(folder.path());
  const ProgramRun run =
      runProgram(folder.path(), c.standardInput(),
                 harness.runner ? harness.runner(folder.path())
                                : std::vector<std::string>{});
  EXPECT_TRUE(run.finished) << "still running after the time limit";
  EXPECT_EQ(run.exit_status, exit_status);
  EXPECT_EQ(run.output, c.output);
  EXPECT_EQ(entriesOf(folder), c.entriesAfter());
}

inline void checkAll(const Case* begin, const Case* end,
                     const Harness& harness = {}) {
  for (const Case* c = begin; c != end; ++c) check(*c, harness);
}

}  // namespace fractions::testing

#endif  // TESTS_SUPPORT_DIALOGUE_CASES_H_
