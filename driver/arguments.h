// The command line. Without arguments the program runs its dialogue;
// --help (-h, /?) and --version answer and end; anything else is refused.

#ifndef DRIVER_ARGUMENTS_H_
#define DRIVER_ARGUMENTS_H_

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fractions::driver {

// What answerArguments returns for a command line without arguments.
inline constexpr std::nullopt_t kRunTheDialogue = std::nullopt;

// Answers the command line, the program's name first (as
// commandLineArguments gives it), writing to `out` (help and version) or
// `errors` (a refused argument), and returns the exit status to end with,
// or kRunTheDialogue. A refused argument gives status 2, as command-line
// misuse does for most programs.
std::optional<int> answerArguments(const std::vector<std::string>& arguments,
                                   std::ostream& out, std::ostream& errors);

}  // namespace fractions::driver

#endif  // DRIVER_ARGUMENTS_H_
