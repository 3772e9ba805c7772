// The causes' category and their words.

#include "files/causes.h"

#include <cerrno>

#include "files/system.h"
#include "files/texts.h"

namespace fractions::files {
namespace {

// Turns the std::error_code of a failure into text for the user. reasonText reduces the code to
// its condition and lets the condition's category choose the table: wordsForCause for this layer's
// causes, wordsForErrno for errno values. Both tables answer null where they have no words, and
// reasonText then falls back on the system's text or the code's own message. The category's
// message is in English and serves as that last resort for a cause.
class CauseCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "fractions::files"; }
  std::string message(int cause) const override {
    switch (static_cast<Cause>(cause)) {
      case Cause::kNotRegularFile:
        return "not a regular file";
      case Cause::kWriteProtected:
        return "write-protected";
      case Cause::kInUse:
        return "in use by another program";
      case Cause::kNoReader:
        return "no reader";
    }
    return "unknown cause";
  }
};

const char* wordsForCause(Cause cause) {
  switch (cause) {
    case Cause::kNotRegularFile:
      return texts::kNotRegularFile;
    case Cause::kWriteProtected:
      return texts::kWriteProtected;
    case Cause::kInUse:
      return texts::kInUse;
    case Cause::kNoReader:
      return texts::kNoReader;
  }
  // Reached only by a number that is no enumerator, since an error_code can carry any int. With no
  // default above, a compiler that checks enum switches can point out a new Cause without words.
  return nullptr;
}

const char* wordsForErrno(int error) {
  switch (error) {
    case EACCES:
      return texts::kNoPermission;
    case EPERM:
      return texts::kNotPermitted;
    case EROFS:
      return texts::kReadOnlyFileSystem;
    case ENOSPC:
      return texts::kNoSpace;
#ifdef EDQUOT
    case EDQUOT:
      return texts::kQuotaExceeded;
#endif
    case ENOENT:
      return texts::kNoSuchFileOrFolder;
    case ENOTDIR:
      return texts::kNotAFolder;
    case EISDIR:
      return texts::kIsAFolder;
    case EIO:
      return texts::kInputOutputError;
#ifdef ELOOP
    case ELOOP:
      return texts::kTooManyLinks;
#endif
    case ENAMETOOLONG:
      return texts::kNameTooLong;
    case ENOMEM:
      return texts::kOutOfMemory;
    case EPIPE:
      return texts::kBrokenPipe;
    case ENXIO:
      return texts::kNoSuchDevice;
    case EBADF:
      return texts::kBadDescriptor;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Where both names have one value, a second label would be a duplicate case and would not
    // compile; ENOTSUP and EOPNOTSUPP below are kept apart likewise.
    case EWOULDBLOCK:
#endif
      return texts::kTryAgain;
    case EEXIST:
      return texts::kAlreadyExists;
    case EFBIG:
      return texts::kFileTooLarge;
    case EINTR:
      return texts::kInterrupted;
    case ENOTSUP:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
      return texts::kNotSupported;
    case ETXTBSY:
      return texts::kBusyRunning;
    case EMFILE:
      return texts::kTooManyOpenFiles;
    case ENFILE:
      return texts::kTooManyOpenFilesInSystem;
    case EOVERFLOW:
      return texts::kValueTooLarge;
    case ESPIPE:
      return texts::kNotSeekable;
    case EINVAL:
      return texts::kInvalidArgument;
    case EBUSY:
      return texts::kBusy;
    case EXDEV:
      return texts::kOtherFileSystem;
    default:
      return nullptr;
  }
}

}  // namespace

// Categories compare by address, so reasonText's test holds only while everyone shares this one
// object. It is built at the first call, which makes it usable from other files' static
// initialisers too.
const std::error_category& causeCategory() noexcept {
  static const CauseCategory category;
  return category;
}

// The condition is what a system's error means here: Windows' errors
// take the errno value or the cause of their meaning, so that each has
// the same words on both systems.
std::string reasonText(std::error_code cause) {
  // A generic code keeps its number here: systemError(EACCES) stays EACCES and ends as
  // kNoPermission.
  const std::error_condition condition = cause.default_error_condition();
  if (condition.category() == causeCategory()) {
    const char* words = wordsForCause(static_cast<Cause>(condition.value()));
    // A code of this category numbered 9 finds null, leaves the branch and ends as "unknown
    // cause".
    if (words != nullptr) return words;
  } else if (condition.category() == std::generic_category()) {
    if (const char* words = wordsForErrno(condition.value())) return words;
    return system::systemWordsFor(condition.value());
  }
  return cause.message();
}

}  // namespace fractions::files
