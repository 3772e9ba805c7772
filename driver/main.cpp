// The fractions program: one dialogue on the console, a wait, exit status
// 0; or the answer to --help or --version.

#include <clocale>
#include <iostream>

#include "driver/arguments.h"
#include "driver/console.h"
#include "driver/dialogue.h"

int main(int argc, char** argv) {
  // The C locale only: no stream is ever imbued with it, so numbers keep
  // their plain form whatever the system's Russian locale would group, and
  // no byte is converted through its code page, since a Windows console is
  // written and read in UTF-16 by the console session. Where no locale has
  // that name the call fails and changes nothing, which is as good.
  (void)std::setlocale(LC_ALL, "Russian");
  [[maybe_unused]] const ConsoleSession console;
  const int answered = answerArguments(argc, argv, std::cout, std::cerr);
  if (answered >= 0) return answered;
  if (runDialogue(std::cin, std::cout)) waitForKey(std::cout);
  return 0;
}
