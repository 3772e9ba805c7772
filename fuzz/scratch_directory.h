// Fuzz targets that touch files work in a fresh folder of their own,
// in memory where /dev/shm exists so that a flush to disk costs nothing.

#ifndef FUZZ_SCRATCH_DIRECTORY_H_
#define FUZZ_SCRATCH_DIRECTORY_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Removed again when the fuzzer exits normally.
inline std::string& scratchDirectory() {
  static std::string path;
  return path;
}

inline void enterScratchDirectory() {
  static const bool entered = [] {
    std::string pattern = access("/dev/shm", W_OK) == 0
                              ? "/dev/shm/fractions-fuzz-XXXXXX"
                              : "/tmp/fractions-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
      std::perror("scratch directory");
      std::abort();
    }
    scratchDirectory() = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchDirectory(), ignored);
    });
    return true;
  }();
  (void)entered;
}

inline void writeFile(const char* name, const char* bytes, std::size_t size) {
  std::ofstream(name, std::ios::binary)
      .write(bytes, static_cast<std::streamsize>(size));
}

// Whether a replacement left its temporary file (NAME.<random>.tmp).
inline bool holdsTemporaryFile() {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() == ".tmp") return true;
  }
  return false;
}

#endif  // FUZZ_SCRATCH_DIRECTORY_H_
