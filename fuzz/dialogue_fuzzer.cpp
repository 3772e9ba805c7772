// The whole dialogue on arbitrary standard input, "input.txt" and
// "output.dat". The input is: one byte N, N bytes of "input.txt", one byte
// M, M bytes of "output.dat", and the rest is standard input; a length of
// 255 leaves that file out.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/dialogue.h"
#include "fuzz/fuzz_folder.h"

using namespace fractions::testing;

namespace {

constexpr std::uint8_t kMissing = 255;

// Lays one file from the front of `input`, or removes it when its length
// byte says it is missing.
void layFile(const ScratchFolder& folder, const char* name,
             std::string_view& input) {
  std::remove(name);
  if (input.empty()) return;
  const auto length = static_cast<std::uint8_t>(input.front());
  input.remove_prefix(1);
  if (length == kMissing) return;
  const std::string_view bytes = input.substr(0, length);
  input.remove_prefix(bytes.size());
  folder.write(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const ScratchFolder& folder = enterFuzzFolder();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  layFile(folder, "input.txt", input);
  layFile(folder, "output.dat", input);
  std::remove("lala.dat");
  std::remove("output.txt");

  std::istringstream answers{std::string(input)};
  std::ostringstream output;
  fractions::driver::runDialogue(answers, output);

  // Every replacement either happened or was cleaned away.
  for (const std::string& name : folder.names()) {
    if (name.ends_with(".tmp")) std::abort();
  }
  return 0;
}
