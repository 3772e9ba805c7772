// Opening files to read, and the platform layer behind replaceFile: POSIX
// descriptors and rename, or the Windows CRT and MoveFileEx, which is what
// replaces an existing target there (plain rename refuses to).

#include "fraction/files.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fraction_internal {
namespace {

// The temporary names are PATH.0.tmp, PATH.1.tmp and so on. Exclusive
// creation makes two runs in one folder take different numbers, and a stale
// temporary left by a killed run, or a name somebody planted, only costs one
// more attempt with the next number.
constexpr int kTemporaryNameAttempts = 100;

#ifdef _WIN32
int openExclusive(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
               _S_IREAD | _S_IWRITE);
}
int writeSome(int file, const char* bytes, std::size_t count) {
  return _write(file, bytes, static_cast<unsigned>(count));
}
bool flushToDisk(int file) { return _commit(file) == 0; }
bool closeFile(int file) { return _close(file) == 0; }
bool removeFile(const char* path) { return _unlink(path) == 0; }
bool renameOver(const char* from, const char* to) {
  return MoveFileExA(from, to,
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
int openExclusive(const char* path) {
  return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
}
ssize_t writeSome(int file, const char* bytes, std::size_t count) {
  return write(file, bytes, count);
}
bool flushToDisk(int file) { return fsync(file) == 0; }
bool closeFile(int file) { return close(file) == 0; }
bool removeFile(const char* path) { return unlink(path) == 0; }
bool renameOver(const char* from, const char* to) {
  return rename(from, to) == 0;
}
#endif

bool writeAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    const auto written = writeSome(file, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero-byte write of a non-empty buffer would loop forever.
    if (written == 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool openForReading(std::ifstream& stream, const char* path,
                    std::ios::openmode mode) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) stream.open(path, mode);
  return stream.is_open();
}

bool replaceFile(const std::string& path, std::string_view contents) {
  std::string temporary;
  int file = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && file < 0;
       ++attempt) {
    temporary = path + "." + std::to_string(attempt) + ".tmp";
    file = openExclusive(temporary.c_str());
    if (file < 0 && errno != EEXIST) return false;
  }
  if (file < 0) return false;

  // The data must be on disk before the rename makes it the file's content,
  // or a crash could leave an empty file under the old name.
  const bool written = writeAll(file, contents) && flushToDisk(file);
  const bool closed = closeFile(file);
  if (written && closed && renameOver(temporary.c_str(), path.c_str())) {
    return true;
  }
  removeFile(temporary.c_str());
  return false;
}

}  // namespace fraction_internal
