// The dialogue, read from top to bottom as it runs: input menu, input,
// checks, storing, output menu, output.

#include "driver/dialogue.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <istream>
#include <locale>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "driver/text_file.h"
#include "driver/texts.h"
#include "files/causes.h"
#include "files/file_names.h"
#include "files/filled_in.h"
#include "files/reading.h"
#include "files/utf8.h"
#include "files/windows1251.h"
#include "files/writing.h"
#include "fraction/fraction.h"

namespace fractions::driver {

namespace {

using namespace texts;
using files::filledIn;
using files::readErrorOf;
using files::reasonText;

using Traits = std::istream::traits_type;

using files::kInputFileName;
using files::kResultsFileName;

enum InputChoice { kFromKeyboard = 1, kFromTextFile = 2, kFromRecords = 3 };
enum OutputChoice { kToConsole = 4, kToTextFile = 5, kToRecords = 6 };

// How a step of the dialogue ended: nothing when the dialogue goes on,
// or the ending of a dialogue stopped there.
using Stopped = std::optional<Ending>;
constexpr Stopped kGoesOn = std::nullopt;

// Where the numbers and the text come from, and the texts that tell what
// went wrong with them there.
struct Source {
  std::istream& in;
  std::string numbers_unread;  // not four 32-bit integers
  std::string zero_check;      // a zero where the numbers divide
  // A read error, told with its cause.
  std::string (*read_failed)(std::string_view cause);
  bool lone_cr_ends_lines;  // as in files from old Macs
  // A text that is not UTF-8 is Windows-1251, as in a file without a
  // byte-order mark; otherwise its bytes are kept as they are.
  bool text_may_be_windows1251;
  // A file that fails is told like any file that fails; standard input
  // failing leaves the program nothing to go on with.
  Ending on_read_error;
};

// A read error of `source` so far, told on `output`: whatever was read is
// then not to be trusted whole.
bool failedToRead(const Source& source, std::ostream& output) {
  const std::error_code cause = readErrorOf(source.in);
  if (!cause) return false;
  output << source.read_failed(reasonText(cause)) << std::endl;
  return true;
}

// Whether `character`, just taken from `buffer`, ends a line: "\n", a
// "\r" before "\n" (which is taken too), or with `lone_cr_ends_lines` a
// lone "\r".
bool endsLine(char character, std::streambuf& buffer, bool lone_cr_ends_lines) {
  if (character == '\n') return true;
  if (character != '\r') return false;
  if (Traits::eq_int_type(buffer.sgetc(), Traits::to_int_type('\n'))) {
    buffer.sbumpc();
    return true;
  }
  return lone_cr_ends_lines;
}

// Reads one line and its end ("\n", "\r\n", or with `lone_cr_ends_lines`
// a lone "\r"), keeping in `kept` its characters up to the first NUL, or
// none when `kept` is null. Nothing else is stored, so a line of any
// length takes no more memory than what it keeps.
void readLine(std::istream& in, bool lone_cr_ends_lines, std::string* kept) {
  const std::istream::sentry sentry(in, true);
  if (!sentry) return;
  std::streambuf& buffer = *in.rdbuf();
  for (;;) {
    const Traits::int_type next = buffer.sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      return;
    }
    const char character = Traits::to_char_type(next);
    if (endsLine(character, buffer, lone_cr_ends_lines)) return;
    if (character == '\0') kept = nullptr;
    if (kept != nullptr) kept->push_back(character);
  }
}

// The next blank-delimited word of `in` as a whole number, as >> reads
// one into an int ("+1" and "-0" are numbers; "4.5", "4x", "4/5" and
// "+-5" are not), or nothing for any other word or for none at all. A
// word is refused as soon as it can no longer be a number: at a character
// that is neither a digit nor its one leading sign, or at one significant
// digit more than a 32-bit number has. The rest of it is left unread, for
// a refused word ends the dialogue, and so an endless one ends it too.
// Leading zeros are not significant, so any count of them is taken.
std::optional<int> nextNumber(std::istream& in) {
  constexpr int kMostDigits = 10;  // as in 2147483648
  constexpr std::int64_t kLargest = 2147483647;
  const std::istream::sentry sentry(in);
  if (!sentry) return std::nullopt;
  std::streambuf& buffer = *in.rdbuf();
  const auto& classes = std::use_facet<std::ctype<char>>(in.getloc());
  bool negative = false;
  bool has_digits = false;
  int significant = 0;
  std::int64_t magnitude = 0;
  bool first = true;
  for (Traits::int_type next = buffer.sgetc();;
       next = buffer.snextc(), first = false) {
    if (Traits::eq_int_type(next, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      break;
    }
    const char character = Traits::to_char_type(next);
    if (classes.is(std::ctype_base::space, character)) break;
    if (first && (character == '+' || character == '-')) {
      negative = character == '-';
      continue;
    }
    if (character < '0' || character > '9') return std::nullopt;
    has_digits = true;
    if (character == '0' && significant == 0) continue;
    if (++significant > kMostDigits) return std::nullopt;
    magnitude = 10 * magnitude + (character - '0');
  }
  if (!has_digits || magnitude > kLargest + (negative ? 1 : 0)) {
    return std::nullopt;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// A menu answer: a whole number as nextNumber reads one, or 0, which no
// menu offers, for anything else, a missing word included.
int readAnswer(std::istream& in) { return nextNumber(in).value_or(0); }

// Each of `numbers` in turn as nextNumber reads it: whether all were read.
bool readNumbers(std::istream& in, std::initializer_list<int*> numbers) {
  for (int* number : numbers) {
    const std::optional<int> read = nextNumber(in);
    if (!read) return false;
    *number = *read;
  }
  return true;
}

// Both denominators and the second numerator take part in a division.
bool divisionSafe(int m, int p, int q) { return m != 0 && p != 0 && q != 0; }

// Two fractions and a line of text from `source` into c: four integers n m
// p q, the rest of their line, which is skipped, then the text line.
// `prompt`, when given, asks for the text once the numbers are in.
Stopped readNumbersAndText(const Source& source, std::ostream& output,
                           const char* prompt, Fraction (&c)[3]) {
  // Every number starts at 0, so a failed extraction can never leave one
  // undefined; failures are judged by the stream's state anyway.
  int n = 0, m = 0, p = 0, q = 0;
  if (!readNumbers(source.in, {&n, &m, &p, &q})) {
    if (failedToRead(source, output)) return source.on_read_error;
    output << source.numbers_unread << std::endl;
    return Ending::kRejected;
  }
  if (!divisionSafe(m, p, q)) {
    output << source.zero_check << std::endl;
    return Ending::kRejected;
  }
  const Fraction first(n, m), second(p, q);
  if (prompt != nullptr) output << prompt;
  std::string Str;
  readLine(source.in, source.lone_cr_ends_lines, nullptr);
  readLine(source.in, source.lone_cr_ends_lines, &Str);
  if (failedToRead(source, output)) return source.on_read_error;
  // Only the text is judged: the numbers and the rest of their line are
  // ASCII in both, or refused and skipped alike. Russian text in
  // Windows-1251 is UTF-8 only by chance: each letter, C0 to FF, would
  // have to be followed by bytes 80 to BF, which are signs, Ё and ё.
  if (source.text_may_be_windows1251 && !files::utf8::isValid(Str)) {
    Str = files::windows1251::toUtf8(Str);
  }
  c[0] = first;
  c[1] = second;
  c[2].setText(Str.c_str());
  return kGoesOn;
}

std::string standardInputNotRead(std::string_view cause) {
  return filledIn(kStandardInputNotRead, cause);
}

std::string inputFileNotRead(std::string_view cause) {
  return filledIn(kInputFileNotRead, kInputFileName, cause);
}

Stopped readTextFile(std::ostream& output, Fraction (&c)[3]) {
  TextFile file;
  if (const std::error_code cause = file.open(kInputFileName)) {
    output << filledIn(kInputFileNotOpened, kInputFileName, reasonText(cause))
           << std::endl;
    return Ending::kRejected;
  }
  std::istream ins(&file.text());
  if (file.markCutShort()) ins.setstate(std::ios::failbit);
  const Source source = {
      .in = ins,
      .numbers_unread = filledIn(kFileNumbersUnread, kInputFileName),
      .zero_check = kFileZeroCheck,
      .read_failed = inputFileNotRead,
      .lone_cr_ends_lines = true,
      .text_may_be_windows1251 = !file.marked(),
      .on_read_error = Ending::kRejected};
  return readNumbersAndText(source, output, nullptr, c);
}

// The three loaded records are the data themselves: nothing is read after
// them, and they face the same check as numbers from a file.
Stopped loadRecords(std::ostream& output, Fraction (&c)[3]) {
  for (Fraction& fraction : c) {
    if (!fraction.load(output)) return Ending::kRejected;
  }
  if (!divisionSafe(c[0].getDenominator(), c[1].getNumerator(),
                    c[1].getDenominator())) {
    output << kFileZeroCheck << std::endl;
    return Ending::kRejected;
  }
  return kGoesOn;
}

// The stored fractions one line each, then what c[0] and c[1] make
// together, built whole before any of it goes out.
std::string results(const Fraction (&c)[3]) {
  // Room for the whole of it from the start, and for what a text file
  // adds to it on Windows: a stream that doubles its buffer as it goes
  // would hold half as much again at its peak.
  constexpr std::size_t kRoomBesidesTheText = 1024;
  std::string room;
  room.reserve(std::strlen(c[2].getText()) + kRoomBesidesTheText);
  std::ostringstream text(std::move(room), std::ios::ate);
  text << kResultsHeading << c[0] << c[1] << c[2];
  text << kSumLabel;
  (c[0] + c[1]).print(text);
  text << kDifferenceLabel;
  (c[0] - c[1]).print(text);
  text << kProductLabel;
  (c[0] * c[1]).print(text);
  text << kQuotientLabel;
  (c[0] / c[1]).print(text);
  // A string stream that cannot grow fails quietly, with the text cut.
  if (!text) throw std::bad_alloc();
  return std::move(text).str();
}

// Choice 5: the text that choice 4 writes, as a whole new output.txt.
// What success says is ready before the file changes, so that memory
// running out cannot follow a file written.
void writeResultsFile(const Fraction (&c)[3], std::ostream& output) {
  const std::string written = filledIn(kResultsWritten, kResultsFileName);
  std::string contents = results(c);
  files::toTextFileConvention(contents);
  const files::Replacement replacement =
      files::replaceFile(kResultsFileName, contents);
  if (replacement.outcome == files::Replaced::kDone) {
    output << written << files::replacementNotes(replacement, kResultsFileName)
           << std::endl;
  } else {
    output << files::replacementFailure(replacement, kResultsFileName)
           << std::endl;
  }
}

}  // namespace

Ending runDialogue(std::istream& input, std::ostream& output) {
  const Source keyboard = {.in = input,
                           .numbers_unread = kKeyboardNumbersUnread,
                           .zero_check = kKeyboardZeroCheck,
                           .read_failed = standardInputNotRead,
                           .lone_cr_ends_lines = false,
                           .text_may_be_windows1251 = false,
                           .on_read_error = Ending::kFailed};
  Fraction c[3];

  output << kInputMenu1 << kInputMenu2 << kInputMenu3 << kInputPrompt;
  int choice = readAnswer(input);
  if (failedToRead(keyboard, output)) return Ending::kFailed;
  Stopped stopped = Ending::kRejected;
  switch (choice) {
    case kFromKeyboard:
      stopped = readNumbersAndText(keyboard, output, kTextPrompt, c);
      break;
    case kFromTextFile:
      stopped = readTextFile(output, c);
      break;
    case kFromRecords:
      stopped = loadRecords(output, c);
      break;
    default:
      output << kInputChoiceRejected << std::endl;
  }
  if (stopped) return *stopped;

  output << kStored << kOutputMenu4 << kOutputMenu5 << kOutputMenu6;
  choice = readAnswer(input);
  if (failedToRead(keyboard, output)) return Ending::kFailed;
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
      output << kOutputChoiceRejected << std::endl;
  }
  return Ending::kCompleted;
}

}  // namespace fractions::driver
