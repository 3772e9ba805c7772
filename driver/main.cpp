// The fractions program: one dialogue on the console, a wait, exit status 0.

#include <clocale>
#include <iostream>

#include "driver/console.h"
#include "driver/dialogue.h"

int main() {
  // The C locale only: no stream is ever imbued with it, so numbers keep
  // their plain form whatever the system's Russian locale would group, and
  // no byte is converted through its code page, since a Windows console is
  // written and read in UTF-16 by the console session. Where no locale has
  // that name the call fails and changes nothing, which is as good.
  (void)std::setlocale(LC_ALL, "Russian");
  [[maybe_unused]] const ConsoleSession console;
  if (runDialogue(std::cin, std::cout)) waitForKey(std::cout);
  return 0;
}
