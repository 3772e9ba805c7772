// The dialogue, read from top to bottom as it runs: input menu, input,
// checks, storing, output menu, output.

#include "driver/dialogue.h"

#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

#include "driver/texts.h"
#include "fraction/files.h"
#include "fraction/fraction.h"

namespace {

using namespace driver_texts;
using fraction_files::withFileName;

constexpr char kInputFileName[] = "input.txt";
constexpr char kResultsFileName[] = "output.txt";

enum InputChoice { kFromKeyboard = 1, kFromTextFile = 2, kFromRecords = 3 };
enum OutputChoice { kToConsole = 4, kToTextFile = 5, kToRecords = 6 };

// A line without its end, where "\r\n" ends a line as well as "\n", so a
// file written on Windows reads the same.
void readLine(std::istream& in, std::string& line) {
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Both denominators and the second numerator take part in a division.
bool divisionSafe(int m, int p, int q) { return m != 0 && p != 0 && q != 0; }

// The texts that reject what a source gave in place of the four numbers.
struct Rejections {
  std::string unread;    // not four 32-bit integers
  std::string division;  // a zero where the numbers divide
};

// Two fractions and a line of text from `source` into c: four integers n m
// p q, the rest of their line, then the text line. `prompt`, when given,
// asks for the text once the numbers are in.
bool readNumbersAndText(std::istream& source, std::ostream& output,
                        const Rejections& rejections, const char* prompt,
                        Fraction (&c)[3]) {
  // Every number starts at 0, so a failed extraction can never leave one
  // undefined; failures are judged by the stream's state anyway.
  int n = 0, m = 0, p = 0, q = 0;
  if (!(source >> n >> m >> p >> q)) {
    output << rejections.unread << std::endl;
    return false;
  }
  if (!divisionSafe(m, p, q)) {
    output << rejections.division << std::endl;
    return false;
  }
  const Fraction first(n, m), second(p, q);
  if (prompt != nullptr) output << prompt;
  std::string Str, dummy;
  readLine(source, dummy);
  readLine(source, Str);
  c[0] = first;
  c[1] = second;
  c[2].setText(Str.c_str());
  return true;
}

// Notepad starts a UTF-8 file with the byte-order mark EF BB BF. A file
// that starts with EF but not with the whole mark cannot start with a
// number either, so the stream is failed rather than the bytes put back.
void skipByteOrderMark(std::istream& in) {
  static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  std::streambuf& buffer = *in.rdbuf();
  using Traits = std::istream::traits_type;
  for (std::size_t index = 0; index < std::size(kMark); ++index) {
    if (buffer.sgetc() !=
        Traits::to_int_type(static_cast<char>(kMark[index]))) {
      if (index > 0) in.setstate(std::ios::failbit);
      return;
    }
    buffer.sbumpc();
  }
}

bool readTextFile(std::ostream& output, Fraction (&c)[3]) {
  std::ifstream ins;
  if (!fraction_files::openForReading(ins, kInputFileName)) {
    output << withFileName(kInputFileNotOpened, kInputFileName) << std::endl;
    return false;
  }
  skipByteOrderMark(ins);
  const Rejections rejections = {
      withFileName(kFileNumbersUnread, kInputFileName), kFileZeroCheck};
  return readNumbersAndText(ins, output, rejections, nullptr, c);
}

// The three loaded records are the data themselves: nothing is read after
// them, and they face the same check as numbers from a file.
bool loadRecords(std::ostream& output, Fraction (&c)[3]) {
  for (Fraction& fraction : c) {
    if (!fraction.load(output)) return false;
  }
  if (!divisionSafe(c[0].getDenominator(), c[1].getNumerator(),
                    c[1].getDenominator())) {
    output << kFileZeroCheck << std::endl;
    return false;
  }
  return true;
}

// The stored fractions one line each, then what c[0] and c[1] make together.
std::string results(const Fraction (&c)[3]) {
  std::ostringstream text;
  text << kResultsHeading << c[0] << c[1] << c[2];
  text << kSumLabel;
  (c[0] + c[1]).print(text);
  text << kDifferenceLabel;
  (c[0] - c[1]).print(text);
  text << kProductLabel;
  (c[0] * c[1]).print(text);
  text << kQuotientLabel;
  (c[0] / c[1]).print(text);
  return std::move(text).str();
}

// Choice 5: the text that choice 4 writes, as a whole new output.txt.
void writeResultsFile(const Fraction (&c)[3], std::ostream& output) {
  const fraction_files::Replaced replaced =
      fraction_files::replaceFile(kResultsFileName, results(c));
  if (replaced == fraction_files::Replaced::kDone) {
    output << withFileName(kResultsWritten, kResultsFileName) << std::endl;
  } else {
    output << fraction_files::replacementFailure(replaced, kResultsFileName)
           << std::endl;
  }
}

}  // namespace

bool runDialogue(std::istream& input, std::ostream& output) {
  // A first answer that is not a number is as far outside the menu as 0.
  int choice = 0;
  Fraction c[3];

  output << kInputMenu1 << kInputMenu2 << kInputMenu3 << kInputPrompt;
  if (!(input >> choice)) choice = 0;
  bool stored = false;
  switch (choice) {
    case kFromKeyboard:
      stored = readNumbersAndText(input, output,
                                  {kKeyboardNumbersUnread, kKeyboardZeroCheck},
                                  kTextPrompt, c);
      break;
    case kFromTextFile:
      stored = readTextFile(output, c);
      break;
    case kFromRecords:
      stored = loadRecords(output, c);
      break;
    default:
      output << kInputChoiceRejected << std::endl;
  }
  if (!stored) return false;

  output << kStored << kOutputMenu4 << kOutputMenu5 << kOutputMenu6;
  // A second answer that is not a number asks for nothing, like any number
  // other than 4, 5 and 6.
  if (!(input >> choice)) choice = 0;
  switch (choice) {
    case kToConsole:
      output << results(c) << std::flush;
      break;
    case kToTextFile:
      writeResultsFile(c, output);
      break;
    case kToRecords:
      // Each save replaces the whole file, so it ends up holding c[2].
      for (const Fraction& fraction : c) fraction.save(output);
      break;
    default:
      break;
  }
  return true;
}
