// Replacing a whole file so that readers see either the old contents or the
// new ones, never a torn mix, and a failure leaves the old file untouched.

#ifndef FRACTION_REPLACE_FILE_H_
#define FRACTION_REPLACE_FILE_H_

#include <string>
#include <string_view>

namespace fraction_internal {

// Writes `contents` to a new file beside `path`, then renames it over
// `path`. The new file is created exclusively (never through a planted
// file or symlink) with the permissions any new file gets, and it is
// removed again on every failure. Returns whether `path` now holds
// `contents`.
bool replaceFile(const std::string& path, std::string_view contents);

}  // namespace fraction_internal

#endif  // FRACTION_REPLACE_FILE_H_
