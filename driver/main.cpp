// The fractions program: one dialogue on the console, a wait, exit status
// 0; or the answer to --help or --version. A failure to read or to find
// memory ends it with status 1.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>

#include "driver/arguments.h"
#include "driver/console.h"
#include "driver/dialogue.h"
#include "driver/texts.h"
#include "files/causes.h"
#include "files/filled_in.h"

namespace fractions::driver {
namespace {

// The program's own wait rather than a command processor's "pause": it
// waits only where somebody can press a key.
void wait() {
  std::cout << texts::kWaitPrompt << std::flush;
  waitForKeyPress();
  std::cout << std::endl;
}

// The program's whole run, but for its standard output's last word.
int run(int argc, char** argv) {
  try {
    if (const std::optional<int> answered = answerArguments(
            commandLineArguments(argc, argv), std::cout, std::cerr)) {
      return *answered;
    }
    const Ending ending = runDialogue(std::cin, std::cout);
    // A dialogue stopped early waits too where its window would close.
    if (ending == Ending::kCompleted || consoleClosesWithProgram()) wait();
    return ending == Ending::kFailed ? 1 : 0;
  } catch (const std::bad_alloc&) {
    // Whatever was built is gone, and nothing of it went out.
    std::cout << texts::kOutOfMemory << std::endl;
    if (consoleClosesWithProgram()) wait();
    return 1;
  }
}

// Throwing std::bad_alloc takes memory too, which the C++ runtime finds
// in a pool of its own; but the pool is taken when the runtime loads, and
// under a tight address-space limit it may be missing. The program's own
// reserve, taken before anything else can fail, is given back just before
// the first such throw, which then always finds room.
void* exception_reserve = nullptr;

[[noreturn]] void giveBackTheReserveAndThrow() {
  std::free(exception_reserve);
  exception_reserve = nullptr;
  throw std::bad_alloc();
}

bool reserveRoomToThrow() {
  constexpr std::size_t kReserve = 16 << 10;
  exception_reserve = std::malloc(kReserve);
  if (exception_reserve == nullptr) return false;
  std::set_new_handler(giveBackTheReserveAndThrow);
  return true;
}

}  // namespace
}  // namespace fractions::driver

int main(int argc, char** argv) {
  // The C runtime gets the system's Russian locale, as the program has
  // always asked. No stream is imbued with it, so numbers keep their plain
  // form whatever the locale would group, and no byte is converted through
  // its code page, since a Windows console is written and read in UTF-16 by
  // the console session. Where no locale has that name the call fails and
  // changes nothing, which is as good.
  (void)std::setlocale(LC_ALL, "Russian");
  namespace driver = fractions::driver;
  // Without the reserve nothing else could be had either; the C library
  // writes the message even where its buffer cannot be had.
  if (!driver::reserveRoomToThrow()) {
    (void)std::fputs(driver::texts::kOutOfMemory, stdout);
    (void)std::fputs("\n", stdout);
    return 1;
  }
  try {
    driver::ConsoleSession console;
    const int status = driver::run(argc, argv);
    // Output that never arrived is a failure, whatever came before it; the
    // files were still written as the answers asked.
    if (const std::error_code cause = console.finishOutput()) {
      std::cerr << fractions::files::filledIn(
                       driver::texts::kStandardOutputFailed,
                       fractions::files::reasonText(cause))
                << std::flush;
      return 1;
    }
    return status;
  } catch (const std::bad_alloc&) {
    // Memory ran out before the console was set up, or while the failure
    // of its output was told: nothing was written to any file yet, or
    // everything was.
    std::cout << driver::texts::kOutOfMemory << std::endl;
    return 1;
  }
}
