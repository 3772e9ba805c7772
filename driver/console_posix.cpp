// The console on POSIX systems: terminals take UTF-8 as it is, so only
// the wait at the end has work to do. It reads one key in raw mode and
// puts the terminal back as it found it, also when a signal ends the
// program meanwhile.

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <iterator>

#include "driver/console.h"
#include "fraction/files.h"

struct ConsoleSession::Buffers {
  fraction_files::FileReader input;
  fraction_files::DescriptorWriter output{STDOUT_FILENO};
  std::streambuf* previous_input = nullptr;
  std::streambuf* previous_output = nullptr;
};

ConsoleSession::ConsoleSession() : buffers_(std::make_unique<Buffers>()) {
  (void)std::signal(SIGPIPE, SIG_IGN);
  buffers_->input.attach(STDIN_FILENO);
  buffers_->previous_input = std::cin.rdbuf(&buffers_->input);
  buffers_->previous_output = std::cout.rdbuf(&buffers_->output);
}

ConsoleSession::~ConsoleSession() {
  std::cout.flush();
  std::cout.rdbuf(buffers_->previous_output);
  std::cin.rdbuf(buffers_->previous_input);
}

int ConsoleSession::finishOutput() {
  std::cout.flush();
  return buffers_->output.error();
}

namespace {

// The signals that end a program by default and that somebody may send
// while it waits; Ctrl-C and Ctrl-\ typed at the wait are keys, since ISIG
// is off there.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The terminal's settings from before the wait, for the signal handler to
// put back.
termios saved_terminal;

extern "C" void restoreTerminalAndDie(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  // The default action ends the program as the signal meant it to.
  (void)std::signal(signal_number, SIG_DFL);
  (void)std::raise(signal_number);
}

// Reads until the terminal has been quiet for a tenth of a second, so that
// every byte of a key that sends several (an arrow, a function key, a
// letter in UTF-8) is taken, however the bytes arrive.
void drainKey(termios raw) {
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  char bytes[64];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got == 0 || (got < 0 && errno != EINTR)) return;
  }
}

}  // namespace

void waitForKeyPress() {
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
  for (const int signal_number : kEndingSignals) {
    sigaddset(&restore.sa_mask, signal_number);
  }
  struct sigaction previous[std::size(kEndingSignals)];
  for (std::size_t index = 0; index < std::size(kEndingSignals); ++index) {
    sigaction(kEndingSignals[index], &restore, &previous[index]);
  }

  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    char key = 0;
    ssize_t got = 0;
    while ((got = read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
    }
    if (got == 1) drainKey(raw);
    // TCSAFLUSH also drops whatever came after the drain.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_terminal);
  }
  for (std::size_t index = 0; index < std::size(kEndingSignals); ++index) {
    sigaction(kEndingSignals[index], &previous[index], nullptr);
  }
}
