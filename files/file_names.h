// The files the program and the library read and write, each named once:
// the help names them from here too. Each is taken from the folder the
// program runs in.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_FILE_NAMES_H_
#define FILES_FILE_NAMES_H_

namespace fractions::files {

// Read by answer 2: four integers, then a line of text.
inline constexpr char kInputFileName[] = "input.txt";
// Read by answer 3 and Fraction::load: a record.
inline constexpr char kLoadFileName[] = "output.dat";
// Written by answer 5: the results as text.
inline constexpr char kResultsFileName[] = "output.txt";
// Written by answer 6 and Fraction::save: a record.
inline constexpr char kSaveFileName[] = "lala.dat";

}  // namespace fractions::files

#endif  // FILES_FILE_NAMES_H_
