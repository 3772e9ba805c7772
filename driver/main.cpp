// The fractions program: one dialogue on the console, a wait, exit status
// 0; or the answer to --help or --version.

#include <clocale>
#include <iostream>

#include "driver/arguments.h"
#include "driver/console.h"
#include "driver/dialogue.h"
#include "driver/texts.h"

int main(int argc, char** argv) {
  // The C runtime gets the system's Russian locale, as the program has
  // always asked. No stream is imbued with it, so numbers keep their plain
  // form whatever the locale would group, and no byte is converted through
  // its code page, since a Windows console is written and read in UTF-16 by
  // the console session. Where no locale has that name the call fails and
  // changes nothing, which is as good.
  (void)std::setlocale(LC_ALL, "Russian");
  [[maybe_unused]] const ConsoleSession console;
  const int answered = answerArguments(argc, argv, std::cout, std::cerr);
  if (answered >= 0) return answered;
  if (runDialogue(std::cin, std::cout)) {
    // The program's own wait rather than a command processor's "pause": it
    // waits only where somebody can press a key.
    std::cout << driver_texts::kWaitPrompt << std::flush;
    waitForKeyPress();
    std::cout << std::endl;
  }
  return 0;
}
