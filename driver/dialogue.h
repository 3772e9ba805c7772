// The program's whole dialogue, runnable on any pair of streams.

#ifndef DRIVER_DIALOGUE_H_
#define DRIVER_DIALOGUE_H_

#include <iosfwd>

// Asks where two fractions and a line of text come from, checks and stores
// them, and gives the results out as asked, reading the answers from `input`
// and writing every text to `output`. The files it reads and writes have
// fixed names in the working directory. Returns true when the dialogue ran
// to its end, where the program waits for a key, and false when it stopped
// early on input it rejected.
bool runDialogue(std::istream& input, std::ostream& output);

#endif  // DRIVER_DIALOGUE_H_
