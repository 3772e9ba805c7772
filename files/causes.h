// Why a file could not be read or written, and the words for it. A cause
// is a std::error_code: the system's errno values in the generic category,
// and the causes the system has no number for in this layer's own.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_CAUSES_H_
#define FILES_CAUSES_H_

#include <string>
#include <system_error>

#include "files/export.h"

namespace fractions::files {

enum class Cause {
  kNotRegularFile = 1,  // a FIFO, a device or a socket
  kWriteProtected,      // a file the user may not write
  kInUse,               // a file another program keeps open (Windows)
  kNoReader,            // a FIFO written while nobody reads it
};

FRACTION_FILES_API const std::error_category& causeCategory() noexcept;

// Found by std::error_code's constructor through is_error_code_enum.
inline std::error_code make_error_code(Cause cause) noexcept {
  return {static_cast<int>(cause), causeCategory()};
}

// An errno value as a cause: EACCES -> generic_category's EACCES.
inline std::error_code systemError(int error) noexcept {
  return {error, std::generic_category()};
}

// The cause in Russian, as a failure text gives it: EACCES -> "нет прав
// доступа". Causes a user meets have words of their own, no two alike,
// and so has every error whose condition is one of theirs; any other
// error has the system's own text.
FRACTION_FILES_API std::string reasonText(std::error_code cause);

}  // namespace fractions::files

template <>
struct std::is_error_code_enum<fractions::files::Cause> : std::true_type {};

#endif  // FILES_CAUSES_H_
