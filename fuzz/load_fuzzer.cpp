// load on an arbitrary "output.dat".

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fraction/fraction.h"
#include "scratch_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  enterScratchDirectory();
  writeFile("output.dat", reinterpret_cast<const char*>(data), size);
  Fraction fraction(8, 9);
  fraction.setText("old");
  std::ostringstream messages;
  const bool loaded = fraction.load(messages);

  if (loaded != (size >= Fraction::kRecordSize)) std::abort();
  if (!loaded) {
    if (fraction.getNumerator() != 8 || fraction.getDenominator() != 9 ||
        std::string(fraction.getText()) != "old") {
      std::abort();
    }
    return 0;
  }
  unsigned char record[Fraction::kRecordSize];
  fraction.encodeRecord(record);
  for (std::size_t index = 0; index < Fraction::kRecordSize; ++index) {
    if (record[index] != data[index]) std::abort();
  }
  const std::string expected_text =
      data[8] == 0 ? "" : std::string(1, static_cast<char>(data[8])) + "ld";
  if (fraction.getText() != expected_text) std::abort();
  return 0;
}
