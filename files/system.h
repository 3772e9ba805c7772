// The calls of the file layer that differ between systems, one file for
// each: system_posix.cpp on descriptors, system_windows.cpp on the C
// runtime's and the Win32 calls. Each returns what it made and the cause
// that stopped it, an empty one when nothing did.
// Internal to the file layer.

#ifndef FILES_SYSTEM_H_
#define FILES_SYSTEM_H_

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "files/causes.h"

namespace fractions::files::system {

// A file opened, or why it is not.
struct Opened {
  int file = -1;
  std::error_code cause;
};

// What a read or write moved, and why it moved no more.
struct Moved {
  std::size_t bytes = 0;
  std::error_code cause;
};

// What a replaced file was before: nothing, a folder, a file the user may
// not write, a file to replace, a FIFO or a terminal to write into as it
// is, or something else no file may stand for (a socket, a disk); and,
// for a regular file whose bits the system keeps, the permission bits,
// the owner and the group the new one takes. When its kind could not be
// learnt, the cause, and nothing may be replaced.
enum class Kind { kMissing, kFolder, kWriteProtected, kFile, kStream, kOther };
struct Target {
  Kind kind;
  std::optional<unsigned> permissions;
  std::error_code cause;
  unsigned owner = 0;
  unsigned group = 0;
};

// ---- reading ----

// Only a regular file opens: a folder gives EISDIR, and a FIFO, a device
// or a socket Cause::kNotRegularFile, at once, for the opening never
// waits.
Opened openRegularForReading(const char* path);
Moved readSome(int file, char* bytes, std::size_t count);

// ---- writing ----

Target targetAt(const std::string& path);
// Creates `path`, which must not exist yet, never through a planted link,
// with no permission beyond `permissions` (less the umask) from the start.
Opened openExclusive(const char* path, unsigned permissions);
std::error_code setPermissions(int file, unsigned permissions);
// Gives the new `file` the owner (where the user may), the group, the
// access list, the security label and the user's own attributes of the
// regular file `target` describes at `path`: the cause of the first that
// could not be given, none when the new file keeps every one.
std::error_code carryAccess(int file, const std::string& path,
                            const Target& target);
// Opens what stands at `path` for writing as it is, without waiting and
// never through a link: a FIFO without a reader is Cause::kNoReader.
Opened openInPlace(const char* path);
// Empties a regular file opened by openInPlace.
std::error_code emptyFile(int file);
Moved writeSome(int file, const char* bytes, std::size_t count);
std::error_code flushToDisk(int file);
std::error_code closeFile(int file);
// A name already gone counts as removed.
std::error_code removeFile(const char* path);
// Replaces `to` by `from`, whatever `to` was; an existing `to` on Windows
// leaves its attributes, access list and creation time to `from`.
std::error_code renameOver(const char* from, const char* to);
// Whether a rename failed because `to` is a mount point or lies on
// another file system, where only a write in place can change it.
bool renameCannotReach(std::error_code cause);
// Makes a rename within the folder of `path` survive a power cut.
std::error_code flushFolderOf(const std::string& path);
// Bits for a temporary name nobody can guess, where the system has them.
std::uint64_t randomBits();

// While a temporary exists, the signals that would end the program are
// held back by the calling thread and come once it is released, after the
// temporary is renamed or removed; a file-size limit met meanwhile fails
// the write with EFBIG instead of ending the program. Holds do not nest.
void holdEndingSignals();
void releaseEndingSignals();

// ---- text files ----

// As fractions::files::toTextFileConvention.
void toTextFileConvention(std::string& text);

// ---- words ----

// The system's own words for an errno value that has none of this layer's,
// always in UTF-8, whatever the encoding of the program's locale.
std::string systemWordsFor(int error);

#ifdef _WIN32
// A Windows error as a cause: those a user meets mean an errno value or a
// cause of this layer's, and any other is told in the words Windows has
// for it in the user's language.
std::error_code windowsError(unsigned long code);
#endif

// ---- what both implementations build on ----

// The cause of the call that just failed: errno's on POSIX; on Windows
// the system's own error where the C runtime kept one.
std::error_code lastError();

// The cause of a call that returns 0 or -1 with errno.
inline std::error_code causeOf(int result) {
  return result == 0 ? std::error_code() : lastError();
}

// What a read or write that returns a count or -1 with errno moved.
template <typename Count>
Moved movedBy(Count result) {
  if (result < 0) return {0, lastError()};
  return {static_cast<std::size_t>(result), {}};
}

}  // namespace fractions::files::system

#endif  // FILES_SYSTEM_H_
