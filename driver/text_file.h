// input.txt as the dialogue reads it: UTF-8 with or without Notepad's
// byte-order mark, or UTF-16 of either byte order with its mark, read as
// UTF-8. A file without a mark may also be Windows-1251, as older Notepads
// save "ANSI" text: its bytes are handed on as they are, and the dialogue
// judges its line of text.

#ifndef DRIVER_TEXT_FILE_H_
#define DRIVER_TEXT_FILE_H_

#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "files/reading.h"

namespace fractions::driver {

class TextFile {
 public:
  // Opens `path` as FileReader::open does and takes its byte-order mark,
  // or returns the cause that keeps it closed.
  std::error_code open(const char* path);
  // Whether the file starts with a part of a mark only; no number can
  // start there either.
  bool markCutShort() const { return mark_cut_short_; }
  // Whether the file starts with a whole mark, which names its encoding.
  bool marked() const { return marked_; }
  // The text after the mark, in UTF-8.
  files::ReadingBuffer& text();

 private:
  // Takes a mark's first byte and the `rest` of it: whether they were
  // there.
  bool takeRestOfMark(std::initializer_list<unsigned char> rest);

  // UTF-16 units from `bytes`, as UTF-8; what is not UTF-16 (a lone
  // surrogate, a last odd byte) becomes U+FFFD.
  class Utf16Reader : public files::ReadingBuffer {
   public:
    // Takes its room whole here, so that no read, which a stream would
    // let fail quietly, ever needs memory.
    Utf16Reader(files::FileReader& bytes, bool big_endian);
    std::error_code error() const override { return bytes_.error(); }

   protected:
    int_type underflow() override;

   private:
    static constexpr long kNone = -2;
    static constexpr long kEnd = -1;

    long nextUnit();

    files::FileReader& bytes_;
    bool big_endian_;
    long held_ = kNone;
    std::string converted_;
  };

  files::FileReader file_;
  std::optional<Utf16Reader> utf16_;
  bool mark_cut_short_ = false;
  bool marked_ = false;
};

}  // namespace fractions::driver

#endif  // DRIVER_TEXT_FILE_H_
