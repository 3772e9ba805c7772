// Fuzz targets that touch files work in a scratch folder of their own for
// the whole run, in memory where /dev/shm exists so that a flush to disk
// costs nothing. It goes when the fuzzer exits normally.

#ifndef FUZZ_FUZZ_FOLDER_H_
#define FUZZ_FUZZ_FOLDER_H_

#include <unistd.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace fractions::testing {

inline const ScratchFolder& enterFuzzFolder() {
  static const ScratchFolder folder(
      access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                    : std::filesystem::temp_directory_path());
  static const bool entered = [] {
    std::filesystem::current_path(folder.path());
    return true;
  }();
  (void)entered;
  return folder;
}

}  // namespace fractions::testing

#endif  // FUZZ_FUZZ_FOLDER_H_
