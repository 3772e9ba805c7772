// The file layer's calls on the Windows C runtime and Win32. ReplaceFile
// and MoveFileEx replace an existing target, which a plain rename refuses
// to do.

// rand_s is declared only on request.
#define _CRT_RAND_S

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "files/causes.h"
#include "files/filled_in.h"
#include "files/system.h"
#include "files/texts.h"
#include "files/wide_windows.h"

namespace fractions::files::system {
namespace {

// Windows' own errors, as windowsError tells them.
class WindowsCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }

  std::string message(int code) const override {
    wchar_t* words = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
            FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0,
        reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring_view text(words, length);
    // A message is a sentence with its line end; a cause is told inside
    // one of this program's sentences.
    while (!text.empty() && (text.back() == L'.' || text.back() == L' ' ||
                             text.back() == L'\r' || text.back() == L'\n')) {
      text.remove_suffix(1);
    }
    std::string told = wide::utf8Of(text);
    LocalFree(words);
    if (told.empty()) {
      return filledIn(texts::kErrorNumbered,
                      std::to_string(static_cast<DWORD>(code)));
    }
    return told;
  }

  std::error_condition default_error_condition(
      int code) const noexcept override {
    switch (static_cast<DWORD>(code)) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
        return std::errc::no_such_file_or_directory;
      case ERROR_ACCESS_DENIED:
        return std::errc::permission_denied;
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
      case ERROR_USER_MAPPED_FILE:
        return {static_cast<int>(Cause::kInUse), causeCategory()};
      case ERROR_DISK_FULL:
      case ERROR_HANDLE_DISK_FULL:
        return std::errc::no_space_on_device;
      case ERROR_WRITE_PROTECT:
        return std::errc::read_only_file_system;
      case ERROR_FILENAME_EXCED_RANGE:
        return std::errc::filename_too_long;
      case ERROR_FILE_EXISTS:
      case ERROR_ALREADY_EXISTS:
        return std::errc::file_exists;
      case ERROR_NOT_ENOUGH_MEMORY:
      case ERROR_OUTOFMEMORY:
        return std::errc::not_enough_memory;
      case ERROR_TOO_MANY_OPEN_FILES:
        return std::errc::too_many_files_open;
      case ERROR_INVALID_HANDLE:
        return std::errc::bad_file_descriptor;
      case ERROR_DIRECTORY:
        return std::errc::not_a_directory;
      // A pipe whose reader is gone: Windows says ERROR_NO_DATA, wine
      // ERROR_PIPE_NOT_CONNECTED, and a pipe closed halfway
      // ERROR_BROKEN_PIPE.
      case ERROR_NO_DATA:
      case ERROR_PIPE_NOT_CONNECTED:
      case ERROR_BROKEN_PIPE:
        return std::errc::broken_pipe;
      default:
        return {code, *this};
    }
  }
};

// Runs a C runtime call with _doserrno cleared, for a success leaves it as
// it was, and so does a failure of the runtime's own (a bad descriptor).
template <typename Call>
auto runtimeCall(Call call) {
  _doserrno = 0;
  return call();
}

// A path in UTF-8, as every caller of the layer names a file, in the
// UTF-16 that Windows' own calls take whatever the code page: in a buffer
// of its own, so that no name costs memory. A name past MAX_PATH, or one
// that is not UTF-8, converts to nothing, and its call fails with why.
class WidePath {
 public:
  explicit WidePath(const char* path)
      : length_(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1,
                                    buffer_, MAX_PATH)) {
    if (length_ == 0) {
      error_ = GetLastError() == ERROR_INSUFFICIENT_BUFFER
                   ? ERROR_FILENAME_EXCED_RANGE
                   : ERROR_NO_UNICODE_TRANSLATION;
      buffer_[0] = L'\0';
    }
  }
  WidePath(const WidePath&) = delete;
  WidePath& operator=(const WidePath&) = delete;

  explicit operator bool() const { return length_ != 0; }
  const wchar_t* get() const { return buffer_; }
  // Why it did not convert, as the system's error; also set as the last
  // error, for the calls that report through it.
  std::error_code error() const {
    SetLastError(error_);
    return windowsError(error_);
  }

 private:
  wchar_t buffer_[MAX_PATH];
  int length_;
  DWORD error_ = ERROR_SUCCESS;
};

// Whether another program has `path` open and lets nobody delete it.
bool heldOpenElsewhere(const char* path) {
  const WidePath wide(path);
  if (!wide) return false;
  const HANDLE probe =
      CreateFileW(wide.get(), DELETE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_SHARING_VIOLATION;
  }
  CloseHandle(probe);
  return false;
}

bool isFolder(const char* path) {
  const WidePath wide(path);
  if (!wide) return false;
  const DWORD attributes = GetFileAttributesW(wide.get());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// The C runtime refuses to open a folder with EACCES, which would call it
// a file the user may not read.
Opened openRegularForReading(const char* path) {
  const WidePath wide(path);
  if (!wide) return {-1, wide.error()};
  const int opened = runtimeCall(
      [&wide] { return _wopen(wide.get(), _O_RDONLY | _O_BINARY); });
  if (opened < 0) {
    const std::error_code cause = lastError();
    return {-1, isFolder(path) ? systemError(EISDIR) : cause};
  }
  struct _stat64 status {};
  std::error_code cause;
  if (runtimeCall([&] { return _fstat64(opened, &status); }) != 0) {
    cause = lastError();
  } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    cause = Cause::kNotRegularFile;
  }
  if (cause) {
    _close(opened);
    return {-1, cause};
  }
  return {opened, {}};
}

Moved readSome(int file, char* bytes, std::size_t count) {
  return movedBy(runtimeCall(
      [=] { return _read(file, bytes, static_cast<unsigned>(count)); }));
}

// The read-only attribute is what protects a file from writing there.
// Windows keeps no POSIX permission bits to carry over.
Target targetAt(const std::string& path) {
  const WidePath wide(path.c_str());
  if (!wide) return {Kind::kMissing, {}, wide.error()};
  const DWORD attributes = GetFileAttributesW(wide.get());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {Kind::kMissing, {}, {}};
    }
    return {Kind::kMissing, {}, windowsError(error)};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {Kind::kFolder, {}, {}};
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return {Kind::kWriteProtected, {}, {}};
  }
  return {Kind::kFile, {}, {}};
}

// The read-only attribute is all Windows keeps of the permissions.
Opened openExclusive(const char* path, unsigned) {
  const WidePath wide(path);
  if (!wide) return {-1, wide.error()};
  const int file = runtimeCall([&wide] {
    return _wopen(wide.get(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
  });
  if (file < 0) return {-1, lastError()};
  return {file, {}};
}

std::error_code setPermissions(int, unsigned) { return {}; }

// ReplaceFile gives the new file the old one's attributes and access list
// when it takes its place.
std::error_code carryAccess(int, const std::string&, const Target&) {
  return {};
}

Opened openInPlace(const char* path) {
  const WidePath wide(path);
  if (!wide) return {-1, wide.error()};
  const int file = runtimeCall(
      [&wide] { return _wopen(wide.get(), _O_WRONLY | _O_BINARY); });
  if (file < 0) return {-1, lastError()};
  return {file, {}};
}

std::error_code emptyFile(int file) {
  const errno_t error = _chsize_s(file, 0);
  return error == 0 ? std::error_code() : systemError(error);
}

// The C runtime reports a pipe whose reader is gone as EINVAL, an invalid
// argument; the system's error says what it is.
Moved writeSome(int file, const char* bytes, std::size_t count) {
  return movedBy(runtimeCall(
      [=] { return _write(file, bytes, static_cast<unsigned>(count)); }));
}

std::error_code flushToDisk(int file) {
  return causeOf(runtimeCall([file] { return _commit(file); }));
}

std::error_code closeFile(int file) {
  return causeOf(runtimeCall([file] { return _close(file); }));
}

std::error_code removeFile(const char* path) {
  const WidePath wide(path);
  if (!wide) return wide.error();
  if (runtimeCall([&wide] { return _wunlink(wide.get()); }) == 0 ||
      errno == ENOENT) {
    return {};
  }
  return lastError();
}

namespace {

// ReplaceFile keeps what the old file had beside its contents: its access
// list and its creation time, which a move over it would drop. The
// attributes (hidden, say) are given to the new file first, for wine's
// ReplaceFile keeps the new file's; and wine's takes full paths only.
bool replacedKeepingAttributes(const char* from, const char* to,
                               DWORD attributes) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const auto full = [](const char* path, wchar_t(&into)[MAX_PATH]) {
    const WidePath wide(path);
    if (!wide) {
      (void)wide.error();
      return false;
    }
    const DWORD length = GetFullPathNameW(wide.get(), MAX_PATH, into, nullptr);
    if (length > 0 && length < MAX_PATH) return true;
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  };
  wchar_t replaced[MAX_PATH];
  wchar_t replacement[MAX_PATH];
  if (!full(to, replaced) || !full(from, replacement)) return false;
  const DWORD kept = attributes & kKept;
  return (kept == 0 || SetFileAttributesW(replacement, kept) != 0) &&
         ReplaceFileW(replaced, replacement, nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
}

}  // namespace

// An existing file is replaced, a missing one made by a move. Both say
// ERROR_ACCESS_DENIED also where another program holds the target open,
// as a spreadsheet keeps output.txt; asking to open the target for
// deletion tells the two apart.
std::error_code renameOver(const char* from, const char* to) {
  const WidePath wide_from(from), wide_to(to);
  if (!wide_from) return wide_from.error();
  if (!wide_to) return wide_to.error();
  const DWORD attributes = GetFileAttributesW(wide_to.get());
  const bool existing = attributes != INVALID_FILE_ATTRIBUTES &&
                        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // Wine's ReplaceFile leaves a file of its own beside one held open.
  if (existing && heldOpenElsewhere(to)) {
    return windowsError(ERROR_SHARING_VIOLATION);
  }
  if (existing ? replacedKeepingAttributes(from, to, attributes)
               : MoveFileExW(
                     wide_from.get(), wide_to.get(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return {};
  }
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && heldOpenElsewhere(to)) {
    return windowsError(ERROR_SHARING_VIOLATION);
  }
  return windowsError(error);
}

// Windows moves within a volume; a rename never meets a mount point.
bool renameCannotReach(std::error_code) { return false; }

// MOVEFILE_WRITE_THROUGH returns only once a move is on disk, but
// ReplaceFile has no such flag: the file is flushed with its metadata.
std::error_code flushFolderOf(const std::string& path) {
  const WidePath wide(path.c_str());
  if (!wide) return wide.error();
  const HANDLE file =
      CreateFileW(wide.get(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return windowsError(GetLastError());
  const bool flushed = FlushFileBuffers(file) != 0;
  const DWORD error = GetLastError();
  CloseHandle(file);
  return flushed ? std::error_code() : windowsError(error);
}

std::uint64_t randomBits() {
  unsigned halves[2] = {0, 0};
  for (unsigned& half : halves) {
    if (rand_s(&half) != 0) half = static_cast<unsigned>(std::time(nullptr));
  }
  return (std::uint64_t{halves[0]} << 32) | halves[1];
}

// The console's Ctrl+C ends the program through a handler thread of its
// own, which no mask holds back; a file-size limit does not exist.
void holdEndingSignals() {}
void releaseEndingSignals() {}

std::error_code windowsError(unsigned long code) {
  static const WindowsCategory category;
  return {static_cast<int>(code), category};
}

// The C runtime keeps the system's error of a failed call in _doserrno,
// beside the errno value it maps it to, which says less.
std::error_code lastError() {
  const unsigned long code = _doserrno;
  return code != 0 ? windowsError(code) : systemError(errno);
}

// The C runtime's own words are English on every Windows.
std::string systemWordsFor(int error) {
  return filledIn(texts::kErrorNumbered, std::to_string(error));
}

// The platform's text mode would write "\r\n" too, but not the mark,
// without which Notepad before Windows 10 1903 takes the file for the ANSI
// code page.
void toTextFileConvention(std::string& text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const auto line_ends =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  std::size_t from = text.size();
  text.resize(text.size() + kMark.size() + line_ends);
  // From the back, each byte moves up by the mark and the "\r"s still
  // ahead of it, so no byte is overwritten before it has moved.
  std::size_t to = text.size();
  while (from > 0) {
    const char byte = text[--from];
    text[--to] = byte;
    if (byte == '\n') text[--to] = '\r';
  }
  text.replace(0, kMark.size(), kMark);
}

}  // namespace fractions::files::system
