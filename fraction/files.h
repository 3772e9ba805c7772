// The files the library and the program read and write: opening one to
// read, and replacing a whole file so that readers see either the old
// contents or the new ones, never a torn mix, and a failure leaves the old
// file untouched.

#ifndef FRACTION_FILES_H_
#define FRACTION_FILES_H_

#include <fstream>
#include <string>
#include <string_view>

namespace fraction_internal {

// Opens `path` in `stream` for reading and tells whether it opened. A
// folder counts as a file that cannot be opened: not every system refuses
// to open one, and where it opens it only reads as empty.
bool openForReading(std::ifstream& stream, const char* path,
                    std::ios::openmode mode = std::ios::in);

// Writes `contents` to a new file beside `path`, then renames it over
// `path`. The new file is created exclusively (never through a planted
// file or symlink) with the permissions any new file gets, and it is
// removed again on every failure. Returns whether `path` now holds
// `contents`.
bool replaceFile(const std::string& path, std::string_view contents);

}  // namespace fraction_internal

#endif  // FRACTION_FILES_H_
