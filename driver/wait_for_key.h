// The wait at the end of the program.

#ifndef DRIVER_WAIT_FOR_KEY_H_
#define DRIVER_WAIT_FOR_KEY_H_

#include <iosfwd>

// Writes a prompt to `output` and, when standard input is an interactive
// terminal, waits for one key press. Any other standard input (a file, a
// pipe, nothing at all) ends the wait at once, so scripted runs never hang.
void waitForKey(std::ostream& output);

#endif  // DRIVER_WAIT_FOR_KEY_H_
