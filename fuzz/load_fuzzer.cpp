// load on an arbitrary "output.dat", and save of what it loaded: the first
// 9 bytes come back as they went in.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fraction/fraction.h"
#include "fuzz/fuzz_folder.h"

using namespace fractions::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  constexpr std::size_t kRecordSize = 9;
  const ScratchFolder& folder = enterFuzzFolder();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  folder.write("output.dat", bytes);
  Fraction fraction(8, 9);
  fraction.setText("old");
  std::ostringstream messages;
  const bool loaded = fraction.load(messages);

  if (loaded != (size >= kRecordSize)) std::abort();
  if (!loaded) {
    if (fraction.getNumerator() != 8 || fraction.getDenominator() != 9 ||
        std::string(fraction.getText()) != "old") {
      std::abort();
    }
    return 0;
  }
  // Every byte's character saves as that byte again, but for 98, which
  // stands for none and comes back as U+FFFD, saved as '?'.
  std::string expected_record(bytes.substr(0, kRecordSize));
  if (expected_record[8] == '\x98') expected_record[8] = '?';
  if (!fraction.save(messages) || folder.read("lala.dat") != expected_record) {
    std::abort();
  }
  const std::string text = fraction.getText();
  if (data[8] == 0 ? !text.empty() : !text.ends_with("ld")) std::abort();
  return 0;
}
