// The console's code page, and the wait at the end. The wait is the
// program's own rather than a command processor's "pause": on a terminal it
// reads one key in raw mode and puts the terminal back as it found it.

#include "driver/console.h"

#include <ostream>

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace {

constexpr char kPrompt[] = "Для продолжения нажмите любую клавишу . . . ";

#ifdef _WIN32

// Only a real console has a console mode; the NUL device and pipes do not,
// although the C runtime calls NUL a terminal.
void waitForConsoleKey() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) return;
  const DWORD line_editing =
      ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  SetConsoleMode(input, mode & ~line_editing);
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record;
  DWORD count = 0;
  while (ReadConsoleInputW(input, &record, 1, &count) && count == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  }
  SetConsoleMode(input, mode);
}

#else

// The terminal's settings from before the wait, for the signal handler to
// put back when the program is ended from outside while it waits.
termios saved_terminal;

extern "C" void restoreTerminalAndDie(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  // The default action ends the program as the signal meant it to.
  (void)std::signal(signal_number, SIG_DFL);
  (void)std::raise(signal_number);
}

void waitForConsoleKey() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_terminal) != 0) {
    return;
  }
  // ISIG is off too, so Ctrl-C counts as a key like any other: the wait
  // ends normally, the settings are restored and the exit status stays 0.
  termios raw = saved_terminal;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  struct sigaction restore {};
  restore.sa_handler = restoreTerminalAndDie;
  sigemptyset(&restore.sa_mask);
  struct sigaction old_hangup {
  }, old_terminate{};
  sigaction(SIGHUP, &restore, &old_hangup);
  sigaction(SIGTERM, &restore, &old_terminate);

  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    // TCSAFLUSH drops the rest of a key that sends several bytes (arrows,
    // function keys), so none of it reaches the shell afterwards.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_terminal);
  }
  sigaction(SIGHUP, &old_hangup, nullptr);
  sigaction(SIGTERM, &old_terminate, nullptr);
}

#endif

}  // namespace

#ifdef _WIN32
// SetConsoleOutputCP fails where there is no console, which is fine: the
// bytes then go to a file or a pipe unchanged.
Utf8Console::Utf8Console() : previous_code_page_(GetConsoleOutputCP()) {
  if (previous_code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
}
Utf8Console::~Utf8Console() {
  if (previous_code_page_ != 0) SetConsoleOutputCP(previous_code_page_);
}
#endif

void waitForKey(std::ostream& output) {
  output << kPrompt << std::flush;
  waitForConsoleKey();
  output << std::endl;
}
