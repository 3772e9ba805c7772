// The file layer is linked once: the program and the tests take it from the
// library instead of building their own, so that a shared build holds one
// copy of each of its functions and one error category. std::error_code
// compares categories by address: a cause made inside libfraction must
// compare equal to the same cause made outside it.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <system_error>

#include "files/causes.h"
#include "files/reading.h"
#include "files/writing.h"
#include "fraction/fraction.h"
#include "tests/support/scratch_folder.h"

using namespace fractions::testing;

namespace {

using fractions::files::Cause;

// The file of the binary that holds `address`: the test's own executable,
// or a shared library it loaded.
std::string binaryHolding(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
  return info.dli_fname;
}

template <typename Function>
std::string binaryHoldingFunction(Function* function) {
  return binaryHolding(reinterpret_cast<const void*>(function));
}

TEST(LinkedOnceTest, TheFileLayerLivesInTheLibrary) {
  std::string (*const library_code)(const Fraction&) = &to_string;
  const std::string library = binaryHoldingFunction(library_code);
  EXPECT_EQ(binaryHolding(&fractions::files::causeCategory()), library);
  EXPECT_EQ(binaryHoldingFunction(&fractions::files::replaceFile), library);
  EXPECT_EQ(binaryHoldingFunction(&fractions::files::reasonText), library);
}

TEST(LinkedOnceTest, ACauseMadeInsideTheLibraryEqualsOneMadeOutside) {
  const ScratchFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fractions::files::FileReader reader;
  const std::error_code inside = reader.open(fifo.c_str());
  const std::error_code outside = Cause::kNotRegularFile;
  EXPECT_EQ(inside, outside);
  EXPECT_EQ(&inside.category(), &fractions::files::causeCategory());
}

}  // namespace
