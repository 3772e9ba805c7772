// The file layer's calls on the Windows C runtime and Win32. MoveFileEx
// replaces an existing target, which a plain rename refuses to do, and
// writes the move through to disk, so no folder needs a flush.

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
#include "files/system.h"

namespace fraction_files::system {
namespace {

// The errno value closest to the Win32 error of the last call.
std::error_code lastWin32Error() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return systemError(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return systemError(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return systemError(ENOSPC);
    case ERROR_WRITE_PROTECT:
      return systemError(EROFS);
    case ERROR_FILENAME_EXCED_RANGE:
      return systemError(ENAMETOOLONG);
    default:
      return systemError(EIO);
  }
}

bool isFolder(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// The C runtime refuses to open a folder with EACCES, which would call it
// a file the user may not read.
Opened openRegularForReading(const char* path) {
  const int opened = _open(path, _O_RDONLY | _O_BINARY);
  if (opened < 0) {
    const std::error_code cause = lastError();
    return {-1, isFolder(path) ? systemError(EISDIR) : cause};
  }
  struct _stat64 status {};
  std::error_code cause;
  if (_fstat64(opened, &status) != 0) {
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
  return movedBy(_read(file, bytes, static_cast<unsigned>(count)));
}

// The read-only attribute is what protects a file from writing there.
// Windows keeps no POSIX permission bits to carry over.
Target targetAt(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {Kind::kMissing, {}, {}};
    }
    return {Kind::kMissing, {}, lastWin32Error()};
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
  const int file = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                         _S_IREAD | _S_IWRITE);
  if (file < 0) return {-1, lastError()};
  return {file, {}};
}

std::error_code setPermissions(int, unsigned) { return {}; }

// The C runtime reports a pipe whose reader is gone as EINVAL, an invalid
// argument; it is the closed pipe that EPIPE names on other systems.
// Windows says ERROR_NO_DATA, wine ERROR_PIPE_NOT_CONNECTED, and a pipe
// closed halfway ERROR_BROKEN_PIPE.
Moved writeSome(int file, const char* bytes, std::size_t count) {
  const int written = _write(file, bytes, static_cast<unsigned>(count));
  if (written < 0 &&
      (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_PIPE_NOT_CONNECTED ||
       _doserrno == ERROR_BROKEN_PIPE)) {
    return {0, systemError(EPIPE)};
  }
  return movedBy(written);
}

std::error_code flushToDisk(int file) { return causeOf(_commit(file)); }

std::error_code closeFile(int file) { return causeOf(_close(file)); }

std::error_code removeFile(const char* path) {
  if (_unlink(path) == 0 || errno == ENOENT) return {};
  return lastError();
}

std::error_code renameOver(const char* from, const char* to) {
  return MoveFileExA(from, to,
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
             ? std::error_code()
             : lastWin32Error();
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
std::error_code flushFolderOf(const std::string&) { return {}; }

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

std::string systemWordsFor(int error) {
  return std::generic_category().message(error);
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

}  // namespace fraction_files::system
