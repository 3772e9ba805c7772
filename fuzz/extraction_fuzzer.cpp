// operator>> on arbitrary bytes. The first byte picks the field width
// (0 for none, or 1 to 7), the rest is the stream.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "fraction/fraction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::streamsize width = data[0] % 8;
  std::istringstream in(
      std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  in.width(width);
  Fraction fraction(8, 9);
  fraction.setText("previous text");
  in >> fraction;

  const auto length = static_cast<std::size_t>(fraction.textLength());
  if (in.width() != 0) std::abort();
  if (std::strlen(fraction.getText()) != length) std::abort();
  if (width > 0 && length > static_cast<std::size_t>(width - 1)) std::abort();
  // A word was taken exactly when the stream did not fail.
  if ((length == 0) != in.fail()) std::abort();
  return 0;
}
