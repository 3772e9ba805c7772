// The files the library and the program read and write: opening one to
// read, replacing a whole file so that readers see either the old contents
// or the new ones, never a torn mix, and the texts that name a file.
// Internal: the library and the program share it, its users do not see it.

#ifndef FRACTION_FILES_H_
#define FRACTION_FILES_H_

#include <fstream>
#include <string>
#include <string_view>

namespace fraction_files {

// Opens `path` in `stream` for reading and tells whether it opened. A
// folder counts as a file that cannot be opened: not every system refuses
// to open one, and where it opens it only reads as empty.
bool openForReading(std::ifstream& stream, const char* path,
                    std::ios::openmode mode = std::ios::in);

enum class Replaced {
  kDone,        // `path` holds the new contents, flushed to disk
  kNot,         // `path` is as it was
  kNotDurable,  // `path` holds the new contents, but its folder could not
                // be flushed: after a power cut the old file may be back
};

// Writes `contents` to a new file beside `path` and renames it over
// `path`. The new file has an unpredictable name, is created exclusively
// (never through a planted file or symlink) and is removed again on every
// failure; nothing else in the folder is ever touched. It gets the
// permissions of the regular file it replaces, or those of any new file.
// A symlink or hard link at `path` is replaced itself, not written through.
Replaced replaceFile(const std::string& path, std::string_view contents);

// `text` with `name` in place of its "{}": ("файл {} заменён", "lala.dat")
// -> "файл lala.dat заменён".
std::string withFileName(std::string_view text, std::string_view name);

// The error line for a replacement of `name` that is not kDone.
std::string replacementFailure(Replaced replaced, std::string_view name);

}  // namespace fraction_files

#endif  // FRACTION_FILES_H_
