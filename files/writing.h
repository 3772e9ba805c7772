// Writing without throwing: a descriptor written as a stream buffer, and a
// whole file replaced so that readers see either the old contents or the
// new ones, never a torn mix, with the text that tells a failed
// replacement.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_WRITING_H_
#define FILES_WRITING_H_

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include "files/export.h"

namespace fractions::files {

// A descriptor open already, written as a stream buffer that never
// throws and keeps the cause of its first failed write; what comes after
// that is dropped.
class FRACTION_FILES_API DescriptorWriter : public std::streambuf {
 public:
  explicit DescriptorWriter(int descriptor) : file_(descriptor) {
    setp(buffer_, buffer_ + kBufferSize);
  }
  DescriptorWriter(const DescriptorWriter&) = delete;
  DescriptorWriter& operator=(const DescriptorWriter&) = delete;
  ~DescriptorWriter() override { writeOut(); }

  // The cause of the first write that failed: empty while every one
  // succeeded.
  std::error_code error() const { return error_; }

 protected:
  int_type overflow(int_type next) override;
  int sync() override { return writeOut() ? 0 : -1; }

 private:
  static constexpr std::size_t kBufferSize = 1 << 12;

  bool writeOut();

  int file_;
  std::error_code error_;
  char buffer_[kBufferSize] = {};
};

enum class Replaced {
  kDone,        // `path` holds the new contents, flushed to disk
  kNot,         // `path` is as it was
  kNotDurable,  // `path` holds the new contents, but they could not be
                // flushed: after a power cut the old file may be back
  kLost,        // `path`, written in place, was emptied and then not
                // written whole
};

struct Replacement {
  Replaced outcome = Replaced::kNot;
  std::error_code cause;      // why it is not kDone; empty when it is
  bool had_old_file = false;  // whether old contents were there to keep
  // A temporary that a failure left because it could not be removed, and
  // why: empty when none was left.
  std::string left_behind;
  std::error_code left_behind_cause;
  // Why the new file is its owner's alone: the old file's group, access
  // list or label could not all be given to it. Empty when it has them.
  std::error_code narrowed;
  // Why `path` was written in place and not replaced (a mount point):
  // empty when it was replaced.
  std::error_code in_place;
};

// Writes `contents` to a new file beside `path` and renames it over
// `path`. The new file has an unpredictable name, is created exclusively
// (never through a planted file or symlink) and is removed again on every
// failure, also when a signal ends the program meanwhile: such signals
// take effect once it is gone. Nothing else in the folder is ever touched.
// It gets the permission bits, the owner (where the user may give it), the
// group, the access list and the labels of the regular file it replaces,
// or those of any new file; where some cannot be given, only the owner's
// bits (`narrowed`). Until it has them, only its owner may open it.
// A symlink or hard link at `path` is replaced itself, not written
// through. A file that no rename can replace, as a bind-mounted one, is
// written in place (`in_place`), and so are a FIFO and a terminal, which
// are never replaced; a socket or a disk is refused as not a regular file.
// A folder at `path`, or a file the user could not open for writing, is
// left alone (EISDIR, Cause::kWriteProtected).
FRACTION_FILES_API Replacement replaceFile(const std::string& path,
                                           std::string_view contents);

// `text`, written with "\n" line ends, as this system's text files hold
// it: on Windows with the UTF-8 mark and "\r\n" line ends, which every
// Notepad since XP, WordPad and Excel read right; elsewhere as it is. The
// text grows in place, by three bytes and one for each line, so room
// reserved for them spares it a second copy.
FRACTION_FILES_API void toTextFileConvention(std::string& text);

// The error line for a replacement of `name` that is not kDone: the file,
// the cause, and whether the old contents are still there.
FRACTION_FILES_API std::string replacementFailure(
    const Replacement& replacement, std::string_view name);

// The lines that follow the news of a replacement of `name` that was done,
// but narrowed or in place: empty for a replacement like any other.
FRACTION_FILES_API std::string replacementNotes(const Replacement& replacement,
                                                std::string_view name);

}  // namespace fractions::files

#endif  // FILES_WRITING_H_
