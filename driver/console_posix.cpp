// The console on POSIX systems: terminals take UTF-8 as it is, so only
// the wait at the end has work to do. It reads one key in raw mode and
// puts the terminal back as it found it, also when a signal ends or stops
// the program meanwhile.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/console.h"
#include "files/reading.h"
#include "files/writing.h"

namespace fractions::driver {

struct ConsoleSession::Buffers {
  files::FileReader input;
  files::DescriptorWriter output{STDOUT_FILENO};
  std::streambuf* previous_input = nullptr;
  std::streambuf* previous_output = nullptr;
};

ConsoleSession::ConsoleSession() : buffers_(std::make_unique<Buffers>()) {
  // A reader gone and a file-size limit met fail the write that meets
  // them, which is told at the end like any failed write, after the files
  // are written.
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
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
// waits: sent from outside, or, the ones from SIGSEGV on, from a fault of
// its own; the real-time signals join them where the system has them.
// Ctrl-C and Ctrl-\\ typed at the wait are keys, since ISIG is off there.
// SIGPIPE and SIGXFSZ are not among them: the program ignores both
// throughout.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGSEGV,   SIGBUS,  SIGILL,  SIGFPE,  SIGABRT, SIGTRAP, SIGSYS};
// The signals that stop a program by default.
constexpr int kStoppingSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Every signal the wait handles: the ending ones, then the stopping ones.
template <typename Visit>
void forEachSignalOfTheWait(Visit visit) {
  for (const int signal_number : kEndingSignals) visit(signal_number, false);
#ifdef SIGRTMIN
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX;
       ++signal_number) {
    visit(signal_number, false);
  }
#endif
  for (const int signal_number : kStoppingSignals) visit(signal_number, true);
}

// The terminal's settings from before the wait and during it, for the
// signal handlers, and whether the terminal is in the wait's settings.
termios saved_terminal;
termios raw_terminal;
volatile sig_atomic_t terminal_is_raw = 0;

// Whether the program may set the terminal: it is in the terminal's
// foreground process group, or the terminal has no job control for it.
// Settings written from the background would overrule the shell's own.
// Async-signal-safe, as tcgetpgrp and getpgrp are.
bool inForeground() {
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

// tcsetattr, made again when a signal interrupts it, as one that continues
// a stopped program does.
bool setTerminal(int when, const termios& settings) {
  while (tcsetattr(STDIN_FILENO, when, &settings) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The wait's settings, where the program is in the foreground.
void makeRaw() {
  if (inForeground() && setTerminal(TCSANOW, raw_terminal)) {
    terminal_is_raw = 1;
  }
}

// The settings from before the wait, where the wait had changed them.
void putBack(int when) {
  if (terminal_is_raw != 0 && inForeground() &&
      setTerminal(when, saved_terminal)) {
    terminal_is_raw = 0;
  }
}

sigset_t stoppingSignals() {
  sigset_t stopping;
  sigemptyset(&stopping);
  for (const int signal_number : kStoppingSignals) {
    sigaddset(&stopping, signal_number);
  }
  return stopping;
}

// Sets `handler` for `signal_number`, with every signal of the wait
// blocked while it runs.
void install(int signal_number, void (*handler)(int),
             struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  forEachSignalOfTheWait(
      [&action](int blocked, bool) { sigaddset(&action.sa_mask, blocked); });
  sigaction(signal_number, &action, previous);
}

// Puts the terminal back and raises the signal again for its default
// action, which comes once the signal is no longer blocked: at the end of
// the handler, or earlier if it unblocks it. Async-signal-safe throughout,
// as tcsetattr, sigaction and raise are.
void restoreTerminalAndRaise(int signal_number) {
  putBack(TCSANOW);
  install(signal_number, SIG_DFL, nullptr);
  (void)raise(signal_number);
}

// The program ends as the signal meant it to; a fault happens again once
// the handler returns and ends it so.
extern "C" void restoreTerminalAndDie(int signal_number) {
  restoreTerminalAndRaise(signal_number);
}

// The terminal is the shell's while the program is stopped, and the
// wait's again once it goes on in the foreground; continued in the
// background, it leaves the terminal to the shell until a read brings it
// to a stop again. The stop is the signal's own default action, so that a
// program nobody could continue (in an orphaned process group) is not
// stopped at all, as the system has it. The wait's own calls find errno
// as the signal left it.
extern "C" void restoreTerminalAndStop(int signal_number) {
  const int saved_errno = errno;
  restoreTerminalAndRaise(signal_number);
  sigset_t this_signal;
  sigemptyset(&this_signal);
  sigaddset(&this_signal, signal_number);
  // The program stops here, and goes on from here.
  sigprocmask(SIG_UNBLOCK, &this_signal, nullptr);
  install(signal_number, restoreTerminalAndStop, nullptr);
  makeRaw();
  errno = saved_errno;
}

// Handlers for the wait, and the ones from before it, put back by the
// destructor.
class WaitHandlers {
 public:
  WaitHandlers() {
    forEachSignalOfTheWait([this](int signal_number, bool stops) {
      install(signal_number,
              stops ? restoreTerminalAndStop : restoreTerminalAndDie,
              &previous_[signal_number]);
    });
  }
  WaitHandlers(const WaitHandlers&) = delete;
  WaitHandlers& operator=(const WaitHandlers&) = delete;
  ~WaitHandlers() {
    forEachSignalOfTheWait([this](int signal_number, bool) {
      sigaction(signal_number, &previous_[signal_number], nullptr);
    });
  }

 private:
  struct sigaction previous_[NSIG] = {};
};

// Reads until the terminal has been quiet for a tenth of a second, so that
// every byte of a key that sends several (an arrow, a function key, a
// letter in UTF-8) is taken, however the bytes arrive.
void drainKey(termios raw) {
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  if (!setTerminal(TCSANOW, raw)) return;
  char bytes[64];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got == 0 || (got < 0 && errno != EINTR)) return;
  }
}

// Reads one key, waiting for it also where whoever ran the program left
// the terminal non-blocking, as the dialogue's own reads do: whether a
// key came.
bool readKey() {
  char key = 0;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &key, 1);
    if (got >= 0) return got == 1;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd terminal{STDIN_FILENO, POLLIN, 0};
      if (poll(&terminal, 1, -1) < 0 && errno != EINTR) return false;
    } else if (errno != EINTR) {
      return false;
    }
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
  terminal_is_raw = 0;

  // A stop between the last restore and the removal of the handlers would
  // find the terminal as the shell's and make it raw again on going on,
  // with nobody left to put it back: the stop waits until both are done.
  const sigset_t stopping = stoppingSignals();
  sigset_t mask_before{};
  {
    const WaitHandlers handlers;
    // In the background the read itself stops the program until it is in
    // the foreground, raw by then.
    makeRaw();
    if (terminal_is_raw != 0 || !inForeground()) {
      if (readKey()) drainKey(raw_terminal);
    }
    sigprocmask(SIG_BLOCK, &stopping, &mask_before);
    // TCSAFLUSH also drops whatever came after the drain.
    putBack(TCSAFLUSH);
  }
  sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

bool consoleClosesWithProgram() { return false; }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return {argv, argv + argc};
}

}  // namespace fractions::driver
