// The wait at the end. It is the program's own rather than a command
// processor's "pause", so that it waits only where somebody can press a
// key and leaves the console as it found it.

#include "driver/console.h"

#include <ostream>

#include "driver/key_press.h"

namespace {

constexpr char kPrompt[] = "Для продолжения нажмите любую клавишу . . . ";

}  // namespace

void waitForKey(std::ostream& output) {
  output << kPrompt << std::flush;
  waitForKeyPress();
  output << std::endl;
}
