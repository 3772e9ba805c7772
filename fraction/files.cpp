// Reading and replacing files, on POSIX descriptors or the Windows C
// runtime. Every platform call below returns 0 or the error that stopped
// it, as an errno value. On Windows MoveFileEx replaces an existing target
// (plain rename refuses to) and writes the move through to disk; on POSIX
// the folder is flushed after the rename instead.

#ifdef _WIN32
// rand_s is declared only on request.
#define _CRT_RAND_S
#endif

#include "fraction/files.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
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

// What a replaced file was before: nothing, a folder, a file the user may
// not write, or a file to replace; and, for a regular file whose bits the
// system keeps, the permission bits the new one takes.
enum class Kind { kMissing, kFolder, kWriteProtected, kFile };
struct Target {
  Kind kind;
  std::optional<unsigned> permissions;
};

#ifdef _WIN32

int errorOfLastCall() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

std::uint64_t randomBits() {
  unsigned halves[2] = {0, 0};
  for (unsigned& half : halves) {
    if (rand_s(&half) != 0) half = static_cast<unsigned>(std::time(nullptr));
  }
  return (std::uint64_t{halves[0]} << 32) | halves[1];
}
// The read-only attribute is what protects a file from writing there.
// Windows keeps no POSIX permission bits to carry over.
Target targetAt(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {Kind::kMissing, {}};
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {Kind::kFolder, {}};
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return {Kind::kWriteProtected, {}};
  }
  return {Kind::kFile, {}};
}
int openExclusive(const char* path, int& file) {
  file = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
               _S_IREAD | _S_IWRITE);
  return file < 0 ? errno : 0;
}
int setPermissions(int, unsigned) { return 0; }
int writeSome(int file, const char* bytes, std::size_t count) {
  return _write(file, bytes, static_cast<unsigned>(count));
}
int flushToDisk(int file) { return _commit(file) == 0 ? 0 : errno; }
int closeFile(int file) { return _close(file) == 0 ? 0 : errno; }
void removeFile(const char* path) { _unlink(path); }
int renameOver(const char* from, const char* to) {
  return MoveFileExA(from, to,
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
             ? 0
             : errorOfLastCall();
}
// MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
int flushFolderOf(const std::string&) { return 0; }

// The C runtime refuses to open a folder with EACCES, which would call it
// a file the user may not read.
int openRegularForReading(const char* path, int& file) {
  const int opened = _open(path, _O_RDONLY | _O_BINARY);
  if (opened < 0) {
    const int error = errno;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
                   (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
               ? EISDIR
               : error;
  }
  struct _stat64 status {};
  int error = 0;
  if (_fstat64(opened, &status) != 0) {
    error = errno;
  } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    error = kNotRegularFile;
  }
  if (error != 0) {
    _close(opened);
    return error;
  }
  file = opened;
  return 0;
}
int readSome(int file, char* bytes, std::size_t count) {
  return _read(file, bytes, static_cast<unsigned>(count));
}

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
// A file the user could not open for writing is protected by its owner's
// will, which a rename around it must not overrule. The effective user is
// asked, so root keeps root's rights, as with a plain open.
// A private file stays private: the new one takes the permission bits of
// the regular file it replaces, not those of what a link points to.
Target targetAt(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {Kind::kMissing, {}};
  if (S_ISDIR(status.st_mode)) return {Kind::kFolder, {}};
  if (!S_ISREG(status.st_mode)) return {Kind::kFile, {}};
  const unsigned permissions = status.st_mode & 0777;
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      errno == EACCES) {
    return {Kind::kWriteProtected, permissions};
  }
  return {Kind::kFile, permissions};
}
int openExclusive(const char* path, int& file) {
  file = retryInterrupted([path] {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                0666);
  });
  return file < 0 ? errno : 0;
}
int setPermissions(int file, unsigned permissions) {
  return fchmod(file, permissions) == 0 ? 0 : errno;
}
ssize_t writeSome(int file, const char* bytes, std::size_t count) {
  return retryInterrupted([=] { return write(file, bytes, count); });
}
int flushToDisk(int file) {
  return retryInterrupted([file] { return fsync(file); }) == 0 ? 0 : errno;
}
// close is not retried: on Linux the descriptor is gone even when it
// reports EINTR, and a retry could close somebody else's.
int closeFile(int file) { return close(file) == 0 ? 0 : errno; }
void removeFile(const char* path) { unlink(path); }
int renameOver(const char* from, const char* to) {
  return rename(from, to) == 0 ? 0 : errno;
}
// The rename lives in the folder, so only a flush of the folder makes it
// survive a power cut.
int flushFolderOf(const std::string& path) {
  const std::filesystem::path folder =
      std::filesystem::path(path).parent_path();
  const std::string name = folder.empty() ? "." : folder.string();
  const int file = retryInterrupted([&name] {
    return open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  if (file < 0) return errno;
  const int flushed = flushToDisk(file);
  const int closed = closeFile(file);
  return flushed != 0 ? flushed : closed;
}

// Opened without waiting, since opening a FIFO waits for a writer, and
// kept open only when it is a regular file.
int openRegularForReading(const char* path, int& file) {
  const int opened = retryInterrupted(
      [path] { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (opened < 0) return errno;
  struct stat status {};
  const auto blockingAgain = [opened] {
    const int flags = fcntl(opened, F_GETFL);
    return flags >= 0 && fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) == 0;
  };
  int error = 0;
  if (fstat(opened, &status) != 0 || !blockingAgain()) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = kNotRegularFile;
  }
  if (error != 0) {
    closeFile(opened);
    return error;
  }
  file = opened;
  return 0;
}
ssize_t readSome(int file, char* bytes, std::size_t count) {
  return retryInterrupted([=] { return read(file, bytes, count); });
}

#endif

int writeAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    const auto written = writeSome(file, contents.data(), contents.size());
    if (written < 0) return errno;
    // A zero-byte write of a non-empty buffer would loop forever; the
    // system gives no reason for it.
    if (written == 0) return EIO;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// PATH.<16 hex digits>.tmp, in the folder of PATH so that the rename stays
// within one file system.
std::string temporaryNameFor(const std::string& path) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Without entropy the bits repeat within a second; the count of names
  // drawn, spread over all 64 bits, makes each attempt's name a new one.
  static std::atomic<std::uint64_t> drawn{0};
  std::uint64_t bits = randomBits() ^ (++drawn * 0x9E3779B97F4A7C15u);
  std::string name = path + ".";
  for (int digit = 0; digit < 16; ++digit, bits >>= 4) {
    name.push_back(kDigits[bits & 0xF]);
  }
  return name + ".tmp";
}

// The temporary file given the permissions of `target`, before it holds
// any data, then written, flushed, closed and renamed over `path`: 0, or
// the first error. The data must be on disk before the rename makes it the
// file's content, or a crash could leave an empty file under the old name.
int writeAndRename(int file, const std::string& temporary,
                   const std::string& path, const Target& target,
                   std::string_view contents) {
  int error =
      target.permissions ? setPermissions(file, *target.permissions) : 0;
  if (error == 0) error = writeAll(file, contents);
  if (error == 0) error = flushToDisk(file);
  const int closed = closeFile(file);
  if (error == 0) error = closed;
  if (error == 0) error = renameOver(temporary.c_str(), path.c_str());
  return error;
}

}  // namespace

std::string reasonText(int error) {
  switch (error) {
    case kNotRegularFile:
      return fraction_texts::kNotRegularFile;
    case kWriteProtected:
      return fraction_texts::kWriteProtected;
    case EACCES:
      return fraction_texts::kNoPermission;
    case EPERM:
      return fraction_texts::kNotPermitted;
    case EROFS:
      return fraction_texts::kReadOnlyFileSystem;
    case ENOSPC:
      return fraction_texts::kNoSpace;
#ifdef EDQUOT
    case EDQUOT:
      return fraction_texts::kQuotaExceeded;
#endif
    case ENOENT:
      return fraction_texts::kNoSuchFileOrFolder;
    case ENOTDIR:
      return fraction_texts::kNotAFolder;
    case EISDIR:
      return fraction_texts::kIsAFolder;
    case EIO:
      return fraction_texts::kInputOutputError;
#ifdef ELOOP
    case ELOOP:
      return fraction_texts::kTooManyLinks;
#endif
    case ENAMETOOLONG:
      return fraction_texts::kNameTooLong;
    case ENOMEM:
      return fraction_texts::kOutOfMemory;
    case EPIPE:
      return fraction_texts::kBrokenPipe;
    default:
      return std::generic_category().message(error);
  }
}

int readErrorOf(const std::istream& in) {
  const auto* buffer = dynamic_cast<const ReadingBuffer*>(in.rdbuf());
  return buffer != nullptr ? buffer->error() : 0;
}

FileReader::~FileReader() {
  if (owned_) closeFile(file_);
}

int FileReader::open(const char* path) {
  if (file_ >= 0) return EBUSY;
  const int opened = openRegularForReading(path, file_);
  owned_ = opened == 0;
  return opened;
}

void FileReader::attach(int descriptor) {
  if (file_ < 0) file_ = descriptor;
}

FileReader::int_type FileReader::underflow() {
  if (file_ < 0 || error_ != 0) return traits_type::eof();
  const auto got = readSome(file_, buffer_, kBufferSize);
  if (got <= 0) {
    if (got < 0) error_ = errno;
    return traits_type::eof();
  }
  setg(buffer_, buffer_, buffer_ + got);
  return traits_type::to_int_type(buffer_[0]);
}

DescriptorWriter::int_type DescriptorWriter::overflow(int_type next) {
  if (!writeOut()) return traits_type::eof();
  if (!traits_type::eq_int_type(next, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(next);
    pbump(1);
  }
  return traits_type::not_eof(next);
}

bool DescriptorWriter::writeOut() {
  const std::string_view held(pbase(),
                              static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_, buffer_ + kBufferSize);
  if (error_ == 0 && !held.empty()) error_ = writeAll(file_, held);
  return error_ == 0;
}

Replacement replaceFile(const std::string& path, std::string_view contents) {
  const Target target = targetAt(path);
  Replacement replacement{
      Replaced::kNot, 0,
      target.kind == Kind::kFile || target.kind == Kind::kWriteProtected};
  if (target.kind == Kind::kFolder) {
    replacement.error = EISDIR;
    return replacement;
  }
  if (target.kind == Kind::kWriteProtected) {
    replacement.error = kWriteProtected;
    return replacement;
  }

  std::string temporary;
  int file = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && file < 0;
       ++attempt) {
    temporary = temporaryNameFor(path);
    replacement.error = openExclusive(temporary.c_str(), file);
    if (file < 0 && replacement.error != EEXIST) return replacement;
  }
  if (file < 0) return replacement;

  replacement.error = writeAndRename(file, temporary, path, target, contents);
  if (replacement.error != 0) {
    removeFile(temporary.c_str());
    return replacement;
  }
  replacement.error = flushFolderOf(path);
  replacement.outcome =
      replacement.error == 0 ? Replaced::kDone : Replaced::kNotDurable;
  return replacement;
}

std::string filledIn(std::string_view text,
                     std::initializer_list<std::string_view> values) {
  std::string filled(text);
  std::size_t at = 0;
  for (const std::string_view value : values) {
    at = filled.find("{}", at);
    if (at == std::string::npos) break;
    filled.replace(at, 2, value);
    at += value.size();
  }
  return filled;
}

std::string replacementFailure(const Replacement& replacement,
                               std::string_view name) {
  const std::string reason = reasonText(replacement.error);
  if (replacement.outcome == Replaced::kNotDurable) {
    return filledIn(fraction_texts::kReplacedNotDurable, {name, reason});
  }
  return filledIn(replacement.had_old_file ? fraction_texts::kNotReplaced
                                           : fraction_texts::kNotWritten,
                  {name, reason});
}

}  // namespace fraction_files
