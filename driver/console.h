// The console around the dialogue: UTF-8 texts both ways, a console that
// is always put back, and the wait at the end.

#ifndef DRIVER_CONSOLE_H_
#define DRIVER_CONSOLE_H_

#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fractions::driver {

// While it lives, the standard streams carry UTF-8 on any console. A
// Windows console gets and gives text through its wide-character calls,
// whatever the C runtime's locale and the console's code pages are: output
// is converted from UTF-8 (a character split across two writes comes out
// whole), and input lines are converted to UTF-8, "\r\n" read as "\n" and
// Ctrl+Z at the start of a line read as the end of input. Files and pipes,
// and terminals on other systems, take the bytes as they are.
//
// Standard input and output never throw, and tell their errors: a read
// error through files::readErrorOf(std::cin), a failed write
// through finishOutput. A reader gone from a pipe is such an error, not a
// signal that ends the program.
class ConsoleSession {
 public:
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Flushes standard output; returns the cause of the first write to it
  // that failed, or an empty one.
  std::error_code finishOutput();

 private:
  struct Buffers;
  std::unique_ptr<Buffers> buffers_;
};

// When standard input is an interactive console, waits for one key press:
// a key that types something or moves, not a lone Shift, Ctrl, Alt or lock
// key. The console is put back however the program ends meanwhile. Any
// other standard input (a file, a pipe, nothing at all) returns at once, so
// scripted runs never hang.
void waitForKeyPress();

// Whether the console's window is the program's alone, as when it was
// started from Explorer or a shortcut: the window closes when the program
// ends, taking the last message with it unless the program waits. Never
// so where the console is shared (cmd, PowerShell, a terminal) or on
// systems whose terminals outlive their programs.
bool consoleClosesWithProgram();

// The command line, the program's name first, in UTF-8. Windows hands a
// program its command line in UTF-16, and the argv the C runtime makes of
// it goes through the ANSI code page, which has no Cyrillic in most
// locales and not all of it in any; there the arguments are taken in
// UTF-16 and converted. Elsewhere they are argv, the bytes as typed.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace fractions::driver

#endif  // DRIVER_CONSOLE_H_
