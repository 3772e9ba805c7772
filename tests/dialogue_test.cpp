// The whole program, end to end, on what each answer takes when it is
// given as asked: standard input and files in a fresh folder, then the
// exact bytes of standard output and of every file left there, and the
// exit status.

#include <iconv.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/dialogue_cases.h"

using namespace fractions::testing;

namespace {

// `byte` as the C library reads Windows-1251, in UTF-8, or nothing for a
// byte it leaves unassigned.
std::optional<std::string> systemWindows1251ToUtf8(char byte) {
  const iconv_t converter = iconv_open("UTF-8", "CP1251");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  char in[] = {byte};
  // One Windows-1251 character takes at most 3 bytes in UTF-8, as № does, so 8 are enough.
  char out[8];
  char* from = in;
  char* to = out;
  std::size_t in_left = 1, out_left = sizeof out;
  // iconv moves `from` and `to` along as it works and lowers both counts, which is why it takes
  // their addresses.
  const std::size_t done = iconv(converter, &from, &in_left, &to, &out_left);
  iconv_close(converter);
  // The converter is closed before this return, so the unassigned byte leaks nothing. iconv
  // reports failure as -1 cast to an unsigned size.
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  // `to` now stands just past the last byte written, so the pair of pointers bounds the result
  // without a terminating NUL.
  return std::string(out, to);
}

TEST(DialogueTest, KeyboardInput) {
  const std::string lines = "1\n1 2 3 4\nhello world\n";
  const Case cases[] = {
      {"save",
       lines + "6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
      {"console",
       lines + "4\n",
       {},
       kKeyboardHead + resultsOfHalfAndThreeQuarters("hello world") + kPause},
      {"first numerator may be 0",
       "1\n0 5 1 2\nt\n4\n",
       {},
       kKeyboardHead +
           "Сохранённые дроби:\n0  \n1/2  \n1  t\nСумма: 1/2\n"
           "Разность: -1/2\nПроизведение: 0\nЧастное: 0\n" +
           kPause},
      {"rest of the numbers' line is skipped",
       "1\n1 2 3 4 abc\nxyz\n4\n",
       {},
       kKeyboardHead + resultsOfHalfAndThreeQuarters("xyz") + kPause},
      {"stored as entered",
       "1\n2 4 6 8\nt\n4\n",
       {},
       kKeyboardHead +
           "Сохранённые дроби:\n2/4  \n6/8  \n1  t\nСумма: 5/4\n"
           "Разность: -1/4\nПроизведение: 3/8\nЧастное: 2/3\n" +
           kPause},
      {"empty text",
       "1\n1 2 3 4\n\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '\0')}}},
      // A typed line is the terminal's own bytes: what is no UTF-8 is shown
      // as it came and saved as '?'.
      {"bytes that are no UTF-8, shown",
       "1\n1 2 3 4\n\xFF\n4\n",
       {},
       kKeyboardHead + resultsOfHalfAndThreeQuarters("\xFF") + kPause},
      {"the first byte above ASCII, shown",
       "1\n1 2 3 4\n\x80\n4\n",
       {},
       kKeyboardHead + resultsOfHalfAndThreeQuarters("\x80") + kPause},
      {"continuation bytes without a lead, shown",
       "1\n1 2 3 4\n\x81\x90\x80\x80\n4\n",
       {},
       kKeyboardHead + resultsOfHalfAndThreeQuarters("\x81\x90\x80\x80") +
           kPause},
      {"bytes that are no UTF-8, saved",
       "1\n1 2 3 4\n\xFF\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '?')}}},
      {"the first byte above ASCII, saved",
       "1\n1 2 3 4\n\x80\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '?')}}},
      {"continuation bytes without a lead, saved",
       "1\n1 2 3 4\n\x81\x90\x80\x80\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '?')}}},
      {"numbers across lines, CRLF",
       "1\r\n-1\r\n2 3\r\n-4\r\nтекст\r\n4\r\n",
       {},
       kKeyboardHead +
           "Сохранённые дроби:\n-1/2  \n3/-4  \n1  текст\nСумма: 5/-4\n"
           "Разность: -1/-4\nПроизведение: -3/-8\nЧастное: 2/3\n" +
           kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, TextFileInput) {
  const Entries file = {{"input.txt", "1 2 3 4\nsome text\nignored\n"}};
  // UTF-16 is converted in pieces of 64 KiB: this text's first piece ends
  // on a lone high surrogate, whose next unit, a character of its own,
  // begins the second.
  std::u16string long_utf16(32767, u'ж');
  long_utf16 += static_cast<char16_t>(0xD800);
  long_utf16 += u"я";
  std::string long_utf8;
  for (int count = 0; count < 32767; ++count) long_utf8 += "ж";
  long_utf8 += "\xEF\xBF\xBDя";
  // A NUL character ends the text, as it would in an 8-bit file.
  std::u16string with_nul = u"1 2 3 4\nab";
  with_nul += u'\0';
  with_nul += u"cd\n";
  const Case cases[] = {
      {"console", "2\n4\n", file,
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause},
      {"save",
       "2\n6\n",
       file,
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", file.at("input.txt")}, {"lala.dat", record(1, 1, 's')}}},
      {"CRLF lines",
       "2\n4\n",
       {{"input.txt", "1 2\r\n3 4 rest\r\nsome text\r\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause},
      {"Notepad's byte-order mark",
       "2\n4\n",
       {{"input.txt",
         "\xEF\xBB\xBF"
         "1 2 3 4\r\nsome text\r\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause},
      {"byte-order mark inside the text is text",
       "2\n6\n",
       {{"input.txt", "1 2 3 4\n\xEF\xBB\xBFx\n"}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", "1 2 3 4\n\xEF\xBB\xBFx\n"},
        {"lala.dat", record(1, 1, '?')}}},
      {"lone CR lines, as old Macs wrote them",
       "2\n4\n",
       {{"input.txt", "1 2\r3 4 rest\rsome text\rignored\r"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause},
      {"UTF-16, little-endian",
       "2\n4\n",
       {{"input.txt", utf16File(u"1 2 3 4\r\nпривет 😀\r\n", false)}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("привет 😀") +
           kPause},
      {"UTF-16, at each edge of UTF-8's lengths",
       "2\n4\n",
       {{"input.txt",
         utf16File(u"1 2 3 4\n\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF\n",
                   false)}},
       kInputMenu + kOutputMenu +
           resultsOfHalfAndThreeQuarters(
               "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80"
               "\xF4\x8F\xBF\xBF") +
           kPause},
      {"UTF-16, a text longer than a piece",
       "2\n4\n",
       {{"input.txt", utf16File(u"1 2 3 4\n" + long_utf16 + u"\n", false)}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters(long_utf8) +
           kPause},
      {"UTF-16, a NUL in the text",
       "2\n4\n",
       {{"input.txt", utf16File(with_nul, false)}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("ab") + kPause},
      {"UTF-16, big-endian",
       "2\n6\n",
       {{"input.txt", utf16File(u"1 2 3 4\nЁж\n", true)}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", utf16File(u"1 2 3 4\nЁж\n", true)},
        {"lala.dat", record(1, 1, '\xA8')}}},
      {"Windows-1251, as older Notepads save \"ANSI\"",
       "2\n4\n",
       {{"input.txt",
         "1 2 3 4\r\n\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xE6 \xB9 5\r\n"}},
       kInputMenu + kOutputMenu +
           resultsOfHalfAndThreeQuarters("Привет, ёж № 5") + kPause},
      {"Windows-1251 saved",
       "2\n6\n",
       {{"input.txt", "1 2 3 4\n\xA8\xE6\n"}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", "1 2 3 4\n\xA8\xE6\n"},
        {"lala.dat", record(1, 1, '\xA8')}}},
      {"Windows-1251 after valid UTF-8 on the same line",
       "2\n4\n",
       {{"input.txt", "1 2 3 4\n\xC2\xB8\xE6\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("Вёж") +
           kPause},
      // Bytes at the edges of what a UTF-8 check takes: the last byte, the
      // first one above ASCII, and a line that begins like a character
      // of four bytes but has no lead byte.
      {"Windows-1251, the last byte",
       "2\n4\n",
       {{"input.txt", "1 2 3 4\n\xFF\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("я") + kPause},
      {"Windows-1251, the first byte above ASCII",
       "2\n4\n",
       {{"input.txt", "1 2 3 4\n\x80\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("Ђ") + kPause},
      {"Windows-1251 that looks like continuation bytes",
       "2\n4\n",
       {{"input.txt", "1 2 3 4\n\x81\x90\x80\x80\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("ЃђЂЂ") +
           kPause},
      {"Windows-1251, the last byte, saved",
       "2\n6\n",
       {{"input.txt", "1 2 3 4\n\xFF\n"}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", "1 2 3 4\n\xFF\n"}, {"lala.dat", record(1, 1, '\xFF')}}},
      {"Windows-1251, the first byte above ASCII, saved",
       "2\n6\n",
       {{"input.txt", "1 2 3 4\n\x80\n"}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", "1 2 3 4\n\x80\n"}, {"lala.dat", record(1, 1, '\x80')}}},
      {"Windows-1251 that looks like continuation bytes, saved",
       "2\n6\n",
       {{"input.txt", "1 2 3 4\n\x81\x90\x80\x80\n"}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", "1 2 3 4\n\x81\x90\x80\x80\n"},
        {"lala.dat", record(1, 1, '\x81')}}},
      {"UTF-8 without a mark stays UTF-8",
       "2\n4\n",
       {{"input.txt", "1 2 3 4\nпривет\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("привет") +
           kPause},
      {"after a UTF-8 mark, bytes that are no UTF-8 are kept",
       "2\n4\n",
       {{"input.txt",
         "\xEF\xBB\xBF"
         "1 2 3 4\n\xCF\xF0\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("\xCF\xF0") +
           kPause},
      {"no text line",
       "2\n4\n",
       {{"input.txt", "1 2 3 4"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("") + kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// Every byte that may stand in a line of text, read as Windows-1251 and
// checked against the C library's own converter; the byte it leaves
// unassigned is U+FFFD.
TEST(DialogueTest, Windows1251TextMatchesTheSystemsConverter) {
  // All the bytes go into one line and one run. FF never occurs in valid UTF-8, so the line as a
  // whole has to be taken for Windows-1251.
  std::string bytes, expected;
  for (int value = 1; value <= 0xFF; ++value) {
    const char byte = static_cast<char>(value);
    // Either of these would end the line early and cut off the bytes after it. 253 bytes are left.
    if (byte == '\n' || byte == '\r') continue;
    bytes += byte;
    // Both strings grow in step, so the expected text has exactly one character for each input
    // byte. EF BF BD is U+FFFD in UTF-8.
    expected += systemWindows1251ToUtf8(byte).value_or("\xEF\xBF\xBD");
  }
  const Case cases[] = {
      {"all bytes",
       "2\n4\n",
       {{"input.txt", "1 2 3 4\n" + bytes + "\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters(expected) +
           kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, RecordInput) {
  const Entries file = {{"output.dat", record(1, 2, 'a')}};
  // Each of the three loads gives the file's first record, so all three fractions are the same:
  // 1/2 + 1/2 = 1, the difference is 0, the product 1/4 and the quotient 1. In the longer file the
  // second record, 9/9 with 'z', must show up nowhere in what is saved.
  const Case cases[] = {
      {"console", "3\n4\n", file,
       kInputMenu + kLoadedThrice + kOutputMenu +
           "Сохранённые дроби:\n1/2  a\n1/2  a\n1/2  a\nСумма: 1\n"
           "Разность: 0\nПроизведение: 1/4\nЧастное: 1\n" +
           kPause},
      {"save",
       "3\n6\n",
       file,
       kInputMenu + kLoadedThrice + kOutputMenu + kSavedThrice + kPause,
       {{"output.dat", record(1, 2, 'a')}, {"lala.dat", record(1, 2, 'a')}}},
      {"longer file gives its first record",
       "3\n6\n",
       {{"output.dat", record(-5, 7, '\0') + record(9, 9, 'z')}},
       kInputMenu + kLoadedThrice + kOutputMenu + kSavedThrice + kPause,
       {{"output.dat", record(-5, 7, '\0') + record(9, 9, 'z')},
        {"lala.dat", record(-5, 7, '\0')}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, OutputChoices) {
  const std::string lines = "1\n1 2 3 4\nhello\n";
  const std::string head = kKeyboardHead;
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
  // The old contents must be gone entirely: a program that appended would leave "old" in front of
  // the new bytes.
  const Case cases[] = {
      {"text file",
       lines + "5\n",
       {},
       head + kResultsWritten + kPause,
       {{"output.txt", results}}},
      {"text file replaced",
       lines + "5\n",
       {{"output.txt", "old"}},
       head + kResultsWritten + kPause,
       {{"output.txt", results}}},
      {"records replaced",
       lines + "6\n",
       {{"lala.dat", "old"}},
       head + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// output.txt as the system's text files are: on Windows with the UTF-8
// mark and "\r\n" line ends, which every Notepad reads right; on Linux as
// the console shows it. Standard output is the same bytes on both.
TEST(DialogueTest, ResultsFileIsTheSystemsTextFile) {
  // The program is run directly rather than through check(), because the expected file depends on
  // the system while a Case holds fixed bytes.
  ScratchFolder folder;
  const std::string input = "1\n1 2 3 4\nПривет\n5\n";
  const ProgramRun run = runProgram(folder.path(), &input);
  EXPECT_EQ(run.output, kKeyboardHead + kResultsWritten + kPause);
  const std::string results = resultsOfHalfAndThreeQuarters("Привет");
  std::string expected = results;
  if (programIsWindows()) {
    expected = kUtf8Mark;
    for (const char byte : results) {
      // A "\r" goes in before each "\n", so that the expected bytes are those on the disk and not
      // what a reader in text mode would see.
      if (byte == '\n') expected += '\r';
      expected += byte;
    }
  }
  EXPECT_EQ(folder.read("output.txt"), expected);
}

// A hidden file stays hidden when it is saved. Wine keeps a file's
// Windows attributes in user.DOSATTRIB, a number with 0x2 for hidden,
// and the Linux program carries the user's own attributes as they are.
TEST(DialogueTest, HiddenFilesStayHidden) {
  struct Row {
    const char* file;
    const char* answer;
  };
  const Row rows[] = {{"output.txt", "5"}, {"lala.dat", "6"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const ScratchFolder folder;
    folder.write(row.file, "old");
    const std::string path = (folder.path() / row.file).string();
    constexpr char kAttributes[] = "user.DOSATTRIB";
    if (setxattr(path.c_str(), kAttributes, "0x2", 3, 0) != 0) {
      GTEST_SKIP() << "the file system keeps no user attributes";
    }
    const std::string input =
        std::string("1\n1 2 3 4\nhello\n") + row.answer + "\n";
    const ProgramRun run = runProgram(folder.path(), &input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(folder.read(row.file), "old");
    char value[32] = {};
    const ssize_t length =
        getxattr(path.c_str(), kAttributes, value, sizeof value - 1);
    ASSERT_GT(length, 0) << "the attributes are gone";
    EXPECT_NE(std::strtoul(value, nullptr, 16) & 0x2, 0u) << value;
  }
}

// The two examples that ship with the program, one for each input file,
// give what README says they give.
TEST(DialogueTest, ShippedExamples) {
  const std::string examples = FRACTIONS_EXAMPLES_DIR;
  // The examples are read as bytes and laid in a scratch folder, so a run never touches the
  // shipped files.
  const Entries text = {{"input.txt", readWholeFile(examples + "/input.txt")}};
  const Entries records = {
      {"output.dat", readWholeFile(examples + "/output.dat")}};
  // For 3/4 and -5/6 the sum is (18 - 20)/24 = -1/12 and the difference (18 + 20)/24 = 19/12. The
  // quotient is 18/-20, shown as 9/-10: reducing leaves the minus in the denominator. The record
  // gives 7/8 three times, so the sum is 14/8 = 7/4 and the product 49/64. Its single byte of text
  // is Windows-1251 and comes out on the console as a UTF-8 Ж.
  const Case cases[] = {
      {"input.txt", "2\n4\n", text,
       kInputMenu + kOutputMenu +
           "Сохранённые дроби:\n3/4  \n-5/6  \n1  три четверти и минус пять "
           "шестых\nСумма: -1/12\nРазность: 19/12\nПроизведение: -5/8\n"
           "Частное: 9/-10\n" +
           kPause},
      {"output.dat", "3\n4\n", records,
       kInputMenu + kLoadedThrice + kOutputMenu +
           "Сохранённые дроби:\n7/8  Ж\n7/8  Ж\n7/8  Ж\nСумма: 7/4\n"
           "Разность: 0\nПроизведение: 49/64\nЧастное: 1\n" +
           kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

}  // namespace
