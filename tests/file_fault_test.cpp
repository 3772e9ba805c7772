// Files that fail while the program works with them: each system call of a
// save, a load and the write of output.txt made to fail in turn (through
// strace's fault injection), links to /dev/full, and a folder the user may
// not write. Every time the failure is reported, the old file stays whole,
// no temporary file is left and the exit status is 0.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue_cases.h"

namespace {

const std::string kKeyboardHead = kInputMenu + kTextPrompt + kOutputMenu;
const std::string kKeyboardLines = "1\n1 2 3 4\nhello\n";

bool straceWorks() {
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// Makes `syscall` fail with `error` whenever it touches `file` in the
// folder: by name for calls that take a path, by descriptor (which strace
// resolves to an absolute path) for write, fsync, read and close.
Harness injecting(const std::string& file, const std::string& syscall,
                  const std::string& error) {
  return {[=](const std::filesystem::path& folder) {
            // LeakSanitizer cannot work under a tracer; the runs without
            // one check for leaks.
            std::vector<std::string> command = {
                "strace",    "-f", "-o",
                "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0"};
            for (const std::filesystem::path& path :
                 {std::filesystem::path(file),
                  std::filesystem::canonical(folder) / file}) {
              command.insert(command.end(), {"-P", path.string()});
            }
            command.insert(command.end(),
                           {"-e", "inject=" + syscall + ":error=" + error});
            return command;
          },
          {}};
}

struct Fault {
  const char* syscall;
  const char* error;
};

const Fault kWriteFaults[] = {{"openat", "EACCES"},
                              {"write", "ENOSPC"},
                              {"fsync", "EIO"},
                              {"close", "EIO"},
                              {"rename", "EIO"}};

TEST(FileFaultTest, FailedSaveKeepsTheOldRecordFile) {
  if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
  const Case c = {
      "save",
      kKeyboardLines + "6\n",
      {{"lala.dat", "old"}},
      kKeyboardHead + kSaveFailed + kSaveFailed + kSaveFailed + kPause,
      {{"lala.dat", "old"}}};
  for (const Fault& fault : kWriteFaults) {
    SCOPED_TRACE(std::string(fault.syscall) + " " + fault.error);
    check(c, &c.input, injecting("lala.dat.0.tmp", fault.syscall, fault.error));
  }
}

TEST(FileFaultTest, FailedWriteKeepsTheOldTextFile) {
  if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
  const Case c = {"text file",
                  kKeyboardLines + "5\n",
                  {{"output.txt", "old"}},
                  kKeyboardHead + kResultsWriteFailed + kPause,
                  {{"output.txt", "old"}}};
  for (const Fault& fault : kWriteFaults) {
    SCOPED_TRACE(std::string(fault.syscall) + " " + fault.error);
    check(c, &c.input,
          injecting("output.txt.0.tmp", fault.syscall, fault.error));
  }
}

TEST(FileFaultTest, FailedLoadIsReported) {
  if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
  const Entries records = {{"output.dat", record(1, 2, 'a')}};
  const Case cases[] = {
      {"open", "3\n6\n", records, kInputMenu + kLoadOpenFailed, records},
      {"read", "3\n6\n", records, kInputMenu + kLoadShort, records},
  };
  check(cases[0], &cases[0].input, injecting("output.dat", "openat", "EACCES"));
  check(cases[1], &cases[1].input, injecting("output.dat", "read", "EIO"));
}

TEST(FileFaultTest, LinksToDevFull) {
  const std::string full = symlinkTo("/dev/full");
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
  const Case cases[] = {
      // A link in place of a file that is replaced is replaced itself:
      // nothing is ever written through it.
      {"lala.dat",
       kKeyboardLines + "6\n",
       {{"lala.dat", full}},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
      {"output.txt",
       kKeyboardLines + "5\n",
       {{"output.txt", full}},
       kKeyboardHead + kResultsWritten + kPause,
       {{"output.txt", results}}},
      {"temporary name",
       kKeyboardLines + "6\n",
       {{"lala.dat.0.tmp", full}},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat.0.tmp", full}, {"lala.dat", record(1, 1, 'h')}}},
      // Read, it gives endless NUL bytes: no number, and a 0/0 record.
      {"input.txt",
       "2\n6\n",
       {{"input.txt", full}},
       kInputMenu + kFileZeroCheck,
       {{"input.txt", full}}},
      {"output.dat",
       "3\n6\n",
       {{"output.dat", full}},
       kInputMenu + kLoadedThrice + kFileZeroCheck,
       {{"output.dat", full}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(FileFaultTest, FolderTheUserMayNotWrite) {
  // Root writes anywhere, so the program runs as nobody.
  if (geteuid() != 0 ||
      std::system("command -v setpriv >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as nobody";
  }
  const Harness as_nobody = {
      [](const std::filesystem::path&) {
        return std::vector<std::string>{"setpriv", "--reuid=nobody",
                                        "--regid=nogroup", "--clear-groups"};
      },
      [](const std::filesystem::path& folder) {
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec);
      }};
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const Case cases[] = {
      {"save", kKeyboardLines + "6\n", old,
       kKeyboardHead + kSaveFailed + kSaveFailed + kSaveFailed + kPause, old},
      {"text file", kKeyboardLines + "5\n", old,
       kKeyboardHead + kResultsWriteFailed + kPause, old},
  };
  checkAll(std::begin(cases), std::end(cases), as_nobody);
}

}  // namespace
