// Descriptors written whole, and files replaced by a rename.

#include "files/writing.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "files/causes.h"
#include "files/filled_in.h"
#include "files/system.h"
#include "files/texts.h"

namespace fractions::files {
namespace {

using system::Kind;
using system::Target;

// A clash with an existing name costs one more attempt with a fresh random
// name; with 64 random bits a hundred clashes in a row do not happen.
constexpr int kTemporaryNameAttempts = 100;

// What a file keeps of its permission bits while it may be its owner's
// alone.
constexpr unsigned kOwnersBits = 0700;

std::error_code writeAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    const system::Moved written =
        system::writeSome(file, contents.data(), contents.size());
    if (written.cause) return written.cause;
    // A zero-byte write of a non-empty buffer would loop forever; the
    // system gives no reason for it.
    if (written.bytes == 0) return systemError(EIO);
    contents.remove_prefix(written.bytes);
  }
  return {};
}

// PATH.<16 hex digits>.tmp, in the folder of PATH so that the rename stays
// within one file system. The names the program saves under fit in the
// name's own room, so that a save needs no memory and memory cannot run
// out between one file written and the next; a longer path takes its
// name from the heap.
class TemporaryName {
 public:
  explicit TemporaryName(const std::string& path) {
    const std::size_t length = path.size() + kSuffix.size();
    name_ = room_;
    if (length >= sizeof room_) {
      heap_.resize(length);
      name_ = heap_.data();
    }
    path.copy(name_, path.size());
    kSuffix.copy(name_ + path.size(), kSuffix.size());
    name_[length] = '\0';
    digits_ = name_ + path.size() + 1;
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;

  // New digits.
  void draw() {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Without entropy the bits repeat within a second; the count of names
    // drawn, spread over all 64 bits, makes each attempt's name a new one.
    static std::atomic<std::uint64_t> drawn{0};
    std::uint64_t bits = system::randomBits() ^ (++drawn * 0x9E3779B97F4A7C15u);
    for (std::size_t digit = 0; digit < 16; ++digit, bits >>= 4) {
      digits_[digit] = kDigits[bits & 0xF];
    }
  }
  const char* c_str() const { return name_; }

 private:
  static constexpr std::string_view kSuffix = ".0000000000000000.tmp";

  char room_[256];
  std::string heap_;
  char* name_;
  char* digits_;
};

// A new file under a fresh temporary name beside `path`: only a clash
// with a name that exists already is tried again. It is created with only
// the owner's bits of the file it replaces, so that nobody but its owner
// can open it before it has that file's group, access list and bits.
system::Opened createTemporary(TemporaryName& name, const Target& target) {
  constexpr unsigned kNewFilePermissions = 0666;
  const unsigned permissions = target.permissions
                                   ? *target.permissions & kOwnersBits
                                   : kNewFilePermissions;
  system::Opened opened;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    name.draw();
    opened = system::openExclusive(name.c_str(), permissions);
    if (opened.cause != std::errc::file_exists) break;
  }
  return opened;
}

// The temporary file given who may use `target`, then its exact
// permission bits, which the umask may have narrowed at its creation, then
// written, flushed and closed: the first cause that stopped it, if any.
// The group comes before the bits, or the saver's own group could open it
// meanwhile. The data must be on disk before a rename makes it the file's
// content, or a crash could leave an empty file under the old name.
std::error_code fillTemporary(int file, const std::string& path,
                              const Target& target, std::string_view contents,
                              std::error_code& narrowed) {
  std::error_code cause;
  if (target.permissions) {
    narrowed = system::carryAccess(file, path, target);
    cause = system::setPermissions(file, narrowed
                                             ? *target.permissions & kOwnersBits
                                             : *target.permissions);
  }
  if (!cause) cause = writeAll(file, contents);
  if (!cause) cause = system::flushToDisk(file);
  const std::error_code closed = system::closeFile(file);
  return cause ? cause : closed;
}

// `contents` written into what stands at `path`, as it is: a regular file
// (one a rename cannot replace) is emptied first and flushed after; a FIFO
// or a terminal is written and nothing more. The cause is set on every
// path; the outcome stays kNot until the file is written or emptied.
void writeInPlace(const std::string& path, std::string_view contents,
                  bool regular, Replacement& replacement) {
  const system::Opened opened = system::openInPlace(path.c_str());
  if (opened.cause) {
    replacement.cause = opened.cause;
    return;
  }
  std::error_code cause;
  if (regular) cause = system::emptyFile(opened.file);
  if (cause) {
    system::closeFile(opened.file);
    replacement.cause = cause;
    return;
  }
  const Replaced unwritten = regular ? Replaced::kLost : Replaced::kNot;
  cause = writeAll(opened.file, contents);
  Replaced outcome = cause ? unwritten : Replaced::kDone;
  if (!cause && regular) {
    cause = system::flushToDisk(opened.file);
    if (cause) outcome = Replaced::kNotDurable;
  }
  const std::error_code closed = system::closeFile(opened.file);
  if (!cause && closed) {
    cause = closed;
    outcome = unwritten;
  }
  replacement.outcome = outcome;
  replacement.cause = cause;
}

// The ending signals held back for as long as it lives.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() { system::holdEndingSignals(); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld() { system::releaseEndingSignals(); }
};

}  // namespace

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
  if (!error_ && !held.empty()) error_ = writeAll(file_, held);
  return !error_;
}

Replacement replaceFile(const std::string& path, std::string_view contents) {
  const Target target = system::targetAt(path);
  Replacement replacement;
  replacement.had_old_file =
      target.kind == Kind::kFile || target.kind == Kind::kWriteProtected;
  switch (target.kind) {
    case Kind::kMissing:
    case Kind::kFile:
      break;
    case Kind::kFolder:
      replacement.cause = systemError(EISDIR);
      return replacement;
    case Kind::kWriteProtected:
      replacement.cause = Cause::kWriteProtected;
      return replacement;
    case Kind::kStream:
      writeInPlace(path, contents, false, replacement);
      return replacement;
    case Kind::kOther:
      replacement.cause = Cause::kNotRegularFile;
      return replacement;
  }
  // Whatever stands there unseen is left as it was, and said to be.
  if (target.cause) {
    replacement.cause = target.cause;
    replacement.had_old_file = true;
    return replacement;
  }
  {
    const EndingSignalsHeld held;
    TemporaryName temporary(path);
    const system::Opened opened = createTemporary(temporary, target);
    if (opened.cause) {
      replacement.cause = opened.cause;
      return replacement;
    }
    replacement.cause = fillTemporary(opened.file, path, target, contents,
                                      replacement.narrowed);
    const bool filled = !replacement.cause;
    if (filled) {
      replacement.cause = system::renameOver(temporary.c_str(), path.c_str());
    }
    if (replacement.cause) {
      replacement.left_behind_cause = system::removeFile(temporary.c_str());
      if (replacement.left_behind_cause) {
        replacement.left_behind = temporary.c_str();
        return replacement;
      }
      if (!filled || !system::renameCannotReach(replacement.cause)) {
        return replacement;
      }
      // A file the rename cannot reach keeps who may use it, and only its
      // contents change.
      replacement.in_place = replacement.cause;
      replacement.narrowed.clear();
    }
  }
  if (replacement.in_place) {
    writeInPlace(path, contents, true, replacement);
    return replacement;
  }
  replacement.cause = system::flushFolderOf(path);
  replacement.outcome =
      replacement.cause ? Replaced::kNotDurable : Replaced::kDone;
  return replacement;
}

std::string replacementFailure(const Replacement& replacement,
                               std::string_view name) {
  const std::string reason = reasonText(replacement.cause);
  if (replacement.outcome == Replaced::kNotDurable) {
    return filledIn(texts::kReplacedNotDurable, name, reason);
  }
  if (replacement.outcome == Replaced::kLost) {
    return filledIn(texts::kLostInPlace, name, reason);
  }
  std::string failure = replacement.had_old_file
                            ? filledIn(texts::kNotReplaced, name, reason)
                            : filledIn(texts::kNotWritten, name, reason);
  if (replacement.left_behind_cause) {
    failure += filledIn(texts::kTemporaryLeft, replacement.left_behind,
                        reasonText(replacement.left_behind_cause));
  }
  return failure;
}

std::string replacementNotes(const Replacement& replacement,
                             std::string_view name) {
  std::string notes;
  if (replacement.in_place) {
    notes += filledIn(texts::kWrittenInPlace, name,
                      reasonText(replacement.in_place));
  }
  if (replacement.narrowed) {
    notes +=
        filledIn(texts::kOwnersAlone, name, reasonText(replacement.narrowed));
  }
  return notes;
}

void toTextFileConvention(std::string& text) {
  system::toTextFileConvention(text);
}

}  // namespace fractions::files
