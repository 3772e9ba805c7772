// Files that fail while the program works with them: each system call of a
// save, a load and the write of output.txt made to fail or be interrupted
// in turn (through strace's fault injection), runs killed during a save,
// links to /dev/full, folders at the files' names, permissions, and a
// folder the user may not write.
// Every time the failure is reported, the old file stays whole, no
// temporary file is left and the exit status is 0.

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "fraction/fraction.h"
#include "tests/support/dialogue_cases.h"
#include "tests/support/other_users.h"
#include "tests/support/scratch_folder.h"

using namespace fractions::testing;

namespace {

const std::string kKeyboardLines = "1\n1 2 3 4\nhello\n";

bool straceWorks() {
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// The tests that inject failures, or watch the calls, through strace:
// skipped where strace is missing or may not trace (a container without
// the right to).
class InjectedFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
  }
};

// strace before the program, with whatever options follow. LeakSanitizer
// cannot work under a tracer; the runs without one check for leaks.
std::vector<std::string> strace(std::vector<std::string> options) {
  std::vector<std::string> command = {"strace", "-f", "-E",
                                      "ASAN_OPTIONS=detect_leaks=0"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

// A run of `c` in `folder` under strace, with `options` added, and the
// calls it made, as strace writes them with each descriptor's path: one
// line per call of the given system calls.
struct Traced {
  ProgramRun run;
  std::vector<std::string> calls;
};
Traced traced(const ScratchFolder& folder, const Case& c,
              const std::string& syscalls,
              const std::vector<std::string>& options = {}) {
  lay(folder, c.before);
  const std::filesystem::path log =
      folder.path().parent_path() /
      (folder.path().filename().string() + ".log");
  std::vector<std::string> arguments = {"-y", "-o", log.string(), "-e",
                                        "trace=" + syscalls};
  arguments.insert(arguments.end(), options.begin(), options.end());
  Traced result{runProgram(folder.path(), c.standardInput(), strace(arguments)),
                {}};
  std::istringstream text(readWholeFile(log));
  for (std::string line; std::getline(text, line);) {
    // Traced with -f, each line starts with the process number.
    const std::size_t call = line.find_first_not_of("0123456789 ");
    result.calls.push_back(line.substr(call == std::string::npos ? 0 : call));
  }
  std::filesystem::remove(log);
  return result;
}

// The calls a run of `c` makes, in a folder of its own.
std::vector<std::string> traceOf(const Case& c, const std::string& syscalls) {
  const ScratchFolder folder;
  return traced(folder, c, syscalls).calls;
}

// One call of a trace, with its number among the calls of its name, from
// 1, as strace's when= counts them.
struct Call {
  std::string text;  // as strace writes it: "fsync(3</tmp/...>) = 0"
  std::string name;  // "fsync"
  int number;
};

std::vector<Call> numberedCalls(const std::vector<std::string>& lines) {
  std::vector<Call> calls;
  std::map<std::string, int> counts;
  for (const std::string& line : lines) {
    const std::string name = line.substr(0, line.find('('));
    calls.push_back({line, name, ++counts[name]});
  }
  return calls;
}

// The index of the first call from `from` on whose name is one of
// `names`, or calls.size() when there is none.
std::size_t firstOf(const std::vector<Call>& calls, std::size_t from,
                    const std::set<std::string>& names) {
  while (from < calls.size() && names.count(calls[from].name) == 0) ++from;
  return from;
}

bool onTemporary(const Call& call) {
  return call.text.find(".tmp") != std::string::npos;
}

// The number strace gives (from 1) to the first call of `syscall` that
// touches a temporary file, whose name is random: a run of the same case
// makes the same calls up to there.
int firstCallOnTemporary(const Case& c, const std::string& syscall) {
  for (const Call& call : numberedCalls(traceOf(c, syscall))) {
    if (onTemporary(call)) return call.number;
  }
  ADD_FAILURE() << "no " << syscall << " on a temporary file";
  return 0;
}

// The calls that make a rename durable: the folder opened after it, its
// flush and its close, by their numbers, or 0 for one not found.
struct FolderCalls {
  int open = 0, flush = 0, close = 0;
};
constexpr char kFolderSyscalls[] = "rename,openat,fsync,close,write";
FolderCalls folderCallsAfterTheRename(const std::vector<Call>& calls) {
  FolderCalls folder;
  std::size_t at = firstOf(calls, 0, {"rename"});
  at = firstOf(calls, at, {"openat"});
  while (at < calls.size() &&
         calls[at].text.find("O_DIRECTORY") == std::string::npos) {
    at = firstOf(calls, at + 1, {"openat"});
  }
  if (at == calls.size()) return folder;
  folder.open = calls[at].number;
  if (const std::size_t flush = firstOf(calls, at, {"fsync"});
      flush < calls.size()) {
    folder.flush = calls[flush].number;
  }
  if (const std::size_t close = firstOf(calls, at, {"close"});
      close < calls.size()) {
    folder.close = calls[close].number;
  }
  return folder;
}

// Call number `when` of `syscall` (and every later one with "N+") gets
// strace's `action`: "error=EIO", or "retval=0", which skips the call.
Harness injectingAction(const std::string& syscall, const std::string& action,
                        const std::string& when) {
  return {
      [=](const std::filesystem::path&) {
        return strace({"-o", "/dev/null", "-e",
                       "inject=" + syscall + ":" + action + ":when=" + when});
      },
      {}};
}

// Call number `when` of `syscall` fails with `error`.
Harness injecting(const std::string& syscall, const std::string& error,
                  int when) {
  return injectingAction(syscall, "error=" + error, std::to_string(when));
}

struct Fault {
  const char* syscall;
  const char* action;
  const std::string& cause;
};

// A write that writes nothing gives no reason of its own; it is taken for
// an input/output error rather than tried again for ever.
const Fault kWriteFaults[] = {{"openat", "error=EACCES", kNoPermission},
                              {"fchmod", "error=EPERM", kNotPermitted},
                              {"write", "error=ENOSPC", kNoSpace},
                              {"write", "error=EDQUOT", kQuotaExceeded},
                              {"write", "retval=0", kInputOutputError},
                              {"fsync", "error=EIO", kInputOutputError},
                              {"close", "error=EIO", kInputOutputError},
                              {"close", "error=EINTR", kInterrupted},
                              {"rename", "error=EROFS", kReadOnlyFileSystem}};

// Runs the case `make` gives for each write fault's cause, with the fault
// injected into the first call of its kind on the replacement's temporary
// file.
void checkEachWriteFault(const std::function<Case(const std::string&)>& make) {
  for (const Fault& fault : kWriteFaults) {
    SCOPED_TRACE(std::string(fault.syscall) + " " + fault.action);
    const Case c = make(fault.cause);
    check(c, injectingAction(
                 fault.syscall, fault.action,
                 std::to_string(firstCallOnTemporary(c, fault.syscall))));
  }
}

// Each call on the temporary file of the first save fails in turn: that
// save is reported with its cause and leaves the old file whole; the next
// two succeed.
TEST_F(InjectedFaultTest, FailedSaveIsReportedAndCleanedUp) {
  checkEachWriteFault([](const std::string& cause) -> Case {
    return {"save",
            kKeyboardLines + "6\n",
            {{"lala.dat", "old"}},
            kKeyboardHead + saveFailed(cause) + kSaved + kSaved + kPause,
            {{"lala.dat", record(1, 1, 'h')}}};
  });
}

TEST_F(InjectedFaultTest, FailedWriteKeepsTheOldTextFile) {
  checkEachWriteFault([](const std::string& cause) -> Case {
    return {"text file",
            kKeyboardLines + "5\n",
            {{"output.txt", "old"}},
            kKeyboardHead + resultsWriteFailed(cause) + kPause};
  });
}

// Without an old file, nothing old is said to be kept.
TEST_F(InjectedFaultTest, FailedFirstSaveSaysNothingOfAnOldFile) {
  const Case c = {"save",
                  kKeyboardLines + "5\n",
                  {},
                  kKeyboardHead + resultsWriteFailed(kNoSpace, false) + kPause};
  check(c, injecting("write", "ENOSPC", firstCallOnTemporary(c, "write")));
}

TEST_F(InjectedFaultTest, InterruptedCallsAreMadeAgain) {
  const Case c = {"save",
                  kKeyboardLines + "6\n",
                  {{"lala.dat", "old"}},
                  kKeyboardHead + kSavedThrice + kPause,
                  {{"lala.dat", record(1, 1, 'h')}}};
  for (const char* syscall : {"openat", "write", "fsync"}) {
    SCOPED_TRACE(syscall);
    check(c, injecting(syscall, "EINTR", firstCallOnTemporary(c, syscall)));
  }
}

// The rename is flushed to disk with its folder before the save is called
// done; when that flush fails, the new file is in place and the message
// says so.
TEST_F(InjectedFaultTest, FolderIsFlushedAfterTheRename) {
  const Case save = {"save",
                     kKeyboardLines + "6\n",
                     {},
                     kKeyboardHead + notDurable("lala.dat", kInputOutputError) +
                         kSaved + kSaved + kPause,
                     {{"lala.dat", record(1, 1, 'h')}}};
  const std::vector<Call> calls = numberedCalls(traceOf(save, kFolderSyscalls));
  const std::size_t rename = firstOf(calls, 0, {"rename"});
  const std::size_t next = firstOf(calls, rename + 1, {"fsync", "write"});
  ASSERT_LT(next, calls.size()) << "no rename followed by a flush or write";
  EXPECT_EQ(calls[next].name, "fsync") << calls[next].text;
  EXPECT_FALSE(onTemporary(calls[next])) << calls[next].text;
  // The next write to standard output is the success text, which strace
  // writes as octal escapes ("\nдан"). A loaded machine has been seen to
  // slip a write to some inherited pipe in between, which says nothing
  // about the order.
  std::size_t success = firstOf(calls, next + 1, {"write"});
  while (success < calls.size() &&
         calls[success].text.rfind("write(1", 0) != 0) {
    success = firstOf(calls, success + 1, {"write"});
  }
  ASSERT_LT(success, calls.size()) << "no text after the folder's flush";
  EXPECT_NE(calls[success].text.find(R"(\n\320\264\320\260\320\275)"),
            std::string::npos)
      << calls[success].text;

  const FolderCalls folder = folderCallsAfterTheRename(calls);
  ASSERT_GT(folder.open, 0) << "no folder opened after the rename";
  ASSERT_GT(folder.flush, 0) << "no folder flushed";
  ASSERT_GT(folder.close, 0) << "no folder closed";
  check(save, injecting("fsync", "EIO", folder.flush));
  const Case text = {
      "text file",
      kKeyboardLines + "5\n",
      {},
      kKeyboardHead + notDurable("output.txt", kInputOutputError) + kPause,
      {{"output.txt", resultsOfHalfAndThreeQuarters("hello")}}};
  check(text, injecting("fsync", "EIO",
                        folderCallsAfterTheRename(
                            numberedCalls(traceOf(text, kFolderSyscalls)))
                            .flush));

  // The folder cannot be opened, nor the file for a flush of its file
  // system, or the folder cannot be closed after its flush: not durable
  // either.
  const FolderCalls text_folder =
      folderCallsAfterTheRename(numberedCalls(traceOf(text, kFolderSyscalls)));
  struct Row {
    const char* syscall;
    const char* error;
    std::string when;
    const std::string& cause;
  };
  const Row rows[] = {{"openat", "error=EACCES",
                       std::to_string(text_folder.open) + "+", kNoPermission},
                      {"close", "error=EIO", std::to_string(text_folder.close),
                       kInputOutputError}};
  // The folder cannot be opened and the file system's flush fails: the
  // folder's cause is told.
  const Case no_flush = {
      "syncfs",
      kKeyboardLines + "5\n",
      {},
      kKeyboardHead + notDurable("output.txt", kNoPermission) + kPause,
      {{"output.txt", resultsOfHalfAndThreeQuarters("hello")}}};
  check(no_flush, {[&text_folder](const std::filesystem::path&) {
                     return strace({"-o", "/dev/null", "-e",
                                    "inject=openat:error=EACCES:when=" +
                                        std::to_string(text_folder.open),
                                    "-e", "inject=syncfs:error=EIO"});
                   },
                   {}});
  for (const Row& row : rows) {
    const Case c = {
        row.syscall,
        kKeyboardLines + "5\n",
        {},
        kKeyboardHead + notDurable("output.txt", row.cause) + kPause,
        {{"output.txt", resultsOfHalfAndThreeQuarters("hello")}}};
    check(c, injectingAction(row.syscall, row.error, row.when));
  }
}

// Every temporary name is taken (each exclusive open says so): the saves
// end with that cause after a bounded number of names, and remove nothing.
TEST_F(InjectedFaultTest, EveryTemporaryNameTaken) {
  const std::string& exists = kAlreadyExists;
  const Case c = {"save",
                  kKeyboardLines + "6\n",
                  {{"lala.dat", "old"}},
                  kKeyboardHead + saveFailed(exists) + saveFailed(exists) +
                      saveFailed(exists) + kPause};
  const std::string first = std::to_string(firstCallOnTemporary(c, "openat"));
  const ScratchFolder folder;
  const Traced run =
      traced(folder, c, "openat,unlink,unlinkat",
             {"-e", "inject=openat:error=EEXIST:when=" + first + "+"});
  EXPECT_EQ(run.run.exit_status, 0);
  EXPECT_EQ(run.run.output, c.output);
  EXPECT_EQ(entriesOf(folder), c.entriesAfter());
  for (const std::string& call : run.calls) {
    EXPECT_EQ(call.find("unlink"), std::string::npos) << call;
  }
}

// Each save creates its temporary exclusively, never through a link, under
// a name of its own, NAME.<16 hex digits>.tmp; without entropy too, when
// the system gives none. A name that is taken costs one more attempt,
// under yet another name.
TEST_F(InjectedFaultTest, TemporaryNames) {
  const std::regex name(R"("lala\.dat\.[0-9a-f]{16}\.tmp")");
  const Case c = {"save",
                  kKeyboardLines + "6\n",
                  {},
                  kKeyboardHead + kSavedThrice + kPause,
                  {{"lala.dat", record(1, 1, 'h')}}};
  const std::string taken = std::to_string(firstCallOnTemporary(c, "openat"));
  for (const bool entropy : {true, false}) {
    SCOPED_TRACE(entropy ? "with entropy" : "without entropy");
    const ScratchFolder folder;
    std::vector<std::string> options = {
        "-e", "inject=openat:error=EEXIST:when=" + taken};
    // Injected only into calls that are traced.
    if (!entropy) {
      options.insert(options.end(), {"-e", "inject=getrandom:error=ENOSYS"});
    }
    const Traced run = traced(folder, c, "openat,getrandom", options);
    EXPECT_EQ(run.run.output, c.output);
    std::set<std::string> names;
    for (const std::string& call : run.calls) {
      if (call.find(".tmp") == std::string::npos) continue;
      std::smatch found;
      ASSERT_TRUE(std::regex_search(call, found, name)) << call;
      EXPECT_NE(call.find("O_CREAT|O_EXCL"), std::string::npos) << call;
      EXPECT_NE(call.find("O_NOFOLLOW"), std::string::npos) << call;
      names.insert(found.str());
    }
    // Three saves, and one more name for the one that was taken, each
    // drawn anew in all its digits.
    EXPECT_EQ(names.size(), 4u);
    // The 16 digits stand after the quote and "lala.dat.".
    const auto digits = [](const std::string& quoted) {
      return quoted.substr(10, 16);
    };
    for (const std::string& one : names) {
      for (const std::string& other : names) {
        if (one == other) continue;
        int same = 0;
        for (std::size_t at = 0; at < 16; ++at) {
          if (digits(one)[at] == digits(other)[at]) ++same;
        }
        EXPECT_LT(same, 8) << one << " " << other;
      }
    }
    EXPECT_EQ(entriesOf(folder), c.entriesAfter());
  }
}

// Runs killed during a save leave their temporary files behind; a later
// save goes around them and around a file planted under such a name, and
// removes none of them.
TEST_F(InjectedFaultTest, LeftoverTemporaryFilesNeverBlockASave) {
  ScratchFolder folder;
  const std::string planted = "lala.dat.0123456789abcdef.tmp";
  folder.write(planted, "planted");
  const std::string input = kKeyboardLines + "6\n";
  constexpr int kKilledRuns = 5;
  for (int run = 0; run < kKilledRuns; ++run) {
    const ProgramRun killed =
        runProgram(folder.path(), &input,
                   strace({"-o", "/dev/null", "-e",
                           "inject=fsync:signal=SIGKILL:when=1"}));
    EXPECT_TRUE(killed.finished);
    EXPECT_EQ(killed.exit_status, -1) << "not killed";
  }
  EXPECT_EQ(folder.names().size(), 1u + kKilledRuns);
  const std::set<std::string> leftovers = folder.names();

  const ProgramRun run = runProgram(folder.path(), &input);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, kKeyboardHead + kSavedThrice + kPause);
  std::set<std::string> expected = leftovers;
  expected.insert("lala.dat");
  EXPECT_EQ(folder.names(), expected);
  EXPECT_EQ(folder.read(planted), "planted");
  EXPECT_EQ(folder.read("lala.dat"), record(1, 1, 'h'));
}

// A replaced file keeps its permission bits; a new one gets 0666 less the
// umask, and so does one that replaces a link, whatever the link's target
// allows.
TEST(FileFaultTest, ReplacedFilesKeepTheirPermissions) {
  struct Case {
    const char* name;
    const char* answer;
    const char* file;
    std::filesystem::perms before;  // perms::unknown: no file before
    mode_t mask;
    std::filesystem::perms after;
    bool link = false;  // the file is a link to a private file
  };
  using std::filesystem::perms;
  const Case cases[] = {
      {"private records", "6", "lala.dat", perms(0600), 022, perms(0600)},
      {"group text file", "5", "output.txt", perms(0640), 077, perms(0640)},
      {"new records", "6", "lala.dat", perms::unknown, 022, perms(0644)},
      {"new text file, tight umask", "5", "output.txt", perms::unknown, 077,
       perms(0600)},
      {"a link at records", "6", "lala.dat", perms(0600), 022, perms(0644),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    if (c.link) {
      folder.write("target", "old");
      std::filesystem::permissions(folder.path() / "target", c.before);
      std::filesystem::create_symlink("target", folder.path() / c.file);
    } else if (c.before != perms::unknown) {
      folder.write(c.file, "old");
      std::filesystem::permissions(folder.path() / c.file, c.before);
    }
    const mode_t previous = umask(c.mask);
    const std::string input = kKeyboardLines + c.answer + "\n";
    const ProgramRun run = runProgram(folder.path(), &input);
    umask(previous);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(std::filesystem::status(folder.path() / c.file).permissions(),
              c.after);
  }
}

// A file read by name, whose path picks the calls that fail.
Harness readingFails(const std::string& file, const std::string& syscall,
                     const std::string& error, int when = 1) {
  return {[=](const std::filesystem::path& folder) {
            return strace({"-o", "/dev/null", "-P", file, "-P",
                           (std::filesystem::canonical(folder) / file).string(),
                           "-e",
                           "inject=" + syscall + ":error=" + error +
                               ":when=" + std::to_string(when)});
          },
          {}};
}

// A read that fails, at the start or further on, is told with its cause,
// and nothing is written after it, as for any file that fails.
TEST_F(InjectedFaultTest, FailedReadIsReported) {
  struct Row {
    Case c;
    Harness harness;
    int exit_status;
  };
  const Entries records = {{"output.dat", record(1, 2, 'a')}};
  const Entries text = {{"input.txt", "1 2 3 4\nsome text\n"}};
  // Longer than one read takes, so that the text line needs a second one.
  const Entries long_text = {
      {"input.txt", "1 2 3 4\n" + std::string(100000, 'x') + "\n"}};
  const Row rows[] = {
      {{"output.dat opened", "3\n6\n", records,
        kInputMenu + loadNotOpened(kNoPermission)},
       readingFails("output.dat", "openat", "EACCES"),
       0},
      {{"output.dat read", "3\n6\n", records,
        kInputMenu + loadNotRead(kInputOutputError)},
       readingFails("output.dat", "read", "EIO"),
       0},
      // A short first read leaves the rest of the record to a second one,
      // whose failure must not count as a byte read.
      {{"output.dat, a read after a short one",
        "3\n6\n",
        {{"output.dat", record(1, 2, 'a').substr(0, 8)}},
        kInputMenu + loadNotRead(kInputOutputError)},
       readingFails("output.dat", "read", "EIO", 2),
       0},
      {{"input.txt opened", "2\n6\n", text,
        kInputMenu + inputFileNotOpened(kNoPermission)},
       readingFails("input.txt", "openat", "EACCES"),
       0},
      {{"input.txt, first read", "2\n6\n", text,
        kInputMenu + inputFileNotRead(kInputOutputError)},
       readingFails("input.txt", "read", "EIO"),
       0},
      {{"input.txt, a later read", "2\n6\n", long_text,
        kInputMenu + inputFileNotRead(kInputOutputError)},
       readingFails("input.txt", "read", "EIO", 2),
       0},
  };
  for (const Row& row : rows) {
    check(row.c, row.harness, row.exit_status);
  }
}

// Each cause the program names in its own words, and one it leaves to the
// system's.
TEST_F(InjectedFaultTest, EachCauseIsNamed) {
  struct Row {
    const char* error;
    std::string cause;
  };
  const Row rows[] = {
      {"ENOTDIR", kNotAFolder},
      {"ELOOP", kTooManyLinks},
      {"ENAMETOOLONG", kNameTooLong},
      {"ENOMEM", "недостаточно памяти"},
      {"ENXIO", kNoSuchDevice},
      {"EBADF", "неверный дескриптор файла"},
      {"EAGAIN", kTryAgain},
      {"EEXIST", kAlreadyExists},
      {"EFBIG", kFileTooLarge},
      {"EOPNOTSUPP", "операция не поддерживается"},
      {"ETXTBSY", "файл занят выполняемой программой"},
      {"EMFILE", "программа открыла слишком много файлов"},
      {"ENFILE", "в системе открыто слишком много файлов"},
      {"EOVERFLOW", "размер или позиция файла слишком велики"},
      {"ESPIPE", "по файлу нельзя перемещаться"},
      {"EINVAL", "недопустимый аргумент"},
      {"EXDEV", kOtherFileSystem},
      {"EBUSY", kBusy},
      {"EDOM", std::generic_category().message(EDOM)},
  };
  const Entries text = {{"input.txt", "1 2 3 4\nsome text\n"}};
  for (const Row& row : rows) {
    const Case c = {row.error, "2\n6\n", text,
                    kInputMenu + inputFileNotOpened(row.cause)};
    check(c, readingFails("input.txt", "openat", row.error));
  }
  // Opened, but its kind cannot be learnt, or it cannot be made blocking
  // again (its flags unread, or unchanged).
  const Case unknown_kind = {
      "fstat", "2\n6\n", text,
      kInputMenu + inputFileNotOpened(kInputOutputError)};
  check(unknown_kind, readingFails("input.txt", "%fstat", "EIO"));
  for (const int when : {1, 2}) {
    const Case blocking = {"fcntl", "2\n6\n", text,
                           kInputMenu + inputFileNotOpened(kInputOutputError)};
    SCOPED_TRACE(when);
    check(blocking, readingFails("input.txt", "fcntl", "EIO", when));
  }
}

// Standard input and output failing: a read error is told and ends the
// run; a failed write leaves the files complete as the answers asked, and
// is told on standard error at the end. A reader gone from the pipe is
// such a failure too, not a signal that kills the program. Status 1.
TEST_F(InjectedFaultTest, FailedStandardStreams) {
  // The program's standard input and output are files beside its folder.
  const auto failing = [](const std::string& stream,
                          const std::string& injection) {
    return [=](const std::filesystem::path& folder) {
      const std::filesystem::path file =
          std::filesystem::canonical(folder.parent_path()) /
          (folder.filename().string() + "." + stream);
      return strace({"-o", "/dev/null", "-P", file.string(), "-e",
                     "inject=" + injection});
    };
  };
  const auto redirected_to_full = [](const std::filesystem::path&) {
    return std::vector<std::string>{"sh", "-c",
                                    "exec \"$0\" \"$@\" >/dev/full"};
  };
  struct Row {
    const char* name;
    std::function<std::vector<std::string>(const std::filesystem::path&)>
        runner;
    std::string output, errors;
    Entries after;
    std::string input = kKeyboardLines + "6\n";
  };
  const std::string written_lala = record(1, 1, 'h');
  // The output answer is the first byte of the third read.
  const std::string prefix = "1\n1 2 3 4\n";
  const std::string answer_in_third_read =
      prefix + std::string(2 * 65536 - prefix.size() - 1, 'x') + "\n6\n";
  const Row rows[] = {
      {"stdout full",
       failing("stdout", "write:error=ENOSPC"),
       "",
       standardOutputFailed(kNoSpace),
       {{"lala.dat", written_lala}}},
      {"stdout on /dev/full",
       redirected_to_full,
       "",
       standardOutputFailed(kNoSpace),
       {{"lala.dat", written_lala}}},
      {"stdout's reader gone",
       failing("stdout", "write:error=EPIPE:signal=SIGPIPE"),
       "",
       standardOutputFailed(kBrokenPipe),
       {{"lala.dat", written_lala}}},
      {"one write to stdout fails, the later ones would not",
       failing("stdout", "write:error=EIO:when=1"),
       "",
       standardOutputFailed(kInputOutputError),
       {{"lala.dat", written_lala}}},
      {"more than a buffer's worth to stdout full",
       failing("stdout", "write:error=ENOSPC"),
       "",
       standardOutputFailed(kNoSpace),
       {},
       prefix + std::string(3 * 4096, 'y') + "\n4\n"},
      // The first write that fails is the one of a full buffer, in the
      // middle of the results.
      {"stdout full at a full buffer",
       failing("stdout", "write:error=ENOSPC:when=4"),
       kKeyboardHead,
       standardOutputFailed(kNoSpace),
       {},
       prefix + std::string(3 * 4096, 'y') + "\n4\n"},
      {"stdin unreadable",
       failing("stdin", "read:error=EIO"),
       kInputMenu + standardInputNotRead(kInputOutputError),
       "",
       {}},
      // Standard input left non-blocking, with nothing in it: the wait for
      // it fails.
      {"the wait for stdin fails",
       [](const std::filesystem::path&) {
         std::vector<std::string> command = {
             "perl", "-MFcntl", "-e",
             "$^F = 9; pipe(my $r, my $w) or die; "
             "fcntl($r, F_SETFL, O_NONBLOCK) or die; "
             "open(STDIN, '<&', $r) or die; exec @ARGV or die"};
         const std::vector<std::string> traced = strace(
             {"-o", "/dev/null", "-e", "inject=poll:error=ENOMEM:when=1"});
         command.insert(command.end(), traced.begin(), traced.end());
         return command;
       },
       kInputMenu + standardInputNotRead("недостаточно памяти"),
       "",
       {}},
      {"stdin unreadable at the output answer",
       failing("stdin", "read:error=EIO:when=3"),
       kKeyboardHead + standardInputNotRead(kInputOutputError),
       "",
       {},
       answer_in_third_read},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    const ProgramRun run =
        runProgram(folder.path(), &row.input, row.runner(folder.path()));
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, row.output);
    EXPECT_EQ(run.errors, row.errors);
    EXPECT_EQ(entriesOf(folder), row.after);
  }
}

// Standard streams left non-blocking by whoever started the program are
// waited on: a slow reader of a long output and a slow writer of the
// input cut nothing.
// The processor time a process has taken so far, in clock ticks, from
// /proc; nothing where that cannot be read.
std::optional<long> processorTicksOf(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The name in parentheses may hold spaces: the fields are counted from
  // its end, where the third one, the state, starts.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    // User and system time.
    if (number >= 14) ticks += std::stol(field);
  }
  return ticks;
}

TEST(FileFaultTest, NonBlockingStandardStreams) {
  const std::string text(300000, 'x');
  // The last answer has no line end: its read finds the end of the input,
  // which is no reason to wait.
  const std::string input = "1\n1 2 3 4\n" + text + "\n4";
  // A program that ended early must fail the test, not end it.
  const auto previous_handler = std::signal(SIGPIPE, SIG_IGN);
  int to_program[2], from_program[2];
  ASSERT_EQ(pipe(to_program), 0);
  ASSERT_EQ(pipe(from_program), 0);
  for (const int end : {to_program[0], from_program[1]}) {
    ASSERT_EQ(fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK), 0);
  }
  const ScratchFolder folder;
  const std::vector<std::string> command = programCommand({}, {});
  std::vector<char*> arguments = argumentVector(command);
  const pid_t child = fork();
  if (child == 0) {
    if (dup2(to_program[0], 0) < 0 || dup2(from_program[1], 1) < 0 ||
        chdir(folder.path().c_str()) != 0) {
      _exit(127);
    }
    for (const int end :
         {to_program[0], to_program[1], from_program[0], from_program[1]}) {
      close(end);
    }
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  close(to_program[0]);
  close(from_program[1]);
  // The program finds nothing to read at first, and waits for it without
  // taking the processor; then its output fills the pipe long before
  // anybody reads it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::optional<long> ticks_before = processorTicksOf(child);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::optional<long> ticks_after = processorTicksOf(child);
  if (ticks_before && ticks_after) {
    // A tenth of the time waited, where a loop that polls takes all of it.
    EXPECT_LE(*ticks_after - *ticks_before, sysconf(_SC_CLK_TCK) * 3 / 100)
        << "the wait for input took the processor";
  }
  std::thread writer([&] {
    std::string_view rest = input;
    while (!rest.empty()) {
      const ssize_t written = write(to_program[1], rest.data(), rest.size());
      if (written <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    close(to_program[1]);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::string output;
  char bytes[4096];
  for (ssize_t got; (got = read(from_program[0], bytes, sizeof bytes)) > 0;) {
    output.append(bytes, static_cast<std::size_t>(got));
  }
  close(from_program[0]);
  writer.join();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(output,
            kKeyboardHead + resultsOfHalfAndThreeQuarters(text) + kPause);
  std::signal(SIGPIPE, previous_handler);
}

// The memory rows run only without a sanitizer that reserves address
// space of its own.
bool addressSpaceCanBeLimited() {
  return !builtWithSanitizerAllocator() &&
         std::system("command -v prlimit >/dev/null 2>&1") == 0;
}

std::vector<std::string> withAddressSpace(std::size_t mebibytes) {
  return {"prlimit", "--as=" + std::to_string(mebibytes << 20)};
}

// Memory that runs out gives one message and status 1; nothing of what
// was being built goes out, and the old file stays whole. The limit is met
// while the 48 MB line is stored; the results, which hold it once more,
// take their room whole before any of it is written.
TEST(FileFaultTest, MemoryRunsOut) {
  if (!addressSpaceCanBeLimited()) GTEST_SKIP() << "no address space limit";
  const std::string line(48'000'000, 'x');
  for (const char* answer : {"4", "5"}) {
    SCOPED_TRACE(std::string("answer ") + answer);
    ScratchFolder folder;
    folder.write("output.txt", "old");
    const std::string input = "1\n1 2 3 4\n" + line + "\n" + answer + "\n";
    const ProgramRun run =
        runProgram(folder.path(), &input, withAddressSpace(100));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.output.ends_with(kOutOfMemory)) << run.output.size();
    EXPECT_EQ(run.output.find("Сохранённые дроби"), std::string::npos);
    EXPECT_EQ(entriesOf(folder), (Entries{{"output.txt", "old"}}));
  }
}

// What the text does not keep is not stored: a line that goes on for
// 256 MiB of NUL bytes after its text reads in 64 MiB of address space.
TEST(FileFaultTest, MemoryStaysNearWhatIsKept) {
  if (!addressSpaceCanBeLimited()) GTEST_SKIP() << "no address space limit";
  const std::string head = "1 2 3 4\nab";
  ScratchFolder folder;
  folder.write("input.txt", head);
  // A sparse file: the NUL bytes take no room on the disk.
  std::filesystem::resize_file(folder.path() / "input.txt",
                               head.size() + (std::size_t{256} << 20));
  const std::string input = "2\n4\n";
  const ProgramRun run =
      runProgram(folder.path(), &input, withAddressSpace(64));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, kInputMenu + kOutputMenu +
                            resultsOfHalfAndThreeQuarters("ab") + kPause);
}

// The results take room for the text once, from the text they show: a
// 40 MB line, held by the stored fraction and once more by the results,
// fits in 125 MiB, where a stream that grew by doubling, or room taken
// for another fraction's text, would run out.
TEST(FileFaultTest, ResultsTakeRoomForTheirTextOnce) {
  if (!addressSpaceCanBeLimited()) GTEST_SKIP() << "no address space limit";
  const std::string line(40'000'000, 'x');
  ScratchFolder folder;
  const std::string input = "1\n1 2 3 4\n" + line + "\n4\n";
  const ProgramRun run =
      runProgram(folder.path(), &input, withAddressSpace(125));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output ==
              kKeyboardHead + resultsOfHalfAndThreeQuarters(line) + kPause)
      << run.output.size() << " bytes, ending "
      << run.output.substr(run.output.size() -
                           std::min<std::size_t>(run.output.size(), 200));
}

// A Windows-1251 line is converted into room taken once for what it
// becomes: 20 MB of "а", 40 MB in UTF-8, read, shown and held by the
// results fit in 110 MiB, where a conversion that grew by doubling would
// run out.
TEST(FileFaultTest, Windows1251LineTakesRoomOnce) {
  if (!addressSpaceCanBeLimited()) GTEST_SKIP() << "no address space limit";
  const std::size_t length = 20'000'000;
  ScratchFolder folder;
  folder.write("input.txt", "1 2 3 4\n" + std::string(length, '\xE0') + "\n");
  std::string shown;
  for (std::size_t count = 0; count < length; ++count) shown += "а";
  const std::string input = "2\n4\n";
  const ProgramRun run =
      runProgram(folder.path(), &input, withAddressSpace(110));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output == kInputMenu + kOutputMenu +
                                resultsOfHalfAndThreeQuarters(shown) + kPause)
      << run.output.size() << " bytes";
}

// What is not a regular file is refused at once, never waited on.
TEST(FileFaultTest, FilesThatAreNotRegular) {
  const std::string full = symlinkTo("/dev/full");
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
  const Case cases[] = {
      // A link in place of a file that is replaced is replaced itself:
      // nothing is ever written through it.
      {"a link at lala.dat",
       kKeyboardLines + "6\n",
       {{"lala.dat", full}},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
      {"a link at output.txt",
       kKeyboardLines + "5\n",
       {{"output.txt", full}},
       kKeyboardHead + kResultsWritten + kPause,
       {{"output.txt", results}}},
      {"a device at input.txt",
       "2\n6\n",
       {{"input.txt", full}},
       kInputMenu + inputFileNotOpened(kNotRegularFile)},
      {"a device at output.dat",
       "3\n6\n",
       {{"output.dat", full}},
       kInputMenu + loadNotOpened(kNotRegularFile)},
      {"a FIFO at input.txt",
       "2\n6\n",
       {{"input.txt", kFifo}},
       kInputMenu + inputFileNotOpened(kNotRegularFile)},
      {"a FIFO at output.dat",
       "3\n6\n",
       {{"output.dat", kFifo}},
       kInputMenu + loadNotOpened(kNotRegularFile)},
      {"a socket at input.txt",
       "2\n6\n",
       {{"input.txt", kSocket}},
       kInputMenu + inputFileNotOpened(kNotRegularFile)},
      // A FIFO is written into, never replaced; nobody reading it is a
      // failure, told at once.
      {"a FIFO nobody reads at lala.dat",
       kKeyboardLines + "6\n",
       {{"lala.dat", kFifo}},
       kKeyboardHead + saveFailed(kNoReader, false) +
           saveFailed(kNoReader, false) + saveFailed(kNoReader, false) +
           kPause},
      {"a FIFO nobody reads at output.txt",
       kKeyboardLines + "5\n",
       {{"output.txt", kFifo}},
       kKeyboardHead + resultsWriteFailed(kNoReader, false) + kPause},
      {"a socket at output.txt",
       kKeyboardLines + "5\n",
       {{"output.txt", kSocket}},
       kKeyboardHead + resultsWriteFailed(kNotRegularFile, false) + kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// A FIFO with a reader, and a terminal or any other character device, at
// a written file's name: the bytes go into it, as a shell's redirection
// sends them, and it stays what it was.
TEST(FileFaultTest, WrittenIntoFifosAndDevices) {
  struct Row {
    const char* name;
    const char* file;
    bool device;  // /dev/null's kind of node, or a FIFO
    std::string answer;
    std::string told;
    std::string received;
  };
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
  const std::string records =
      record(1, 2, '\0') + record(3, 4, '\0') + record(1, 1, 'h');
  const Row rows[] = {
      {"a FIFO at lala.dat", "lala.dat", false, "6", kSavedThrice, records},
      {"a FIFO at output.txt", "output.txt", false, "5", kResultsWritten,
       results},
      {"a device at lala.dat", "lala.dat", true, "6", kSavedThrice, ""},
      {"a device at output.txt", "output.txt", true, "5", kResultsWritten, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScratchFolder folder;
    const std::filesystem::path path = folder.path() / row.file;
    if (row.device) {
      if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        std::cout << "no device node may be made here: " << std::strerror(errno)
                  << "\n";
        continue;
      }
    } else {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    // Opened for reading and writing, the FIFO has its reader all along
    // and never reads an end; the pipe holds what the program writes.
    const int reader =
        row.device ? -1 : open(path.c_str(), O_RDWR | O_NONBLOCK);
    const std::string input = kKeyboardLines + row.answer + "\n";
    const ProgramRun run = runProgram(folder.path(), &input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, kKeyboardHead + row.told + kPause);
    std::string received;
    char bytes[4096];
    for (ssize_t got;
         reader >= 0 && (got = read(reader, bytes, sizeof bytes)) > 0;) {
      received.append(bytes, static_cast<std::size_t>(got));
    }
    if (reader >= 0) close(reader);
    EXPECT_EQ(received, row.received);
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_EQ(row.device ? S_ISCHR(status.st_mode) : S_ISFIFO(status.st_mode),
              true);
    EXPECT_EQ(folder.names(), std::set<std::string>{row.file});
  }
}

// Device nodes whose driver the system lacks (a major number of those for
// local use), as a disk or a port taken away leaves them: opening one says
// ENXIO, which is told as it is. A block device is never opened, driver or
// none.
TEST(FileFaultTest, DevicesWithoutTheirDriver) {
  struct Row {
    const char* name;
    const char* file;
    mode_t kind;
    std::string input;
    std::string output;
  };
  const Row rows[] = {
      {"at input.txt", "input.txt", S_IFCHR, "2\n6\n",
       kInputMenu + inputFileNotOpened(kNoSuchDevice)},
      {"at output.txt", "output.txt", S_IFCHR, kKeyboardLines + "5\n",
       kKeyboardHead + resultsWriteFailed(kNoSuchDevice, false) + kPause},
      {"a disk at output.txt", "output.txt", S_IFBLK, kKeyboardLines + "5\n",
       kKeyboardHead + resultsWriteFailed(kNotRegularFile, false) + kPause},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScratchFolder folder;
    const std::filesystem::path path = folder.path() / row.file;
    if (mknod(path.c_str(), row.kind | 0666, makedev(240, 0)) != 0) {
      std::cout << "no device node may be made here: " << std::strerror(errno)
                << "\n";
      continue;
    }
    // A file system mounted nodev refuses every device with EACCES.
    const int probe = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (probe >= 0 || errno != ENXIO) {
      std::cout << "the node does not say ENXIO here: " << std::strerror(errno)
                << "\n";
      if (probe >= 0) close(probe);
      continue;
    }
    const ProgramRun run = runProgram(folder.path(), &row.input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, row.output);
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, row.kind);
    EXPECT_EQ(folder.names(), std::set<std::string>{row.file});
  }
}

// A file mounted over its name, as a container is given one: no rename
// can replace it, so it is written in place, and that is told once. A
// mount that may only be read is told as such, and stays as it was.
TEST(FileFaultTest, BindMountedFiles) {
  if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs root and a mount namespace of the test's own";
  }
  struct Row {
    const char* name;
    const char* file;
    bool read_only;
    std::string answer;
    std::string told;
    std::string after;
    // A call that fails on the mounted file, through strace.
    const char* injection = nullptr;
  };
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
  // Longer than what replaces it, so that a write in place must empty it.
  const std::string old(1000, 'o');
  const std::string io_error = saveFailed(kInputOutputError);
  const std::string no_room = lostInPlace("lala.dat", kNoSpace);
  const std::string unclosed = lostInPlace("lala.dat", kInputOutputError);
  const std::string unflushed = notDurable("lala.dat", kInputOutputError);
  const Row rows[] = {
      // Each step in place that fails: emptying leaves the old content,
      // a write that fails after it has lost it, and so has a close that
      // fails after the write; a flush that fails leaves the new content
      // unconfirmed.
      {"emptying lala.dat fails", "lala.dat", false, "6",
       io_error + io_error + io_error, old, "ftruncate:error=EIO"},
      {"writing lala.dat fails", "lala.dat", false, "6",
       no_room + no_room + no_room, "", "write:error=ENOSPC"},
      {"closing lala.dat fails", "lala.dat", false, "6",
       unclosed + unclosed + unclosed, record(1, 1, 'h'), "close:error=EIO"},
      {"flushing lala.dat fails", "lala.dat", false, "6",
       unflushed + unflushed + unflushed, record(1, 1, 'h'), "fsync:error=EIO"},
      {"lala.dat", "lala.dat", false, "6",
       savedWith(writtenInPlace("lala.dat", kBusy)) + kSaved + kSaved,
       record(1, 1, 'h')},
      {"output.txt", "output.txt", false, "5",
       resultsWrittenWith(writtenInPlace("output.txt", kBusy)), results},
      {"read-only lala.dat", "lala.dat", true, "6",
       saveFailed(kReadOnlyFileSystem) + saveFailed(kReadOnlyFileSystem) +
           saveFailed(kReadOnlyFileSystem),
       old},
      {"read-only output.txt", "output.txt", true, "5",
       resultsWriteFailed(kReadOnlyFileSystem), old},
  };
  const bool can_inject = straceWorks();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.injection && !can_inject) continue;
    const ScratchFolder host, folder;
    host.write(row.file, old);
    folder.write(row.file, "under the mount");
    const std::string mount =
        std::string("mount --bind \"$1\" \"$2\"") +
        (row.read_only ? " && mount -o remount,ro,bind \"$2\"" : "") +
        " && shift 2 && exec \"$@\"";
    const std::string input = kKeyboardLines + row.answer + "\n";
    const std::string mounted = (folder.path() / row.file).string();
    std::vector<std::string> runner = {
        "unshare", "-m", "--propagation",
        "private", "sh", "-c",
        mount,     "sh", (host.path() / row.file).string(),
        mounted};
    if (row.injection) {
      const std::vector<std::string> injecting =
          strace({"-o", "/dev/null", "-P", mounted, "-e",
                  std::string("inject=") + row.injection});
      runner.insert(runner.end(), injecting.begin(), injecting.end());
    }
    const ProgramRun run = runProgram(folder.path(), &input, runner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, kKeyboardHead + row.told + kPause);
    EXPECT_EQ(host.read(row.file), row.after);
    EXPECT_EQ(folder.read(row.file), "under the mount");
    EXPECT_EQ(folder.names(), std::set<std::string>{row.file});
  }
}

// A folder at a file's name: it cannot be read as input, and it is never
// replaced or written into.
TEST(FileFaultTest, FoldersInTheWay) {
  const Case cases[] = {
      {"input.txt",
       "2\n6\n",
       {{"input.txt", kFolder}},
       kInputMenu + inputFileNotOpened(kIsAFolder)},
      {"output.dat",
       "3\n6\n",
       {{"output.dat", kFolder}},
       kInputMenu + loadNotOpened(kIsAFolder)},
      {"output.txt",
       kKeyboardLines + "5\n",
       {{"output.txt", kFolder}},
       kKeyboardHead + resultsWriteFailed(kIsAFolder, false) + kPause},
      {"lala.dat",
       kKeyboardLines + "6\n",
       {{"lala.dat", kFolder}},
       kKeyboardHead + saveFailed(kIsAFolder, false) +
           saveFailed(kIsAFolder, false) + saveFailed(kIsAFolder, false) +
           kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// The program run as a user without rights, in a folder whose mode and
// files' modes `prepare` sets.
Harness withoutRights(
    std::function<void(const std::filesystem::path&)> prepare) {
  const std::string user = std::to_string(userWithoutRights());
  return {[user](const std::filesystem::path&) {
            return std::vector<std::string>{"setpriv", "--reuid=" + user,
                                            "--regid=" + user,
                                            "--clear-groups"};
          },
          std::move(prepare)};
}

void setMode(const std::filesystem::path& path, unsigned mode) {
  std::filesystem::permissions(path, std::filesystem::perms(mode));
}

TEST(FileFaultTest, FolderTheUserMayNotWrite) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  // The files themselves may be written by anybody: the folder is what
  // stops the new ones.
  const Harness harness =
      withoutRights([](const std::filesystem::path& folder) {
        setMode(folder / "lala.dat", 0666);
        setMode(folder / "output.txt", 0666);
        setMode(folder, 0555);
      });
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const std::string failed = saveFailed(kNoPermission);
  const Case cases[] = {
      {"save", kKeyboardLines + "6\n", old,
       kKeyboardHead + failed + failed + failed + kPause},
      {"text file", kKeyboardLines + "5\n", old,
       kKeyboardHead + resultsWriteFailed(kNoPermission) + kPause},
  };
  checkAll(std::begin(cases), std::end(cases), harness);
}

// A folder the user may write but not read: its flush cannot be had, and
// the file system's, through the new file, makes the renames durable.
TEST(FileFaultTest, FolderTheUserMayNotRead) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  const Harness harness = withoutRights(
      [](const std::filesystem::path& folder) { setMode(folder, 0333); });
  const Case cases[] = {
      {"save",
       kKeyboardLines + "6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
      {"text file",
       kKeyboardLines + "5\n",
       {},
       kKeyboardHead + kResultsWritten + kPause,
       {{"output.txt", resultsOfHalfAndThreeQuarters("hello")}}},
  };
  checkAll(std::begin(cases), std::end(cases), harness);
  // A new file its user may only read is flushed through a read-only open.
  const mode_t previous = umask(0222);
  check(cases[1], harness);
  // A new file its user may neither read nor write, as a umask of 0666
  // makes it, cannot be opened to be flushed, which is told; the saves
  // after it find the file protected from its user, as a shell's
  // redirection would.
  umask(0666);
  check({"save of a file of no access",
         kKeyboardLines + "6\n",
         {},
         kKeyboardHead + notDurable("lala.dat", kNoPermission) +
             saveFailed(kWriteProtected) + saveFailed(kWriteProtected) + kPause,
         {{"lala.dat", record(1, 2, '\0')}}},
        harness);
  umask(previous);
  // An old file its user may only write keeps that mode, and is flushed
  // through a write-only open.
  const Harness write_only =
      withoutRights([](const std::filesystem::path& folder) {
        for (const char* name : {"lala.dat", "output.txt"}) {
          const std::filesystem::path file = folder / name;
          ASSERT_EQ(
              chown(file.c_str(), userWithoutRights(), userWithoutRights()), 0);
          setMode(file, 0200);
        }
        setMode(folder, 0333);
      });
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const Case write_only_cases[] = {
      {"save over a write-only file",
       kKeyboardLines + "6\n",
       old,
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}, {"output.txt", "old"}}},
      {"text file over a write-only file",
       kKeyboardLines + "5\n",
       old,
       kKeyboardHead + kResultsWritten + kPause,
       {{"lala.dat", "old"},
        {"output.txt", resultsOfHalfAndThreeQuarters("hello")}}},
  };
  checkAll(std::begin(write_only_cases), std::end(write_only_cases),
           write_only);
}

// A library user's save with descriptor 0 closed, in a folder it may not
// read: the open that flushes through the new file may be given
// descriptor 0, which is as good as any, and it is closed again.
TEST(FileFaultTest, SaveWithDescriptorZeroClosed) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  const ScratchFolder folder;
  const uid_t user = userWithoutRights();
  setMode(folder.path(), 0333);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0 ||
        chdir(folder.path().c_str()) != 0) {
      _exit(10);
    }
    close(0);
    std::ostringstream messages;
    const bool saved = Fraction(1, 2).save(messages);
    if (!saved) _exit(11);
    if (messages.str() != kSaved) {
      std::cerr << messages.str();
      _exit(12);
    }
    if (fcntl(0, F_GETFD) != -1) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 11: not saved; 12: a message of its failure; 13: descriptor 0 left
  // open.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  setMode(folder.path(), 0755);
  EXPECT_EQ(folder.read("lala.dat"), record(1, 2, '\0'));
}

// A file its user could not open for writing is not replaced, although
// the folder would let a rename do it; root keeps root's rights.
TEST(FileFaultTest, WriteProtectedFilesAreLeftAlone) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  const auto protect = [](const std::filesystem::path& folder) {
    setMode(folder / "lala.dat", 0444);
    setMode(folder / "output.txt", 0444);
    setMode(folder, 0777);
  };
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const std::string protected_save = saveFailed(kWriteProtected);
  const Case without_rights[] = {
      {"save", kKeyboardLines + "6\n", old,
       kKeyboardHead + protected_save + protected_save + protected_save +
           kPause},
      {"text file", kKeyboardLines + "5\n", old,
       kKeyboardHead + resultsWriteFailed(kWriteProtected) + kPause},
  };
  checkAll(std::begin(without_rights), std::end(without_rights),
           withoutRights(protect));
  const Case as_root[] = {
      {"save",
       kKeyboardLines + "6\n",
       old,
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}, {"output.txt", "old"}}},
  };
  checkAll(std::begin(as_root), std::end(as_root), {{}, protect});
}

// A failed look at the old file may hide a private or a protected one:
// that save ends there with its cause and leaves the file as it was, for
// root too; the next ones, which can look, replace it.
TEST_F(InjectedFaultTest, FailedLookAtTheOldFile) {
  const auto keepPrivate = [](const std::filesystem::path& folder) {
    setMode(folder / "lala.dat", 0600);
    setMode(folder / "output.txt", 0444);
  };
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const std::string failed = saveFailed(kInputOutputError);
  const Case cases[] = {
      {"lala.dat",
       kKeyboardLines + "6\n",
       old,
       kKeyboardHead + failed + kSaved + kSaved + kPause,
       {{"lala.dat", record(1, 1, 'h')}, {"output.txt", "old"}}},
      {"output.txt", kKeyboardLines + "5\n", old,
       kKeyboardHead + resultsWriteFailed(kInputOutputError) + kPause},
  };
  for (const Case& c : cases) {
    Harness harness = readingFails(c.name, "newfstatat", "EIO");
    harness.prepare = keepPrivate;
    check(c, harness);
  }
  // Only a refusal of the user's rights marks the file write-protected;
  // any other failure to ask (a read-only mount, say) leaves the answer to
  // the writing, which meets the real cause, or here succeeds.
  const Case asked = {"asking for the right to write fails",
                      kKeyboardLines + "6\n",
                      {{"lala.dat", "old"}},
                      kKeyboardHead + kSavedThrice + kPause,
                      {{"lala.dat", record(1, 1, 'h')}}};
  check(asked, readingFails("lala.dat", "faccessat,faccessat2", "EROFS"));
}

// The temporary is created with the bits of the file it replaces in the
// open itself, never wider for a moment: a private file's is 0600 from
// the start, a new file's 0666 less the umask.
TEST_F(InjectedFaultTest, TemporaryIsCreatedWithTheFilesBits) {
  struct Row {
    const char* file;
    const char* answer;
    bool old;
    const char* mode;
    int temporaries;
  };
  const Row rows[] = {{"lala.dat", "6", true, ", 0600)", 3},
                      {"output.txt", "5", false, ", 0666)", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const Case c = {row.file, kKeyboardLines + row.answer + "\n", {}, ""};
    const ScratchFolder folder;
    if (row.old) {
      folder.write(row.file, "old");
      setMode(folder.path() / row.file, 0600);
    }
    const Traced run = traced(folder, c, "openat");
    int temporaries = 0;
    for (const Call& call : numberedCalls(run.calls)) {
      if (!onTemporary(call) ||
          call.text.find("O_CREAT") == std::string::npos) {
        continue;
      }
      ++temporaries;
      EXPECT_NE(call.text.find(row.mode), std::string::npos) << call.text;
    }
    EXPECT_EQ(temporaries, row.temporaries);
  }
}

// A user without rights who watches the folder and opens every temporary
// it sees, until stopped: the names it managed to open.
class Racer {
 public:
  Racer(const std::filesystem::path& folder, uid_t user) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      if (setgroups(0, nullptr) != 0 || setgid(user) != 0 ||
          setuid(user) != 0) {
        _exit(127);
      }
      race(folder.c_str(), ends[1]);
    }
    close(ends[1]);
    opened_ = ends[0];
  }
  Racer(const Racer&) = delete;
  Racer& operator=(const Racer&) = delete;
  ~Racer() { stop(); }

  std::string stop() {
    std::string names;
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      char bytes[256];
      for (ssize_t got; (got = read(opened_, bytes, sizeof bytes)) > 0;) {
        names.append(bytes, static_cast<std::size_t>(got));
      }
      close(opened_);
    }
    return names;
  }

 private:
  [[noreturn]] static void race(const char* folder, int opened) {
    char path[4096];
    for (;;) {
      DIR* listing = opendir(folder);
      if (listing == nullptr) continue;
      while (const dirent* entry = readdir(listing)) {
        if (std::strstr(entry->d_name, ".tmp") == nullptr) continue;
        std::snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        const int file = open(path, O_RDONLY | O_NONBLOCK);
        if (file >= 0) {
          close(file);
          (void)!write(opened, entry->d_name, std::strlen(entry->d_name));
          (void)!write(opened, "\n", 1);
        }
      }
      closedir(listing);
    }
  }

  pid_t pid_ = -1;
  int opened_ = -1;
};

// Another user never opens the temporary of a private file, however long
// it stands before its bits are set and whatever the umask allows.
TEST_F(InjectedFaultTest, PrivateSavesStayPrivate) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  struct Row {
    const char* file;
    const char* answer;
    mode_t mask;
  };
  const Row rows[] = {{"lala.dat", "6", 022}, {"output.txt", "5", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const ScratchFolder folder;
    folder.write(row.file, "old");
    setMode(folder.path() / row.file, 0600);
    setMode(folder.path(), 0755);
    const std::string input = kKeyboardLines + row.answer + "\n";
    Racer racer(folder.path(), userWithoutRights());
    const mode_t previous = umask(row.mask);
    // The gap before the bits are set is made long enough to be found.
    const ProgramRun run = runProgram(
        folder.path(), &input,
        strace({"-o", "/dev/null", "-e", "inject=fchmod:delay_enter=200000"}));
    umask(previous);
    EXPECT_EQ(racer.stop(), "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(std::filesystem::status(folder.path() / row.file).permissions(),
              std::filesystem::perms(0600));
  }
}

// A signal that would end the program, coming at any call of a save,
// ends it as that signal does, but only once the temporary is gone: the
// file is the old one or the new one, whole, and nothing else is there.
// What the old file's access is carried by can fail too. A file system
// without extended attributes has none to carry, and the save is as any;
// any other failure, or an owner and group the saver cannot give, leaves
// the new file its owner's alone, and says so. Root can give an owner, but
// not once fchown is made to fail; a group that stays the same needs none.
TEST_F(InjectedFaultTest, CarriedAccessThatFails) {
  struct Row {
    const char* name;
    std::string injection;
    bool foreign_owner;
    bool foreign_group;
    bool attribute;
    std::string narrowed;  // the cause told, or nothing
    bool attribute_carried = false;
  };
  // An attribute's room, found too small, is asked again: another process
  // may have made the names or the value longer between the two looks.
  const Row rows[] = {
      {"no extended attributes here", "llistxattr:error=EOPNOTSUPP", false,
       false, false, ""},
      {"the attributes' names unread", "llistxattr:error=EIO", false, false,
       false, kInputOutputError},
      {"the attributes' names grown since their size was asked",
       "llistxattr:error=ERANGE:when=1", false, false, true, "", true},
      {"an attribute unread", "lgetxattr:error=EIO", false, false, true,
       kInputOutputError},
      {"an attribute grown since its size was asked",
       "lgetxattr:error=ERANGE:when=1", false, false, true, "", true},
      {"an attribute whose size cannot be asked",
       "lgetxattr:error=ERANGE:when=1..2", false, false, true,
       std::generic_category().message(ERANGE)},
      {"an attribute gone since it was listed", "lgetxattr:error=ENODATA",
       false, false, true, ""},
      {"the new file's owner unread",
       "newfstatat:error=EIO:when=" +
           std::to_string(firstCallOnTemporary({"text file",
                                                kKeyboardLines + "5\n",
                                                {{"output.txt", "old"}},
                                                ""},
                                               "newfstatat")),
       false, false, false, kInputOutputError},
      {"neither owner nor group given", "fchown:error=EPERM", true, true, false,
       kNotPermitted},
      {"the owner not given, the group the same", "fchown:error=EPERM", true,
       false, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if ((row.foreign_owner || row.foreign_group) && geteuid() != 0) continue;
    const ScratchFolder folder;
    folder.write("output.txt", "old");
    const std::filesystem::path file = folder.path() / "output.txt";
    setMode(file, 0640);
    if (row.attribute &&
        setxattr(file.c_str(), "user.origin", "x", 1, 0) != 0) {
      continue;
    }
    const uid_t other = userWithoutRights();
    ASSERT_EQ(chown(file.c_str(), row.foreign_owner ? other : getuid(),
                    row.foreign_group ? other : getgid()),
              0);
    const std::string input = kKeyboardLines + "5\n";
    const ProgramRun run = runProgram(
        folder.path(), &input,
        strace({"-o", "/dev/null", "-e", "inject=" + row.injection}));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(
        run.output,
        kKeyboardHead +
            resultsWrittenWith(row.narrowed.empty()
                                   ? ""
                                   : ownersAlone("output.txt", row.narrowed)) +
            kPause);
    EXPECT_EQ(folder.read("output.txt"),
              resultsOfHalfAndThreeQuarters("hello"));
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms(row.narrowed.empty() ? 0640 : 0600));
    EXPECT_EQ(getxattr(file.c_str(), "user.origin", nullptr, 0) == 1,
              row.attribute_carried);
  }
}

TEST_F(InjectedFaultTest, EndingSignalsDuringASaveLeaveNoTemporary) {
  const std::string input = kKeyboardLines + "5\n";
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
  const Case c = {"text file", input, {{"output.txt", "old"}}, ""};
  struct Signal {
    const char* name;
    int number;
  };
  const Signal signals[] = {{"SIGTERM", SIGTERM},
                            {"SIGINT", SIGINT},
                            {"SIGHUP", SIGHUP},
                            {"SIGQUIT", SIGQUIT}};
  for (const char* syscall :
       {"openat", "fchmod", "write", "fsync", "close", "rename"}) {
    const int when = firstCallOnTemporary(c, syscall);
    for (const Signal& signal : signals) {
      SCOPED_TRACE(std::string(syscall) + " " + signal.name);
      const ScratchFolder folder;
      folder.write("output.txt", "old");
      const ProgramRun run = runProgram(
          folder.path(), &input,
          strace({"-o", "/dev/null", "-e",
                  "inject=" + std::string(syscall) + ":signal=" + signal.name +
                      ":when=" + std::to_string(when)}));
      EXPECT_EQ(run.signal, signal.number);
      EXPECT_EQ(folder.names(), std::set<std::string>{"output.txt"});
      const std::string after = folder.read("output.txt");
      EXPECT_TRUE(after == "old" || after == results) << after;
    }
  }
}

// A file-size limit is a failure like a full disk: told with its own
// words, the old file whole and no temporary left; the program goes on.
// The signals of the program's own faults are not held back during a save:
// such a program cannot be trusted to finish it, and ends at once, leaving
// the old file as it was.
TEST_F(InjectedFaultTest, FaultSignalsDuringASaveEndItAtOnce) {
  const std::string input = kKeyboardLines + "5\n";
  const Case c = {"text file", input, {{"output.txt", "old"}}, ""};
  const int when = firstCallOnTemporary(c, "fsync");
  // No core file: the program's folder is checked, and a dump takes time.
  rlimit core_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &core_limit), 0);
  const rlimit no_core{0, core_limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &no_core), 0);
  struct Signal {
    const char* name;
    int number;
  };
  const Signal signals[] = {{"SIGABRT", SIGABRT}, {"SIGSYS", SIGSYS}};
  for (const Signal& signal : signals) {
    SCOPED_TRACE(signal.name);
    const ScratchFolder folder;
    folder.write("output.txt", "old");
    const ProgramRun run =
        runProgram(folder.path(), &input,
                   strace({"-o", "/dev/null", "-e",
                           "inject=fsync:signal=" + std::string(signal.name) +
                               ":when=" + std::to_string(when)}));
    EXPECT_EQ(run.signal, signal.number);
    EXPECT_EQ(folder.read("output.txt"), "old");
  }
  setrlimit(RLIMIT_CORE, &core_limit);
}

TEST(FileFaultTest, FileSizeLimit) {
  if (std::system("command -v prlimit >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no prlimit";
  }
  // Standard output, a file too, stays below the limit; the results do
  // not.
  const std::string text(3000, 'x');
  const Case c = {"text file",
                  "1\n1 2 3 4\n" + text + "\n5\n",
                  {{"output.txt", "old"}},
                  kKeyboardHead + resultsWriteFailed(kFileTooLarge) + kPause};
  check(c, {[](const std::filesystem::path&) {
              return std::vector<std::string>{"prlimit", "--fsize=2000"};
            },
            {}});

  // Standard output meets the limit: that is told at the end, with status
  // 1, and the files are written all the same.
  const std::string told = kKeyboardHead + kResultsWritten + kPause;
  const ScratchFolder folder;
  const std::string input = "1\n1 2 3 4\nhello\n5\n";
  const ProgramRun run =
      runProgram(folder.path(), &input, {"prlimit", "--fsize=300"});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, told.substr(0, 300));
  EXPECT_EQ(run.errors, standardOutputFailed(kFileTooLarge));
  EXPECT_EQ(folder.read("output.txt"), resultsOfHalfAndThreeQuarters("hello"));
}

// A library user who blocks SIGXFSZ to handle it keeps the one a save
// over the limit raised, pending and blocked as before, while the save
// fails with its cause.
TEST(FileFaultTest, FileSizeSignalHeldByTheCaller) {
  const ScratchFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sigset_t file_size;
    sigemptyset(&file_size);
    sigaddset(&file_size, SIGXFSZ);
    const rlimit limit{4, 4};
    if (chdir(folder.path().c_str()) != 0 ||
        sigprocmask(SIG_BLOCK, &file_size, nullptr) != 0 ||
        setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      _exit(10);
    }
    std::ostringstream messages;
    if (Fraction(1, 2).save(messages)) _exit(11);
    if (messages.str() != saveFailed(kFileTooLarge, false)) {
      std::cerr << messages.str();
      _exit(12);
    }
    sigset_t pending, blocked;
    if (sigpending(&pending) != 0 || sigismember(&pending, SIGXFSZ) != 1) {
      _exit(13);
    }
    if (sigprocmask(SIG_BLOCK, nullptr, &blocked) != 0 ||
        sigismember(&blocked, SIGXFSZ) != 1) {
      _exit(14);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // 11: saved; 12: another message; 13: the signal taken off; 14: no
  // longer blocked.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.names(), std::set<std::string>{});
}

// A temporary that cannot be removed after a failure is named, with its
// cause, after the failure itself.
TEST_F(InjectedFaultTest, TemporaryThatCannotBeRemoved) {
  const std::string input = kKeyboardLines + "5\n";
  const Case c = {"text file", input, {{"output.txt", "old"}}, ""};
  const ScratchFolder folder;
  folder.write("output.txt", "old");
  const ProgramRun run =
      runProgram(folder.path(), &input,
                 strace({"-o", "/dev/null", "-e",
                         "inject=rename:error=EROFS:when=" +
                             std::to_string(firstCallOnTemporary(c, "rename")),
                         "-e", "inject=unlink:error=EPERM"}));
  EXPECT_EQ(run.exit_status, 0);
  const std::set<std::string> names = folder.names();
  ASSERT_EQ(names.size(), 2u);
  const std::string temporary =
      *names.begin() == "output.txt" ? *names.rbegin() : *names.begin();
  EXPECT_TRUE(std::regex_match(temporary,
                               std::regex(R"(output\.txt\.[0-9a-f]{16}\.tmp)")))
      << temporary;
  EXPECT_EQ(run.output,
            kKeyboardHead + "\nошибка: не удалось записать файл output.txt: " +
                kReadOnlyFileSystem +
                "; его прежнее содержимое не изменилось\nошибка: не удалось "
                "удалить временный файл " +
                temporary + ": " + kNotPermitted + "\n" + kPause);
  EXPECT_EQ(folder.read("output.txt"), "old");

  // Gone already, as another program may have removed it: nothing to tell.
  const ScratchFolder other;
  other.write("output.txt", "old");
  const ProgramRun gone =
      runProgram(other.path(), &input,
                 strace({"-o", "/dev/null", "-e",
                         "inject=rename:error=EROFS:when=" +
                             std::to_string(firstCallOnTemporary(c, "rename")),
                         "-e", "inject=unlink:error=ENOENT"}));
  EXPECT_EQ(gone.exit_status, 0);
  EXPECT_EQ(gone.output,
            kKeyboardHead + resultsWriteFailed(kReadOnlyFileSystem) + kPause);
}

// A rename the file system refuses across its own parts (a mount inside
// the folder, an overlay's lower layer) is no reason to lose the save: the
// file is written in place, and that is told.
TEST_F(InjectedFaultTest, RenameAcrossFileSystems) {
  const std::string input = kKeyboardLines + "5\n";
  const Case c = {"text file", input, {{"output.txt", "old"}}, ""};
  const ScratchFolder folder;
  folder.write("output.txt", "old");
  const ProgramRun run = runProgram(
      folder.path(), &input,
      strace({"-o", "/dev/null", "-e",
              "inject=rename:error=EXDEV:when=" +
                  std::to_string(firstCallOnTemporary(c, "rename"))}));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, kKeyboardHead +
                            resultsWrittenWith(writtenInPlace(
                                "output.txt", kOtherFileSystem)) +
                            kPause);
  EXPECT_EQ(folder.names(), std::set<std::string>{"output.txt"});
  EXPECT_EQ(folder.read("output.txt"), resultsOfHalfAndThreeQuarters("hello"));
}

// The system's words for a cause come in UTF-8 whatever the encoding of
// the locale the program picks: here one in KOI8-R, built for the test,
// which setlocale("Russian") finds by its alias.
TEST_F(InjectedFaultTest, SystemWordsAreUtf8InAnyLocale) {
  if (!std::filesystem::exists("/usr/share/locale/ru/LC_MESSAGES/libc.mo") ||
      std::system("command -v localedef >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs localedef and the C library's Russian messages";
  }
  const ScratchFolder locales;
  const std::string build = "localedef -i ru_RU -f KOI8-R " +
                            (locales.path() / "ru_RU.KOI8-R").string() +
                            " >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "no KOI8-R locale";
  const Entries text = {{"input.txt", "1 2 3 4\nsome text\n"}};
  const Case c = {
      "EDOM", "2\n6\n", text,
      kInputMenu + inputFileNotOpened(std::generic_category().message(EDOM))};
  Harness harness = readingFails("input.txt", "openat", "EDOM");
  const auto traced_run = harness.runner;
  harness.runner = [&](const std::filesystem::path& folder) {
    std::vector<std::string> command = {
        "env", "LC_ALL=", "LANG=", "LOCPATH=" + locales.path().string()};
    for (const std::string& word : traced_run(folder)) command.push_back(word);
    return command;
  };
  check(c, harness);
}

}  // namespace
