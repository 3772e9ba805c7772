// Memory that runs out at any allocation after the program starts: for
// every allocation of a run in turn, that one fails, once or from then on.
// Each run then either goes exactly as the run without failures, or it
// ends with the message for memory, status 1, nothing of a result told as
// done, and every file as it was.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/dialogue_cases.h"

using namespace fractions::testing;

namespace {

// A sanitizer's allocator, or a runner's (valgrind, an emulator), stands
// where the failing one would.
bool sweepWorksHere() {
  return !builtWithSanitizerAllocator() &&
         std::getenv("FRACTIONS_RUNNER") == nullptr;
}

// The program with the failing allocator in front of the C library's.
std::vector<std::string> withAllocationsFailing(
    const std::vector<std::string>& settings) {
  std::vector<std::string> command = {
      "env", std::string("LD_PRELOAD=") + FRACTIONS_FAILING_ALLOCATION};
  command.insert(command.end(), settings.begin(), settings.end());
  return command;
}

struct Reference {
  ProgramRun run;
  Entries after;
  long allocations = 0;
};

Reference referenceRun(const Case& c) {
  const ScratchFolder folder;
  lay(folder, c.before);
  const std::filesystem::path count =
      folder.path().parent_path() /
      (folder.path().filename().string() + ".count");
  Reference reference;
  reference.run =
      runProgram(folder.path(), c.standardInput(),
                 withAllocationsFailing(
                     {"FRACTIONS_ALLOCATIONS_COUNTED=" + count.string()}));
  reference.after = entriesOf(folder);
  reference.allocations =
      std::strtol(readWholeFile(count).c_str(), nullptr, 10);
  std::filesystem::remove(count);
  return reference;
}

void sweep(const Case& c) {
  SCOPED_TRACE(c.name);
  const Reference reference = referenceRun(c);
  ASSERT_TRUE(reference.run.finished);
  ASSERT_GT(reference.allocations, 0) << "the allocator was not preloaded";
  for (long number = 1; number <= reference.allocations; ++number) {
    for (const bool from_then_on : {false, true}) {
      SCOPED_TRACE("allocation " + std::to_string(number) +
                   (from_then_on ? " and every later one" : " alone"));
      const ScratchFolder folder;
      lay(folder, c.before);
      const ProgramRun run =
          runProgram(folder.path(), c.standardInput(),
                     withAllocationsFailing(
                         {"FRACTIONS_FAIL_ALLOCATION=" + std::to_string(number),
                          std::string("FRACTIONS_FAIL_FROM_THEN_ON=") +
                              (from_then_on ? "1" : "0")}));
      ASSERT_TRUE(run.finished);
      const Entries after = entriesOf(folder);
      if (run.exit_status == reference.run.exit_status &&
          run.output == reference.run.output && after == reference.after) {
        continue;
      }
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.exit_status, 1);
      ASSERT_TRUE(run.output.ends_with(kOutOfMemory)) << run.output;
      const std::string told =
          run.output.substr(0, run.output.size() - kOutOfMemory.size());
      EXPECT_TRUE(reference.run.output.starts_with(told)) << run.output;
      EXPECT_EQ(after, c.before);
    }
  }
}

// Every address-space limit from the smallest the program loads with: the
// C++ runtime may then lack the memory it throws std::bad_alloc with, and
// the run must still end as any other that finds too little.
TEST(MemorySweepTest, EveryAddressSpaceLimitAtStartUp) {
  if (!sweepWorksHere() ||
      std::system("command -v prlimit >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no address space limit";
  }
  constexpr std::size_t kStep = 50 << 10;
  constexpr std::size_t kLargest = 16 << 20;
  const std::string input = "1\n1 2 3 4\nhello\n4\n";
  const auto limited = [&](std::size_t bytes) {
    const ScratchFolder folder;
    return runProgram(folder.path(), &input,
                      {"prlimit", "--as=" + std::to_string(bytes)});
  };
  // Below the smallest, the system cannot start the program (it is killed
  // with nothing written) or its loader cannot load the libraries (status
  // 127), before any of the program runs.
  const auto loaded = [](const ProgramRun& run) {
    constexpr int kNotLoaded = 127;
    const bool not_started =
        run.signal != 0 && run.output.empty() && run.errors.empty();
    return run.exit_status != kNotLoaded && !not_started;
  };
  std::size_t bytes = kStep;
  while (bytes <= kLargest && !loaded(limited(bytes))) bytes += kStep;
  const ScratchFolder folder;
  const std::string normal = runProgram(folder.path(), &input).output;
  bool ran_normally = false;
  for (; bytes <= kLargest; bytes += kStep) {
    SCOPED_TRACE(std::to_string(bytes >> 10) + " KiB");
    const ProgramRun run = limited(bytes);
    EXPECT_EQ(run.signal, 0);
    if (run.exit_status == 0) {
      EXPECT_EQ(run.output, normal);
      ran_normally = true;
    } else {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_TRUE(run.output.ends_with(kOutOfMemory)) << run.output;
    }
  }
  EXPECT_TRUE(ran_normally);
}

TEST(MemorySweepTest, EveryAllocationOfEveryAnswer) {
  if (!sweepWorksHere()) GTEST_SKIP() << "the allocator cannot be replaced";
  const Entries old = {{"lala.dat", "old"},
                       {"output.txt", "old"},
                       {"input.txt", "1 2 3 4\nfrom the file\n"},
                       {"output.dat", record(5, 6, 'r')}};
  struct Source {
    const char* name;
    std::string answers;
  };
  const Source sources[] = {{"keyboard", "1\n1 2 3 4\nhello\n"},
                            {"text file", "2\n"},
                            {"records", "3\n"}};
  for (const Source& source : sources) {
    for (const char* output : {"4", "5", "6"}) {
      const std::string name = std::string(source.name) + ", answer " + output;
      sweep({name.c_str(), source.answers + output + "\n", old, ""});
    }
  }
  Entries utf16 = old;
  utf16["input.txt"] = utf16File(u"1 2 3 4\nтекст\n", false);
  sweep({"UTF-16 text file", "2\n5\n", utf16, ""});
  Entries windows1251 = old;
  windows1251["input.txt"] = "1 2 3 4\n\xF2\xE5\xEA\xF1\xF2\n";
  sweep({"Windows-1251 text file", "2\n5\n", windows1251, ""});
}

}  // namespace
