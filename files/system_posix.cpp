// The file layer's calls on POSIX descriptors. The folder is flushed after
// a rename, since the rename lives in the folder.

#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "files/causes.h"
#include "files/system.h"

namespace fractions::files::system {
namespace {

// A signal that arrives during a call interrupts it before it did
// anything, so it is simply made again.
template <typename Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace

// Opened without waiting, since opening a FIFO waits for a writer, and
// kept open only when it is a regular file.
Opened openRegularForReading(const char* path) {
  const int opened = retryInterrupted(
      [path] { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (opened < 0) {
    const std::error_code cause = lastError();
    // A socket cannot be opened at all, and says so as ENXIO.
    struct stat status {};
    if (cause == std::errc::no_such_device_or_address &&
        stat(path, &status) == 0 && S_ISSOCK(status.st_mode)) {
      return {-1, Cause::kNotRegularFile};
    }
    return {-1, cause};
  }
  struct stat status {};
  const auto blockingAgain = [opened] {
    const int flags = fcntl(opened, F_GETFL);
    return flags >= 0 && fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) == 0;
  };
  std::error_code cause;
  if (fstat(opened, &status) != 0 || !blockingAgain()) {
    cause = lastError();
  } else if (S_ISDIR(status.st_mode)) {
    cause = systemError(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    cause = Cause::kNotRegularFile;
  }
  if (cause) {
    closeFile(opened);
    return {-1, cause};
  }
  return {opened, {}};
}

namespace {

// A descriptor that whoever passed it left non-blocking (a shell, a parent
// process) is waited on until it is ready, rather than given up on. False,
// with errno set, when even the wait fails.
bool waitedFor(int file, short events) {
  pollfd watched{file, events, 0};
  return retryInterrupted([&watched] { return poll(&watched, 1, -1); }) >= 0;
}

bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// What a read or write, `move`, moved, waited for as long as `file` is not
// ready for `events`.
template <typename Move>
Moved movedOnceReady(int file, short events, Move move) {
  for (;;) {
    const ssize_t moved = retryInterrupted(move);
    if (moved >= 0 || !wouldBlock() || !waitedFor(file, events)) {
      return movedBy(moved);
    }
  }
}

}  // namespace

Moved readSome(int file, char* bytes, std::size_t count) {
  return movedOnceReady(file, POLLIN, [=] { return read(file, bytes, count); });
}

// A file the user could not open for writing is protected by its owner's
// will, which a rename around it must not overrule. The effective user is
// asked, so root keeps root's rights, as with a plain open.
// A private file stays private: the new one takes the permission bits of
// the regular file it replaces, not those of what a link points to.
// Only a name that is not there is a missing file: any other failure to
// look may hide a private or a protected file.
Target targetAt(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return {Kind::kMissing, {}, {}};
    return {Kind::kMissing, {}, lastError()};
  }
  if (S_ISDIR(status.st_mode)) return {Kind::kFolder, {}, {}};
  if (!S_ISREG(status.st_mode)) return {Kind::kFile, {}, {}};
  const unsigned permissions = status.st_mode & 0777;
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      errno == EACCES) {
    return {Kind::kWriteProtected, permissions, {}};
  }
  return {Kind::kFile, permissions, {}};
}

Opened openExclusive(const char* path, unsigned permissions) {
  const int file = retryInterrupted([path, permissions] {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                static_cast<mode_t>(permissions));
  });
  if (file < 0) return {-1, lastError()};
  return {file, {}};
}

std::error_code setPermissions(int file, unsigned permissions) {
  return causeOf(fchmod(file, permissions));
}

Moved writeSome(int file, const char* bytes, std::size_t count) {
  return movedOnceReady(file, POLLOUT,
                        [=] { return write(file, bytes, count); });
}

std::error_code flushToDisk(int file) {
  return causeOf(retryInterrupted([file] { return fsync(file); }));
}

// close is not retried: on Linux the descriptor is gone even when it
// reports EINTR, and a retry could close somebody else's.
std::error_code closeFile(int file) { return causeOf(close(file)); }

std::error_code removeFile(const char* path) {
  if (unlink(path) == 0 || errno == ENOENT) return {};
  return lastError();
}

std::error_code renameOver(const char* from, const char* to) {
  return causeOf(rename(from, to));
}

namespace {

// The cause of a flush of `file`, or else of its close.
std::error_code flushedThenClosed(int file, std::error_code flushed) {
  const std::error_code closed = closeFile(file);
  return flushed ? flushed : closed;
}

// Every write of the file system that holds `path`, the rename in its
// folder included, flushed through the file itself, which can be opened
// where the folder cannot be read.
std::error_code flushFileSystemOf(const char* path) {
#ifdef __linux__
  int file = -1;
  for (const int access : {O_RDONLY, O_WRONLY}) {
    file = retryInterrupted([path, access] {
      return open(path, access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    });
    if (file >= 0) break;
  }
  if (file < 0) return lastError();
  return flushedThenClosed(file, causeOf(syncfs(file)));
#else
  (void)path;
  return systemError(ENOTSUP);
#endif
}

}  // namespace

// A bare name's folder is the working one, named without any memory.
std::error_code flushFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string()
                             : slash == 0               ? std::string("/")
                                                        : path.substr(0, slash);
  const char* name = folder.empty() ? "." : folder.c_str();
  const int file = retryInterrupted(
      [name] { return open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (file < 0) {
    const std::error_code cause = lastError();
    return flushFileSystemOf(path.c_str()) ? cause : std::error_code();
  }
  return flushedThenClosed(file, flushToDisk(file));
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

namespace {

// Every signal whose default action ends the program and that comes from
// outside it. A fault of the program's own (SIGSEGV and its kind) cannot
// wait, and the stopping signals do not end it.
sigset_t endingSignals() {
  sigset_t signals;
  sigfillset(&signals);
  for (const int own : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS,
                        SIGABRT, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) {
    sigdelset(&signals, own);
  }
  return signals;
}

thread_local sigset_t mask_before_hold;

}  // namespace

void holdEndingSignals() {
  const sigset_t signals = endingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, &mask_before_hold);
}

// A SIGXFSZ the writes raised is taken off unseen: their EFBIG tells it.
// One held by the caller before stays for the caller.
void releaseEndingSignals() {
  if (sigismember(&mask_before_hold, SIGXFSZ) == 0) {
    sigset_t file_size;
    sigemptyset(&file_size);
    sigaddset(&file_size, SIGXFSZ);
    const timespec now{};
    while (sigtimedwait(&file_size, nullptr, &now) == SIGXFSZ) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

std::error_code lastError() { return systemError(errno); }

// The locale the program picks may be one of another encoding, whose
// words would come out garbled among the program's own UTF-8: the C
// locale's are plain ASCII in any.
std::string systemWordsFor(int error) {
  static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (plain == locale_t{}) return "errno " + std::to_string(error);
  return strerror_l(error, plain);
}

// A text file here is the text as it is.
void toTextFileConvention(std::string&) {}

}  // namespace fractions::files::system
