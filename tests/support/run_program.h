// Runs the fractions program as a user would: in a given folder, with a
// given standard input, its standard output collected.

#ifndef TESTS_SUPPORT_RUN_PROGRAM_H_
#define TESTS_SUPPORT_RUN_PROGRAM_H_

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fractions::testing {

struct ProgramRun {
  bool finished = false;  // false: killed after the time limit
  int exit_status = -1;   // -1 unless it exited normally
  int signal = 0;         // the signal that ended it, if one did
  std::string output;
  std::string errors;  // standard error, also passed on to the test's own
};

// `runner`, then FRACTIONS_RUNNER split at blanks (an emulator, a memory
// checker), then the program: the one built beside the tests, or
// FRACTIONS_PROGRAM, then the program's `arguments`.
inline std::vector<std::string> programCommand(
    const std::vector<std::string>& runner,
    const std::vector<std::string>& arguments) {
  std::vector<std::string> command = runner;
  if (const char* extra = std::getenv("FRACTIONS_RUNNER")) {
    std::string word;
    for (const char* at = extra;; ++at) {
      if (*at == ' ' || *at == '\0') {
        if (!word.empty()) command.push_back(word);
        word.clear();
        if (*at == '\0') break;
      } else {
        word.push_back(*at);
      }
    }
  }
  const char* program = std::getenv("FRACTIONS_PROGRAM");
  command.push_back(program ? program : FRACTIONS_BUILT_PROGRAM);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// Whether the program under test is the Windows one (FRACTIONS_PROGRAM
// names a .exe), whose help names it so.
inline bool programIsWindows() {
  const char* program = std::getenv("FRACTIONS_PROGRAM");
  const std::string name = program ? program : FRACTIONS_BUILT_PROGRAM;
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
}

// `command` as execvp takes it: pointers into its words, then a null one.
// The words must outlive it.
inline std::vector<char*> argumentVector(
    const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& word : command) {
    arguments.push_back(const_cast<char*>(word.c_str()));
  }
  arguments.push_back(nullptr);
  return arguments;
}

// Whether the program runs under AddressSanitizer or MemorySanitizer,
// which reserve more address space than any limit a test sets leaves, and
// bring allocators of their own.
inline bool builtWithSanitizerAllocator() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
  return true;
#endif
#endif
  return false;
}

inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Standard input is a file, or /dev/null when `input` is null, so the
// program never sees a terminal. Standard error is collected in a file and
// passed on to the test's own as well as kept, so that no helper process a
// runner leaves behind holds the test's pipes open.
inline ProgramRun runProgram(
    const std::filesystem::path& folder, const std::string* input,
    const std::vector<std::string>& runner = {},
    const std::vector<std::string>& program_arguments = {}) {
  constexpr std::chrono::seconds limit(20);
  const std::filesystem::path work = folder.parent_path();
  const std::string stem = folder.filename().string();
  const std::filesystem::path input_path = work / (stem + ".stdin");
  const std::filesystem::path output_path = work / (stem + ".stdout");
  const std::filesystem::path errors_path = work / (stem + ".stderr");
  if (input) std::ofstream(input_path, std::ios::binary) << *input;

  const std::vector<std::string> command =
      programCommand(runner, program_arguments);
  std::vector<char*> arguments = argumentVector(command);

  ProgramRun run;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(input ? input_path.c_str() : "/dev/null", O_RDONLY);
    const int out =
        open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors =
        open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || errors < 0 || dup2(in, 0) < 0 ||
        dup2(out, 1) < 0 || dup2(errors, 2) < 0 || chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      run.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (run.finished && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (run.finished && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.output = readWholeFile(output_path);
  run.errors = readWholeFile(errors_path);
  std::cerr << run.errors;
  std::filesystem::remove(input_path);
  std::filesystem::remove(output_path);
  std::filesystem::remove(errors_path);
  return run;
}

}  // namespace fractions::testing

#endif  // TESTS_SUPPORT_RUN_PROGRAM_H_
