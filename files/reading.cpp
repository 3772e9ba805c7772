// Files read as stream buffers.

#include "files/reading.h"

#include <cerrno>

#include "files/causes.h"
#include "files/system.h"

namespace fractions::files {

// Feeds a stream from a descriptor and keeps the cause when a read fails, since a stream alone
// shows only that its input ended. A FileReader gets its descriptor once, from open or attach;
// underflow then refills the buffer, and readErrorOf finds the cause behind the stream.
std::error_code readErrorOf(const std::istream& in) {
  const auto* buffer = dynamic_cast<const ReadingBuffer*>(in.rdbuf());
  return buffer != nullptr ? buffer->error() : std::error_code();
}

FileReader::FileReader(std::size_t buffer_size)
    : buffer_size_(buffer_size),
      buffer_(std::make_unique_for_overwrite<char[]>(buffer_size)) {}

FileReader::~FileReader() {
  // An attached descriptor belongs to the caller and stays open.
  if (owned_) system::closeFile(file_);
}

std::error_code FileReader::open(const char* path) {
  if (file_ >= 0) return systemError(EBUSY);
  const system::Opened opened = system::openRegularForReading(path);
  if (opened.cause) return opened.cause;
  file_ = opened.file;
  owned_ = true;
  return {};
}

void FileReader::attach(int descriptor) {
  if (file_ < 0) file_ = descriptor;
}

FileReader::int_type FileReader::underflow() {
  // A failed read is final, so a later call cannot overwrite its cause.
  if (file_ < 0 || error_) return traits_type::eof();
  char* const buffer = buffer_.get();
  const system::Moved got = system::readSome(file_, buffer, buffer_size_);
  error_ = got.cause;
  if (got.bytes == 0) return traits_type::eof();
  setg(buffer, buffer, buffer + got.bytes);
  // A byte 0xFF comes back as 255, not as the end of input.
  return traits_type::to_int_type(buffer[0]);
}

}  // namespace fractions::files
