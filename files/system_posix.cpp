// The file layer's calls on POSIX descriptors. The folder is flushed after
// a rename, since the rename lives in the folder.

#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <string_view>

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
// A private file stays private: the new one takes the permission bits,
// owner and group of the regular file it replaces, not those of what a
// link points to.
// A FIFO or a terminal is written into, as a shell's redirection writes
// it: its reader is waiting there, and a file in its place would leave
// the reader waiting for ever. A socket or a disk is never written.
// Only a name that is not there is a missing file: any other failure to
// look may hide a private or a protected file.
Target targetAt(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return {Kind::kMissing, {}, {}};
    return {Kind::kMissing, {}, lastError()};
  }
  if (S_ISDIR(status.st_mode)) return {Kind::kFolder, {}, {}};
  if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
    return {Kind::kStream, {}, {}};
  }
  if (S_ISSOCK(status.st_mode) || S_ISBLK(status.st_mode)) {
    return {Kind::kOther, {}, {}};
  }
  if (!S_ISREG(status.st_mode)) return {Kind::kFile, {}, {}};
  Target target{
      Kind::kFile, status.st_mode & 0777, {}, status.st_uid, status.st_gid};
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      errno == EACCES) {
    target.kind = Kind::kWriteProtected;
  }
  return target;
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

namespace {

// The owner only where the user may give it, as root may; the group
// wherever the user belongs to it. GNU sed -i and install do the same. A
// teammate's file saved through its group's bits becomes the saver's, with
// the team's group and bits, which keep the team's access: making it the
// saver's alone would shut the team out.
std::error_code carryOwnerAndGroup(int file, const Target& target) {
  struct stat status {};
  if (fstat(file, &status) != 0) return lastError();
  if (status.st_uid == target.owner && status.st_gid == target.group) {
    return {};
  }
  if (fchown(file, target.owner, target.group) == 0) return {};
  if (status.st_gid == target.group) return {};
  return causeOf(fchown(file, static_cast<uid_t>(-1), target.group));
}

#ifdef __linux__

// The attributes that say who may use a file and how it is seen: its
// access list, its security label (SELinux's among them) and those of its
// owner's own. Those of the system's trust (trusted.*) are root's alone
// and the default list belongs to folders.
bool carried(std::string_view name) {
  return name == "system.posix_acl_access" || name.starts_with("security.") ||
         name.starts_with("user.");
}

// Room on the stack for what files usually hold, and on the heap, taken
// without throwing, for more.
class Room {
 public:
  char* data() { return heap_ ? heap_.get() : stack_; }
  std::size_t size() const { return size_; }
  // False when the memory cannot be had.
  bool grow(std::size_t wanted) {
    wanted = wanted > size_ ? wanted : 2 * size_;
    heap_.reset(new (std::nothrow) char[wanted]);
    size_ = heap_ ? wanted : sizeof stack_;
    return heap_ != nullptr;
  }

 private:
  char stack_[512] = {};
  std::unique_ptr<char[]> heap_;
  std::size_t size_ = sizeof stack_;
};

// What `call` puts into `room`, which grows for as long as `call` finds
// it too small: the attributes may grow between the calls.
template <typename Call>
ssize_t intoRoom(Room& room, Call call) {
  for (;;) {
    const ssize_t got = call(room.data(), room.size());
    if (got >= 0 || errno != ERANGE) return got;
    const ssize_t wanted = call(nullptr, 0);
    if (wanted < 0) return wanted;
    if (!room.grow(static_cast<std::size_t>(wanted))) {
      errno = ENOMEM;
      return -1;
    }
  }
}

// One attribute of `path` given to `file`, unless it has that value
// already (a label the folder gave it, say).
std::error_code carryAttribute(int file, const char* path, const char* name) {
  Room value;
  const ssize_t length = intoRoom(value, [&](char* room, std::size_t size) {
    return lgetxattr(path, name, room, size);
  });
  if (length < 0) return errno == ENODATA ? std::error_code() : lastError();
  const auto size = static_cast<std::size_t>(length);
  Room present;
  const ssize_t present_length =
      intoRoom(present, [&](char* room, std::size_t size) {
        return fgetxattr(file, name, room, size);
      });
  if (present_length == length &&
      std::memcmp(present.data(), value.data(), size) == 0) {
    return {};
  }
  return causeOf(fsetxattr(file, name, value.data(), size, 0));
}

std::error_code carryAttributes(int file, const char* path) {
  Room names;
  const ssize_t length = intoRoom(names, [&](char* room, std::size_t size) {
    return llistxattr(path, room, size);
  });
  if (length < 0) {
    return errno == ENOTSUP ? std::error_code() : lastError();
  }
  const char* name = names.data();
  const char* const end = name + length;
  for (; name < end; name += std::strlen(name) + 1) {
    if (!carried(name)) continue;
    if (const std::error_code cause = carryAttribute(file, path, name)) {
      return cause;
    }
  }
  return {};
}

#else

// Other systems keep their access lists apart, beyond what is carried.
std::error_code carryAttributes(int, const char*) { return {}; }

#endif

}  // namespace

std::error_code carryAccess(int file, const std::string& path,
                            const Target& target) {
  if (const std::error_code cause = carryOwnerAndGroup(file, target)) {
    return cause;
  }
  return carryAttributes(file, path.c_str());
}

// A FIFO opened for writing without waiting says ENXIO while nobody reads
// it, which is all it means there.
Opened openInPlace(const char* path) {
  const int file = retryInterrupted([path] {
    return open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  });
  if (file >= 0) return {file, {}};
  const std::error_code cause = lastError();
  struct stat status {};
  if (cause == std::errc::no_such_device_or_address &&
      lstat(path, &status) == 0 && S_ISFIFO(status.st_mode)) {
    return {-1, Cause::kNoReader};
  }
  return {-1, cause};
}

std::error_code emptyFile(int file) {
  return causeOf(retryInterrupted([file] { return ftruncate(file, 0); }));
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

// A bind-mounted file says EBUSY, as a container's mounted files are.
bool renameCannotReach(std::error_code cause) {
  return cause == std::errc::device_or_resource_busy ||
         cause == std::errc::cross_device_link;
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
