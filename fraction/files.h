// The files the library and the program read and write: opening one to
// read, replacing a whole file so that readers see either the old contents
// or the new ones, never a torn mix, and the texts that name a file and
// the cause of its failure.
// Internal: the library and the program share it, its users do not see it.

#ifndef FRACTION_FILES_H_
#define FRACTION_FILES_H_

#include <cstddef>
#include <initializer_list>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

namespace fraction_files {

// Why a file could not be read or written: an errno value, or one of the
// causes below, which the system has no errno for.
inline constexpr int kNotRegularFile = -1;  // a FIFO, a device or a socket
inline constexpr int kWriteProtected = -2;  // a file the user may not write

// The cause in Russian, as a failure text gives it: EACCES -> "нет прав
// доступа". Causes a user meets have words of their own, no two alike;
// any other error has the system's own text.
std::string reasonText(int error);

// A stream buffer that tells a read error from the end of its input, both
// of which end its input.
class ReadingBuffer : public std::streambuf {
 public:
  // The error of the last read: 0 while every read succeeded.
  virtual int error() const = 0;
};

// The read error behind `in`'s input, or 0 where there was none or its
// buffer does not tell.
int readErrorOf(const std::istream& in);

// A file, or a descriptor open already, read as a stream buffer that never
// throws.
class FileReader : public ReadingBuffer {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader() override;

  // Opens `path` and returns 0, or the error that keeps it closed. Only a
  // regular file opens: a folder gives EISDIR, and a FIFO, a device or a
  // socket kNotRegularFile, at once, for the opening never waits.
  int open(const char* path);
  // Reads `descriptor`, which stays open when this ends.
  void attach(int descriptor);
  int error() const override { return error_; }

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  int file_ = -1;
  bool owned_ = false;
  int error_ = 0;
  char buffer_[kBufferSize] = {};
};

// A descriptor open already, written as a stream buffer that never
// throws and keeps the error of its first failed write; what comes after
// that is dropped.
class DescriptorWriter : public std::streambuf {
 public:
  explicit DescriptorWriter(int descriptor) : file_(descriptor) {
    setp(buffer_, buffer_ + kBufferSize);
  }
  DescriptorWriter(const DescriptorWriter&) = delete;
  DescriptorWriter& operator=(const DescriptorWriter&) = delete;
  ~DescriptorWriter() override { writeOut(); }

  // The error of the first write that failed: 0 while every one succeeded.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type next) override;
  int sync() override { return writeOut() ? 0 : -1; }

 private:
  static constexpr std::size_t kBufferSize = 1 << 12;

  bool writeOut();

  int file_;
  int error_ = 0;
  char buffer_[kBufferSize] = {};
};

enum class Replaced {
  kDone,        // `path` holds the new contents, flushed to disk
  kNot,         // `path` is as it was
  kNotDurable,  // `path` holds the new contents, but its folder could not
                // be flushed: after a power cut the old file may be back
};

struct Replacement {
  Replaced outcome;
  int error;          // why it is not kDone; 0 when it is
  bool had_old_file;  // whether something other than a folder was at `path`
};

// Writes `contents` to a new file beside `path` and renames it over
// `path`. The new file has an unpredictable name, is created exclusively
// (never through a planted file or symlink) and is removed again on every
// failure; nothing else in the folder is ever touched. It gets the
// permissions of the regular file it replaces, or those of any new file.
// A symlink or hard link at `path` is replaced itself, not written through.
// A folder at `path`, or a file the user could not open for writing, is
// left alone (EISDIR, kWriteProtected).
Replacement replaceFile(const std::string& path, std::string_view contents);

// `text` with each "{}" taken by the next of `values`:
// ("файл {}: {}", {"lala.dat", "это папка"}) -> "файл lala.dat: это папка".
std::string filledIn(std::string_view text,
                     std::initializer_list<std::string_view> values);

// The error line for a replacement of `name` that is not kDone: the file,
// the cause, and whether the old contents are still there.
std::string replacementFailure(const Replacement& replacement,
                               std::string_view name);

}  // namespace fraction_files

#endif  // FRACTION_FILES_H_
