// The console on POSIX systems: terminals take UTF-8 as it is, so only
// the wait at the end has work to do. It reads one key in raw mode and
// puts the terminal back as it found it, also when a signal ends or stops
// the program meanwhile.

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <iterator>

#include "driver/console.h"
#include "files/reading.h"
#include "files/writing.h"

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

std::error_code ConsoleSession::finishOutput() {
  std::cout.flush();
  return buffers_->output.error();
}

namespace {

// The signals that end a program by default and that may come while it
// waits: sent from outside, or, the last five, from a fault of its own.
// Ctrl-C and Ctrl-\\ typed at the wait are keys, since ISIG is off there.
// SIGPIPE is not among them: the program ignores it throughout.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
    SIGPROF, SIGXCPU, SIGXFSZ, SIGSEGV, SIGBUS,  SIGILL,  SIGFPE,  SIGABRT};
// The signals that stop a program by default.
constexpr int kStoppingSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// The terminal's settings from before the wait and during it, for the
// signal handlers.
termios saved_terminal;
termios raw_terminal;

// Sets `handler` for `signal_number`, with every signal of the wait
// blocked while it runs.
void install(int signal_number, void (*handler)(int),
             struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int blocked : kEndingSignals) sigaddset(&action.sa_mask, blocked);
  for (const int blocked : kStoppingSignals) {
    sigaddset(&action.sa_mask, blocked);
  }
  sigaction(signal_number, &action, previous);
}

// Puts the terminal back and raises the signal again for its default
// action, which comes once the signal is no longer blocked: at the end of
// the handler, or earlier if it unblocks it. Async-signal-safe throughout,
// as tcsetattr, sigaction and raise are.
void restoreTerminalAndRaise(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  install(signal_number, SIG_DFL, nullptr);
  (void)raise(signal_number);
}

// The program ends as the signal meant it to; a fault happens again once
// the handler returns and ends it so.
extern "C" void restoreTerminalAndDie(int signal_number) {
  restoreTerminalAndRaise(signal_number);
}

// The terminal is the shell's while the program is stopped, and the
// wait's again once it goes on. The stop is the signal's own default
// action, so that a program nobody could continue (in an orphaned process
// group) is not stopped at all, as the system has it.
extern "C" void restoreTerminalAndStop(int signal_number) {
  restoreTerminalAndRaise(signal_number);
  sigset_t this_signal;
  sigemptyset(&this_signal);
  sigaddset(&this_signal, signal_number);
  // The program stops here, and goes on from here.
  sigprocmask(SIG_UNBLOCK, &this_signal, nullptr);
  install(signal_number, restoreTerminalAndStop, nullptr);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw_terminal);
}

// Handlers for the wait, and the ones from before it, put back by the
// destructor.
class WaitHandlers {
 public:
  WaitHandlers() {
    std::size_t index = 0;
    for (const int signal_number : kEndingSignals) {
      install(signal_number, restoreTerminalAndDie, &previous_[index++]);
    }
    for (const int signal_number : kStoppingSignals) {
      install(signal_number, restoreTerminalAndStop, &previous_[index++]);
    }
  }
  WaitHandlers(const WaitHandlers&) = delete;
  WaitHandlers& operator=(const WaitHandlers&) = delete;
  ~WaitHandlers() {
    std::size_t index = 0;
    for (const int signal_number : kEndingSignals) {
      sigaction(signal_number, &previous_[index++], nullptr);
    }
    for (const int signal_number : kStoppingSignals) {
      sigaction(signal_number, &previous_[index++], nullptr);
    }
  }

 private:
  struct sigaction
      previous_[std::size(kEndingSignals) + std::size(kStoppingSignals)] = {};
};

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
  raw_terminal = saved_terminal;
  raw_terminal.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw_terminal.c_cc[VMIN] = 1;
  raw_terminal.c_cc[VTIME] = 0;

  const WaitHandlers handlers;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw_terminal) == 0) {
    char key = 0;
    ssize_t got = 0;
    while ((got = read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
    }
    if (got == 1) drainKey(raw_terminal);
    // TCSAFLUSH also drops whatever came after the drain.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_terminal);
  }
}

bool consoleClosesWithProgram() { return false; }
