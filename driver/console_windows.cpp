// The console on Windows. The C runtime converts what it writes to a
// console through the code page of the C locale, and what it reads through
// the console's input code page, so "Russian" text comes out garbled and
// typed Cyrillic arrives as '?'. Stream buffers of our own talk to the
// console in UTF-16 instead; files and pipes get the C runtime's
// descriptors in binary mode.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "driver/console.h"
#include "driver/texts.h"
#include "files/reading.h"
#include "files/utf8.h"
#include "files/wide_windows.h"
#include "files/writing.h"

namespace fractions::driver {

namespace {

using files::wide::utf8Of;
using files::wide::wideOf;

// The console mode of `handle`, or nothing when it is no console: only a
// real console has a mode, while the NUL device and pipes, which the C
// runtime may call terminals, do not.
std::optional<DWORD> consoleMode(HANDLE handle) {
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
      GetConsoleMode(handle, &mode) == 0) {
    return std::nullopt;
  }
  return mode;
}

// What CommandLineToArgvW allocated, in one block.
void freeArguments(LPWSTR* arguments) { LocalFree(arguments); }

// The length of the longest start of `bytes` that ends on a character
// boundary: a UTF-8 sequence cut off at the end waits for its rest. Bytes
// that are not UTF-8 count as whole; the conversion marks them.
std::size_t wholeCharacters(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1;
       back <= files::utf8::kLongestCharacter && back <= size; ++back) {
    const char byte = bytes[size - back];
    if (files::utf8::isContinuation(byte)) continue;
    const std::size_t length =
        files::utf8::lengthStartedBy(static_cast<unsigned char>(byte));
    return length > back ? size - back : size;
  }
  return size;
}

// UTF-8 in, UTF-16 to the console. The bytes wait in `pending_` until a
// flush, or until there are enough of them, and go out as whole
// characters; the rest of a cut-off one waits for the next write.
class ConsoleOutput : public std::streambuf {
 public:
  explicit ConsoleOutput(HANDLE console) : console_(console) {}
  ~ConsoleOutput() override { writeWholeCharacters(); }

  // EIO once a write to the console failed, empty before.
  std::error_code error() const {
    return failed_ ? std::make_error_code(std::errc::io_error)
                   : std::error_code();
  }

 protected:
  int_type overflow(int_type next) override {
    if (traits_type::eq_int_type(next, traits_type::eof())) {
      return writeWholeCharacters() ? traits_type::not_eof(next)
                                    : traits_type::eof();
    }
    pending_.push_back(traits_type::to_char_type(next));
    return pending_.size() < kWriteSize || writeWholeCharacters()
               ? next
               : traits_type::eof();
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    pending_.append(bytes, static_cast<std::size_t>(count));
    return pending_.size() < kWriteSize || writeWholeCharacters() ? count : 0;
  }
  int sync() override { return writeWholeCharacters() ? 0 : -1; }

 private:
  static constexpr std::size_t kWriteSize = 4096;

  bool writeWholeCharacters() {
    const std::size_t whole = wholeCharacters(pending_);
    if (!failed_) {
      failed_ = !writeWide(std::string_view(pending_).substr(0, whole));
    }
    pending_.erase(0, whole);
    return !failed_;
  }

  bool writeWide(std::string_view bytes) {
    if (bytes.empty()) return true;
    const std::wstring wide = wideOf(bytes);
    const wchar_t* at = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
      DWORD done = 0;
      if (!WriteConsoleW(console_, at, left, &done, nullptr) || done == 0) {
        return false;
      }
      at += done;
      left -= done;
    }
    return true;
  }

  HANDLE console_;
  std::string pending_;
  bool failed_ = false;
};

// UTF-16 lines from the console, UTF-8 out.
class ConsoleInput : public files::ReadingBuffer {
 public:
  explicit ConsoleInput(HANDLE console) : console_(console) {}

  std::error_code error() const override {
    return failed_ ? std::make_error_code(std::errc::io_error)
                   : std::error_code();
  }

 protected:
  int_type underflow() override {
    while (gptr() == egptr()) {
      if (ended_ || !readLine()) {
        ended_ = true;
        return traits_type::eof();
      }
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  // Fills the buffer with the next piece of a typed line; false at the
  // end of input.
  bool readLine() {
    wchar_t wide[1024];
    DWORD count = 0;
    if (!ReadConsoleW(console_, wide, static_cast<DWORD>(std::size(wide)),
                      &count, nullptr)) {
      failed_ = true;
      return false;
    }
    if (count == 0) return false;
    // Ctrl+Z at the start of a line is the console's end of input.
    if (at_line_start_ && wide[0] == 0x1A) return false;
    pending_.append(wide, count);
    // Half a surrogate pair, or the \r of a \r\n, waits for the rest.
    std::wstring text;
    const wchar_t last = pending_.back();
    if (last == L'\r' || (last >= 0xD800 && last <= 0xDBFF)) {
      text = pending_.substr(0, pending_.size() - 1);
      pending_.erase(0, pending_.size() - 1);
    } else {
      text.swap(pending_);
    }
    for (std::size_t at = 0; (at = text.find(L"\r\n", at)) != text.npos;) {
      text.erase(at, 1);
    }
    line_ = utf8Of(text);
    if (!text.empty()) at_line_start_ = text.back() == L'\n';
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return true;
  }

  HANDLE console_;
  std::wstring pending_;
  std::string line_;
  bool at_line_start_ = true;
  bool ended_ = false;
  bool failed_ = false;
};

// The input mode from before the wait, while the wait has it changed, for
// the control handler to put back when the program is ended from outside.
HANDLE waiting_input = nullptr;
DWORD saved_input_mode = 0;
std::atomic<bool> input_mode_changed{false};

// Ctrl+C, Ctrl+Break, closing the window, logging off: the console is
// shared with the command processor that started the program, so it gets
// its mode back before the default handler ends the program.
BOOL WINAPI restoreConsole(DWORD) {
  if (input_mode_changed.exchange(false)) {
    SetConsoleMode(waiting_input, saved_input_mode);
  }
  return FALSE;
}

// Keys that only change what other keys do; a "press any key" ignores
// them pressed alone.
bool isModifierOrLock(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A console gets buffers that talk UTF-16 to it; a file or a pipe gets the
// C runtime's descriptors in binary mode, so that files and pipes carry the
// same bytes as on other systems: "\n" stays "\n", and a 0x1A byte is data,
// not the end of the input.
struct ConsoleSession::Buffers {
  std::optional<ConsoleOutput> console_output, console_errors;
  std::optional<ConsoleInput> console_input;
  std::optional<files::DescriptorWriter> file_output;
  files::FileReader file_input;
  std::streambuf* previous_output = nullptr;
  std::streambuf* previous_errors = nullptr;
  std::streambuf* previous_input = nullptr;
};

ConsoleSession::ConsoleSession() : buffers_(std::make_unique<Buffers>()) {
  SetConsoleCtrlHandler(restoreConsole, TRUE);
  // A window of the program's own would show the program's path; a shared
  // one keeps the title its shell gave it.
  if (consoleClosesWithProgram()) {
    SetConsoleTitleW(wideOf(texts::kConsoleTitle).c_str());
  }
  if (const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); consoleMode(out)) {
    buffers_->previous_output =
        std::cout.rdbuf(&buffers_->console_output.emplace(out));
  } else {
    (void)_setmode(_fileno(stdout), _O_BINARY);
    buffers_->previous_output =
        std::cout.rdbuf(&buffers_->file_output.emplace(_fileno(stdout)));
  }
  if (const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
      consoleMode(errors)) {
    buffers_->previous_errors =
        std::cerr.rdbuf(&buffers_->console_errors.emplace(errors));
  } else {
    (void)_setmode(_fileno(stderr), _O_BINARY);
  }
  if (const HANDLE in = GetStdHandle(STD_INPUT_HANDLE); consoleMode(in)) {
    buffers_->previous_input =
        std::cin.rdbuf(&buffers_->console_input.emplace(in));
  } else {
    (void)_setmode(_fileno(stdin), _O_BINARY);
    buffers_->file_input.attach(_fileno(stdin));
    buffers_->previous_input = std::cin.rdbuf(&buffers_->file_input);
  }
}

ConsoleSession::~ConsoleSession() {
  std::cout.flush();
  std::cout.rdbuf(buffers_->previous_output);
  if (buffers_->console_errors) {
    std::cerr.flush();
    std::cerr.rdbuf(buffers_->previous_errors);
  }
  std::cin.rdbuf(buffers_->previous_input);
  SetConsoleCtrlHandler(restoreConsole, FALSE);
}

std::error_code ConsoleSession::finishOutput() {
  std::cout.flush();
  return buffers_->console_output ? buffers_->console_output->error()
                                  : buffers_->file_output->error();
}

void waitForKeyPress() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const std::optional<DWORD> console_mode = consoleMode(input);
  if (!console_mode) return;
  const DWORD mode = *console_mode;
  waiting_input = input;
  saved_input_mode = mode;
  input_mode_changed = true;
  // Without processed input Ctrl+C is a key like any other.
  const DWORD line_editing =
      ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  SetConsoleMode(input, mode & ~line_editing);
  FlushConsoleInputBuffer(input);
  // Key events read one by one rather than through _getch, which under
  // wine let the Escape key pass without ending the wait.
  INPUT_RECORD record;
  DWORD count = 0;
  while (ReadConsoleInputW(input, &record, 1, &count) && count == 1) {
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (record.EventType == KEY_EVENT && key.bKeyDown &&
        !isModifierOrLock(key.wVirtualKeyCode)) {
      break;
    }
  }
  if (input_mode_changed.exchange(false)) SetConsoleMode(input, mode);
}

bool consoleClosesWithProgram() {
  DWORD processes[2] = {};
  return GetConsoleProcessList(processes, 2) == 1;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR[], decltype(&freeArguments)> wide(
      CommandLineToArgvW(GetCommandLineW(), &count), &freeArguments);
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (LPWSTR* argument = wide.get(); argument != wide.get() + count;
       ++argument) {
    arguments.push_back(utf8Of(*argument));
  }
  return arguments;
}

}  // namespace fractions::driver
