// The program's whole dialogue, runnable on any pair of streams.

#ifndef DRIVER_DIALOGUE_H_
#define DRIVER_DIALOGUE_H_

#include <iosfwd>

namespace fractions::driver {

// How a dialogue ended.
enum class Ending {
  kCompleted,  // ran to its end, where the program waits for a key
  kRejected,   // stopped early on input or a file it rejected, with why
  kFailed,     // stopped early as standard input failed, with why
};

// Asks where two fractions and a line of text come from, checks and stores
// them, and gives the results out as asked, reading the answers from `input`
// and writing every text to `output`. The files it reads and writes have
// fixed names in the working directory. Throws std::bad_alloc when memory
// runs out, before any result goes out.
Ending runDialogue(std::istream& input, std::ostream& output);

}  // namespace fractions::driver

#endif  // DRIVER_DIALOGUE_H_
