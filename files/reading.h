// Reading files without blocking or throwing: a file opened only when it
// is a regular one, and stream buffers that tell a read error from the
// end of their input.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_READING_H_
#define FILES_READING_H_

#include <cstddef>
#include <istream>
#include <streambuf>
#include <system_error>

namespace fraction_files {

// A stream buffer that tells a read error from the end of its input, both
// of which end its input.
class ReadingBuffer : public std::streambuf {
 public:
  // The cause of the last read's failure: empty while every read
  // succeeded.
  virtual std::error_code error() const = 0;
};

// The read error behind `in`'s input, or an empty one where there was
// none or its buffer does not tell.
std::error_code readErrorOf(const std::istream& in);

// A file, or a descriptor open already, read as a stream buffer that never
// throws.
class FileReader : public ReadingBuffer {
 public:
  FileReader() = default;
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
  static constexpr std::size_t kBufferSize = 1 << 16;

  int file_ = -1;
  bool owned_ = false;
  std::error_code error_;
  char buffer_[kBufferSize] = {};
};

}  // namespace fraction_files

#endif  // FILES_READING_H_
