// Reading files without blocking or throwing: a file opened only when it
// is a regular one, and stream buffers that tell a read error from the
// end of their input.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_READING_H_
#define FILES_READING_H_

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <system_error>

#include "files/export.h"

namespace fractions::files {

// A stream buffer that tells a read error from the end of its input, both
// of which end its input.
class FRACTION_FILES_API ReadingBuffer : public std::streambuf {
 public:
  // The cause of the last read's failure: empty while every read
  // succeeded.
  virtual std::error_code error() const = 0;
};

// The read error behind `in`'s input, or an empty one where there was
// none or its buffer does not tell.
FRACTION_FILES_API std::error_code readErrorOf(const std::istream& in);

// A file, or a descriptor open already, read as a stream buffer that never
// throws.
class FRACTION_FILES_API FileReader : public ReadingBuffer {
 public:
  static constexpr std::size_t kBufferSize = 1 << 16;

  // Reads through a buffer of `buffer_size` bytes on the heap, so that a
  // reader on the stack costs a few words however much it reads at a time:
  // a reader of a few bytes asks for no more room than they take.
  explicit FileReader(std::size_t buffer_size = kBufferSize);
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader() override;

  // Opens `path`, or returns the cause that keeps it closed. Only a
  // regular file opens: a folder gives EISDIR, and a FIFO, a device or a
  // socket Cause::kNotRegularFile, at once, for the opening never waits.
  std::error_code open(const char* path);
  // Reads `descriptor`, which stays open when this ends.
  void attach(int descriptor);
  std::error_code error() const override { return error_; }

 protected:
  int_type underflow() override;

 private:
  std::size_t buffer_size_;
  std::unique_ptr<char[]> buffer_;
  int file_ = -1;
  bool owned_ = false;
  std::error_code error_;
};

}  // namespace fractions::files

#endif  // FILES_READING_H_
