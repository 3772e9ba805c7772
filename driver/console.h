// The console around the dialogue: UTF-8 texts, and the wait at the end.

#ifndef DRIVER_CONSOLE_H_
#define DRIVER_CONSOLE_H_

#include <iosfwd>

// While it lives, a Windows console shows the program's UTF-8 texts: its
// output code page is UTF-8 and is put back afterwards. Without a console
// (output to a file or a pipe), and on other systems, where terminals take
// the bytes as they come, it does nothing.
class Utf8Console {
 public:
#ifdef _WIN32
  Utf8Console();
  ~Utf8Console();
#else
  Utf8Console() = default;
  ~Utf8Console() = default;
#endif
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

#ifdef _WIN32
 private:
  unsigned previous_code_page_ = 0;
#endif
};

// Writes a prompt to `output` and, when standard input is an interactive
// terminal, waits for one key press. Any other standard input (a file, a
// pipe, nothing at all) ends the wait at once, so scripted runs never hang.
void waitForKey(std::ostream& output);

#endif  // DRIVER_CONSOLE_H_
