// Opening files to read, and the platform layer behind replaceFile: POSIX
// descriptors, rename and a flush of the folder, or the Windows CRT and
// MoveFileEx, which is what replaces an existing target there (plain
// rename refuses to) and writes the move through to disk.

#ifdef _WIN32
// rand_s is declared only on request.
#define _CRT_RAND_S
#endif

#include "fraction/files.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "fraction/texts.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fraction_files {
namespace {

// A clash with an existing name costs one more attempt with a fresh random
// name; with 64 random bits a hundred clashes in a row do not happen.
constexpr int kTemporaryNameAttempts = 100;

#ifdef _WIN32

std::uint64_t randomBits() {
  unsigned halves[2] = {0, 0};
  for (unsigned& half : halves) {
    if (rand_s(&half) != 0) half = static_cast<unsigned>(std::time(nullptr));
  }
  return (std::uint64_t{halves[0]} << 32) | halves[1];
}
int openExclusive(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
               _S_IREAD | _S_IWRITE);
}
// Windows keeps no POSIX permission bits to carry over.
bool copyPermissions(int, const std::string&) { return true; }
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
// MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
bool flushFolderOf(const std::string&) { return true; }

#else

// A signal that arrives during a call interrupts it before it did
// anything, so it is simply made again.
template <typename Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

std::uint64_t randomBits() {
  std::uint64_t bits = 0;
  // Without entropy the name is only guessable, never unsafe: creation
  // stays exclusive.
  if (getentropy(&bits, sizeof bits) != 0) {
    bits = static_cast<std::uint64_t>(std::time(nullptr)) ^
           (static_cast<std::uint64_t>(getpid()) << 32) ^
           reinterpret_cast<std::uintptr_t>(&bits);
  }
  return bits;
}
int openExclusive(const char* path) {
  return retryInterrupted([path] {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                0666);
  });
}
// A private file stays private: the new one takes the permission bits of
// the regular file it replaces before it holds any data.
bool copyPermissions(int file, const std::string& path) {
  struct stat old {};
  if (lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
  return fchmod(file, old.st_mode & 0777) == 0;
}
ssize_t writeSome(int file, const char* bytes, std::size_t count) {
  return retryInterrupted([=] { return write(file, bytes, count); });
}
bool flushToDisk(int file) {
  return retryInterrupted([file] { return fsync(file); }) == 0;
}
// close is not retried: on Linux the descriptor is gone even when it
// reports EINTR, and a retry could close somebody else's.
bool closeFile(int file) { return close(file) == 0; }
bool removeFile(const char* path) { return unlink(path) == 0; }
bool renameOver(const char* from, const char* to) {
  return rename(from, to) == 0;
}
// The rename lives in the folder, so only a flush of the folder makes it
// survive a power cut.
bool flushFolderOf(const std::string& path) {
  const std::filesystem::path folder =
      std::filesystem::path(path).parent_path();
  const std::string name = folder.empty() ? "." : folder.string();
  const int file = retryInterrupted([&name] {
    return open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  if (file < 0) return false;
  const bool flushed = flushToDisk(file);
  return closeFile(file) && flushed;
}

#endif

bool writeAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    const auto written = writeSome(file, contents.data(), contents.size());
    // A zero-byte write of a non-empty buffer would loop forever.
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// PATH.<16 hex digits>.tmp, in the folder of PATH so that the rename stays
// within one file system.
std::string temporaryNameFor(const std::string& path) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t bits = randomBits();
  std::string name = path + ".";
  for (int digit = 0; digit < 16; ++digit, bits >>= 4) {
    name.push_back(kDigits[bits & 0xF]);
  }
  return name + ".tmp";
}

}  // namespace

bool openForReading(std::ifstream& stream, const char* path,
                    std::ios::openmode mode) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) stream.open(path, mode);
  return stream.is_open();
}

Replaced replaceFile(const std::string& path, std::string_view contents) {
  std::string temporary;
  int file = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && file < 0;
       ++attempt) {
    temporary = temporaryNameFor(path);
    file = openExclusive(temporary.c_str());
    if (file < 0 && errno != EEXIST) return Replaced::kNot;
  }
  if (file < 0) return Replaced::kNot;

  // The data must be on disk before the rename makes it the file's content,
  // or a crash could leave an empty file under the old name.
  const bool written = copyPermissions(file, path) &&
                       writeAll(file, contents) && flushToDisk(file);
  const bool closed = closeFile(file);
  if (!written || !closed || !renameOver(temporary.c_str(), path.c_str())) {
    removeFile(temporary.c_str());
    return Replaced::kNot;
  }
  return flushFolderOf(path) ? Replaced::kDone : Replaced::kNotDurable;
}

std::string withFileName(std::string_view text, std::string_view name) {
  std::string named(text);
  if (const std::size_t at = named.find("{}"); at != std::string::npos) {
    named.replace(at, 2, name);
  }
  return named;
}

std::string replacementFailure(Replaced replaced, std::string_view name) {
  return withFileName(replaced == Replaced::kNotDurable
                          ? fraction_texts::kReplacedNotDurable
                          : fraction_texts::kNotReplaced,
                      name);
}

}  // namespace fraction_files
