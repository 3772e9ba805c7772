// Answers and file contents the dialogue refuses, or takes in an odd form:
// the program ends with status 0, writes the text it documents and leaves
// files alone where it says it does.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/dialogue_cases.h"

using namespace fractions::testing;

namespace {

using std::string_literals::operator""s;

// The console results for 1/2, 3/4 and the text as stored.
std::string console(const std::string& text) {
  // What is expected when 1 2 3 4, a line of text and the answer 4 come from the keyboard.
  // kKeyboardHead holds all that is written before the second answer is judged, so tests refused
  // at that answer start from it too, and the pause comes last.
  return kKeyboardHead + resultsOfHalfAndThreeQuarters(text) + kPause;
}

// The expected text stops at the refusal: no second question and no pause follow it, unlike a
// refusal of the second answer.
TEST(BadInputTest, FirstAnswerOutsideTheMenu) {
  const std::string rejected = kInputMenu + kChoiceRejected;
  // Each case gives a name, the input, the files present beforehand and the expected output. In
  // the first, the numbers after 0 must have no effect, and the huge answer has 14 digits, far
  // more than 32 bits hold.
  const Case cases[] = {
      {"0", "0\n1 2 3 4\n", {}, rejected},
      {"4", "4\n", {}, rejected},
      {"-1", "-1\n", {}, rejected},
      {"word", "abc\n", {}, rejected},
      {"huge", "99999999999999\n", {}, rejected},
      {"empty input", "", {}, rejected},
  };
  checkAll(std::begin(cases), std::end(cases));
  // The empty string above is an input that ends at once, while std::nullopt gives the program no
  // input at all. Both must end in the same refusal.
  check({"no standard input at all", std::nullopt, {}, rejected});
}

// The lines after the bad numbers, t and 6, are a text and the answer that saves to lala.dat. A
// program that went on in spite of the bad numbers would overwrite "old" there.
TEST(BadInputTest, KeyboardInputRejected) {
  // Nothing is written to any file and there is no wait; files already
  // there stay as they were.
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const std::string zero = kInputMenu + kKeyboardZeroCheck;
  const std::string unread = kInputMenu + kKeyboardNumbersUnread;
  // The second numerator is checked like the denominators because it becomes one in the quotient:
  // 1/2 divided by 0/3 is 3/0. The range cases sit one step past each end, 2147483648 and
  // -2147483649. With "+-0" the word itself is refused, so the message is the one for unread
  // numbers and not the one for a zero.
  const Case cases[] = {
      {"first denominator 0", "1\n1 0 3 4\nt\n6\n", old, zero},
      {"second numerator 0", "1\n1 2 0 3\nt\n6\n", old, zero},
      {"second denominator 0", "1\n1 2 3 0\nt\n6\n", old, zero},
      {"not a number", "1\n1 2 x 4\nt\n6\n", old, unread},
      {"word first", "1\nabc\nt\n6\n", old, unread},
      {"beyond 32 bits", "1\n1 2147483648 3 4\nt\n6\n", old, unread},
      {"below 32 bits", "1\n-2147483649 2 3 4\nt\n6\n", old, unread},
      {"too few numbers", "1\n1 2 3", old, unread},
      // One sign is what a number may have.
      {"two signs", "1\n+-5 2 3 4\nt\n6\n", old, unread},
      {"two signs before the smallest", "1\n1 +-2147483648 3 4\nt\n6\n", old,
       unread},
      {"two signs before 0", "1\n+-0 2 3 4\nt\n6\n", old, unread},
      {"minus, then plus", "1\n-+5 2 3 4\nt\n6\n", old, unread},
      {"a sign alone", "1\n- 2 3 4\nt\n6\n", old, unread},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// Answer 2 takes the numbers from input.txt. No expected text contains kOutputMenu, so the file
// has to be refused before the second question is asked, and the 6 in the input has no effect.
TEST(BadInputTest, TextFileInputRejected) {
  const std::string zero = kInputMenu + kFileZeroCheck;
  const std::string unread = kInputMenu + kFileNumbersUnread;
  const std::string missing =
      kInputMenu + inputFileNotOpened(kNoSuchFileOrFolder);
  const auto with = [](const std::string& text) {
    return Entries{{"input.txt", text}};
  };
  // The literals with \xEF, \xBB, \xBF and \xFF are split before the 1 because a hexadecimal
  // escape takes in every hex digit that follows, so "\xEF1" would be one escape. The bytes of an
  // incomplete mark, or of a second mark, count as part of the first word, which is then no
  // number. In "4.5" the leading 4 must not be accepted by itself.
  const Case cases[] = {
      {"missing", "2\n6\n", {}, missing},
      {"empty", "2\n6\n", with(""), unread},
      {"three numbers", "2\n6\n", with("1 2 3\n"), unread},
      {"beyond 32 bits", "2\n6\n", with("1 2 3 2147483648\nt\n"), unread},
      {"zero denominator", "2\n6\n", with("1 2 3 0\nt\n"), zero},
      {"zero second numerator", "2\n6\n", with("1 2 0 3\nt\n"), zero},
      {"not a number", "2\n6\n", with("1 2 three 4\nt\n"), unread},
      {"last number 4.5", "2\n6\n", with("1 2 3 4.5\nt\n"), unread},
      {"two signs", "2\n6\n", with("1 2 +-3 4\nt\n"), unread},
      {"minus, then plus", "2\n6\n", with("-+1 2 3 4\nt\n"), unread},
      {"a byte-order mark's first byte only", "2\n6\n",
       with("\xEF"
            "1 2 3 4\nt\n"),
       unread},
      {"byte-order mark cut short", "2\n6\n",
       with("\xEF\xBB"
            "1 2 3 4\nt\n"),
       unread},
      {"UTF-16 mark cut short", "2\n6\n",
       with("\xFF"
            "1 2 3 4\nt\n"),
       unread},
      {"UTF-16 big-endian mark cut short", "2\n6\n", with("\xFE"), unread},
      {"byte-order mark twice", "2\n6\n",
       with("\xEF\xBB\xBF\xEF\xBB\xBF"
            "1 2 3 4\nt\n"),
       unread},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// What is not UTF-16 in a file that says it is becomes U+FFFD, each
// unit a character of its own.
// A word that can no longer be a number is refused there, however much
// of it follows: input without end ends the dialogue at once.
TEST(BadInputTest, EndlessWords) {
  // Puts a shell pipeline in front of the program, for input too long to be held in a string. The
  // cases that use it have std::nullopt as input, since the pipe supplies it.
  const auto fed = [](const std::string& feed) {
    return Harness{
        [feed](const std::filesystem::path&) {
          // The last "sh" becomes $0, so that the words added after it, the program's own command,
          // arrive as "$@". The quotes keep a path with blanks in one piece. The feed is captured
          // by copy and does not depend on the caller's string.
          return std::vector<std::string>{"sh", "-c", feed + " | \"$@\"", "sh"};
        },
        {}};
  };
  const std::string unread = kInputMenu + kKeyboardNumbersUnread;
  // A NUL byte is neither a blank nor a digit, so the very first answer is refused and the numbers
  // are never asked for.
  const Case zeros_of_dev_zero = {
      "NUL bytes", std::nullopt, {}, kInputMenu + kChoiceRejected};
  check(zeros_of_dev_zero, fed("cat /dev/zero"));
  const Case digits = {"digits", std::nullopt, {}, unread};
  // The 1 answers the menu, then tr removes the line ends and the nines form one endless word. Ten
  // nines already exceed 2147483647, so no later digit can change the outcome.
  check(digits, fed("{ echo 1; yes 9 | tr -d '\\n'; }"));
  // With a minus the limit is 2147483648, which ten digits pass just as well. In the feed, "--"
  // ends the options of printf so that the single "-" is printed as text.
  const Case signed_digits = {"a sign and digits", std::nullopt, {}, unread};
  check(signed_digits, fed("{ echo 1; printf -- -; yes 9 | tr -d '\\n'; }"));

  // A sparse file of NUL bytes, larger than any memory, read no further
  // than its first byte.
  const ScratchFolder folder;
  // The file has to exist before resize_file can extend it.
  folder.write("input.txt", "");
  // The size is 20 GiB. The shift is done in std::uintmax_t because 20 << 30 does not fit a 32-bit
  // int.
  std::filesystem::resize_file(folder.path() / "input.txt",
                               std::uintmax_t{20} << 30);
  const std::string input = "2\n6\n";
  // The program is run directly here because a Case would need the contents of input.txt as a
  // string in memory.
  const ProgramRun run = runProgram(folder.path(), &input);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.output, kInputMenu + kFileNumbersUnread);
}

// The damage is in the text line, after four good numbers, so the calculation goes ahead and the
// text alone shows replacements. Answer 4 then prints it as UTF-8.
TEST(BadInputTest, BrokenUtf16) {
  // 0xD83D is a high surrogate followed by a letter, and 0xDE00 a low one with no high one before
  // it. Both are replaced and the a between them must survive.
  const std::u16string lone_high = {u'1', u' ',  u'2',   u' ', u'3',   u' ',
                                    u'4', u'\n', 0xD83D, u'a', 0xDE00, u'\n'};
  // 0xDFFF is the upper end of the low surrogates, so a range test that stops one short would let
  // it through.
  const std::u16string last_low = {u'1', u' ',  u'2',   u' ', u'3', u' ',
                                   u'4', u'\n', 0xDFFF, u'x', u'\n'};
  // 0xE000 is the first unit above the surrogates. It must not be paired with 0xD800 or swallowed
  // by its replacement, but come out as its own three bytes, EE 80 80.
  const std::u16string high_then_private_use = {
      u'1', u' ', u'2', u' ', u'3', u' ', u'4', u'\n', 0xD800, 0xE000, u'\n'};
  // U+FFFD in UTF-8.
  const std::string replacement = "\xEF\xBF\xBD";
  // In the last case the added "c" is half a unit at the end of the file. It becomes one
  // replacement character and is not dropped.
  const Case cases[] = {
      {"a high surrogate before a unit above the low ones",
       "2\n4\n",
       {{"input.txt", utf16File(high_then_private_use, false)}},
       kInputMenu + kOutputMenu +
           resultsOfHalfAndThreeQuarters(replacement + "\xEE\x80\x80") +
           kPause},
      {"lone surrogates",
       "2\n4\n",
       {{"input.txt", utf16File(lone_high, false)}},
       kInputMenu + kOutputMenu +
           resultsOfHalfAndThreeQuarters(replacement + "a" + replacement) +
           kPause},
      {"the last lone low surrogate",
       "2\n4\n",
       {{"input.txt", utf16File(last_low, false)}},
       kInputMenu + kOutputMenu +
           resultsOfHalfAndThreeQuarters(replacement + "x") + kPause},
      {"an odd last byte",
       "2\n4\n",
       {{"input.txt", utf16File(u"1 2 3 4\nab", false) + "c"}},
       kInputMenu + kOutputMenu +
           resultsOfHalfAndThreeQuarters("ab" + replacement) + kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(BadInputTest, RecordInputRejected) {
  const auto with = [](const std::string& bytes) {
    return Entries{{"output.dat", bytes}};
  };
  // A record cut off after its first eight bytes, which must be refused like an empty file.
  const std::string eight = record(1, 2, 'a').substr(0, 8);
  // Here the load is reported before the zero check, so kLoadedThrice precedes the refusal. One
  // record is enough to fill the fractions, which is why a numerator of 0 in it is also the second
  // fraction's numerator.
  const Case cases[] = {
      {"missing",
       "3\n6\n",
       {},
       kInputMenu + loadNotOpened(kNoSuchFileOrFolder)},
      {"empty", "3\n6\n", with(""), kInputMenu + kLoadShort},
      {"eight bytes", "3\n6\n", with(eight), kInputMenu + kLoadShort},
      {"zero second numerator", "3\n6\n", with(record(0, 5, 'z')),
       kInputMenu + kLoadedThrice + kFileZeroCheck},
      {"zero denominator", "3\n6\n", with(record(7, 0, 'z')),
       kInputMenu + kLoadedThrice + kFileZeroCheck},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// Where the input ends decides the ending. Before the numbers are complete it is a refusal without
// a pause; afterwards it counts as a refused second answer, with one. A missing text is not
// reported separately, and a last number or text without a line end is still taken.
TEST(BadInputTest, EndOfInputAfterEachAnswer) {
  const Entries file = {{"input.txt", "1 2 3 4\nt\n"}};
  const Entries records = {{"output.dat", record(1, 2, 'a')}};
  const std::string no_answer = kOutputChoiceRejected + kPause;
  const Case cases[] = {
      {"after 1", "1\n", {}, kInputMenu + kKeyboardNumbersUnread},
      {"after the numbers", "1\n1 2 3 4\n", {}, kKeyboardHead + no_answer},
      {"after the numbers, no line end",
       "1\n1 2 3 4",
       {},
       kKeyboardHead + no_answer},
      {"after the text", "1\n1 2 3 4\nt\n", {}, kKeyboardHead + no_answer},
      {"after the text, no line end",
       "1\n1 2 3 4\nt",
       {},
       kKeyboardHead + no_answer},
      {"after 2", "2\n", file, kInputMenu + kOutputMenu + no_answer},
      {"after 3", "3\n", records,
       kInputMenu + kLoadedThrice + kOutputMenu + no_answer},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// An answer is one word, and a whole number as >> reads one: anything else
// is as far outside the menu as 0.
TEST(BadInputTest, AnswersAreWholeNumbers) {
  const std::string first_rejected = kInputMenu + kChoiceRejected;
  // A refused second answer is followed by the pause, a refused first one is not.
  const std::string second_rejected =
      kKeyboardHead + kOutputChoiceRejected + kPause;
  // A plain >> into an int would read 1 from "1x" or 4 from "4.0" and leave the rest for the next
  // read, so these cases show that the whole word is judged. Leading zeros do not count towards
  // the size, while 7 is the first number past the end of the second menu.
  const Case cases[] = {
      {"plus signs", "+1\n+1 +2 +3 +4\nt\n+4\n", {}, console("t")},
      {"leading zeros", "01\n1 2 3 4\nt\n004\n", {}, console("t")},
      {"25 digits with leading zeros",
       "0000000000000000000000001\n1 2 3 4\nt\n4\n",
       {},
       console("t")},
      {"the last answer without a line end",
       "1\n1 2 3 4\nt\n4",
       {},
       console("t")},
      {"first glued to a word", "1abc\n1 2 3 4\n", {}, first_rejected},
      {"first 1x", "1x\n1 2 3 4\n", {}, first_rejected},
      {"first 1.0", "1.0\n1 2 3 4\n", {}, first_rejected},
      {"first a long word",
       std::string(100000, '1') + "\n",
       {},
       first_rejected},
      {"second glued to a word", "1\n1 2 3 4\nt\n4abc\n", {}, second_rejected},
      {"second 4.0", "1\n1 2 3 4\nt\n4.0\n", {}, second_rejected},
      {"second 6x", "1\n1 2 3 4\nt\n6x\n", {}, second_rejected},
      {"second out of range",
       "1\n1 2 3 4\nt\n99999999999\n",
       {},
       second_rejected},
      {"second negative", "1\n1 2 3 4\nt\n-6\n", {}, second_rejected},
      {"second 0", "1\n1 2 3 4\nt\n0\n", {}, second_rejected},
      {"second 7", "1\n1 2 3 4\nt\n7\n", {}, second_rejected},
      {"second a word", "1\n1 2 3 4\nt\nx\n", {}, second_rejected},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(BadInputTest, NumbersInOddForms) {
  const std::string zero = kInputMenu + kKeyboardZeroCheck;
  const std::string unread = kInputMenu + kKeyboardNumbersUnread;
  // These values agree with 32-bit arithmetic that wraps. The product of two smallest numbers is
  // 2^62, whose low 32 bits are 0, so the sum is (-2147483648 + 0) / -2147483648. Dividing both
  // parts by 2^31 gives -1/-1, with the signs left as they are. The product has 0 on top and the
  // quotient 0 below for the same reason.
  const std::string smallest =
      kKeyboardHead +
      "Сохранённые дроби:\n-2147483648/-2147483648  \n-2147483648  \n1  "
      "t\nСумма: -1/-1\nРазность: -1/-1\nПроизведение: 0/-1\n"
      "Частное: -1/0\n" +
      kPause;
  // The blanks case shows that the rest of the number line is dropped, while the text line keeps
  // its own blanks. For 9/10 and 78/56 the sum is (504 + 780)/560 = 1284/560, reduced by 4 to
  // 321/140; the stored fractions stay unreduced. In the last case 2147483647 + 1 wraps to
  // -2147483648, and a denominator of 1 is not printed.
  const Case cases[] = {
      {"minus zero denominator", "1\n1 -0 3 4\nt\n4\n", {}, zero},
      {"leading and trailing blanks",
       "  1  \n  1   2\t3 4  \n  t  u  \n  4  \n",
       {},
       console("  t  u  ")},
      {"fraction in place of a number", "1\n1/2 3/4\nt\n4\n", {}, unread},
      // Each number is a whole word, the last one too.
      {"last number 4.5", "1\n1 2 3 4.5\nt\n4\n", {}, unread},
      {"last number 4x", "1\n1 2 3 4x\nt\n4\n", {}, unread},
      {"last number 4/5", "1\n1 2 3 4/5\nt\n4\n", {}, unread},
      {"a zero, then a sign", "1\n1 2 3 0-4\nt\n4\n", {}, unread},
      {"25 digits with leading zeros",
       "1\n0000000000000000000000001 2 3 4\nt\n4\n",
       {},
       console("t")},
      {"a sign and 40 leading zeros",
       "1\n+" + std::string(40, '0') + "1 2 3 4\nt\n4\n",
       {},
       console("t")},
      {"a zero of 30 digits",
       "1\n1 " + std::string(30, '0') + " 3 4\nt\n4\n",
       {},
       zero},
      {"25 digits without zeros",
       "1\n1 2 3 1000000000000000000000000\n",
       {},
       unread},
      {"smallest numbers",
       "1\n-2147483648 -2147483648 -2147483648 1\nt\n4\n",
       {},
       smallest},
      // Leading zeros count as one against a number's length, so that the
      // extremes are taken with any count of them and a sign.
      {"smallest numbers with leading zeros",
       "1\n-0002147483648 -02147483648 -000000002147483648 +0001\nt\n4\n",
       {},
       smallest},
      {"every digit",
       "1\n9 10 78 56\nt\n4\n",
       {},
       kKeyboardHead +
           "Сохранённые дроби:\n9/10  \n78/56  \n1  t\nСумма: 321/140\n"
           "Разность: -69/140\nПроизведение: 351/280\nЧастное: 42/65\n" +
           kPause},
      {"largest number with a sign and a leading zero",
       "1\n+02147483647 1 1 1\nt\n4\n",
       {},
       kKeyboardHead +
           "Сохранённые дроби:\n2147483647  \n1  \n1  t\n"
           "Сумма: -2147483648\nРазность: 2147483646\n"
           "Произведение: 2147483647\nЧастное: 2147483647\n" +
           kPause},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(BadInputTest, TextLinesWithAnyBytes) {
  const std::string mebibyte(1 << 20, 'x');
  // FF and FE never occur in UTF-8, C3 lacks its second byte because "(" cannot be one, and 80
  // continues nothing.
  const std::string invalid_utf8 = "\xFF\xFE\xC3(\x80";
  // The fifth member gives the files expected afterwards. lala.dat ends up with a single record,
  // 1/1 and the first character of the text: x from the long line, 0 when a NUL comes first, ? for
  // an invalid byte. The s suffix keeps the characters after a NUL, where a plain literal would
  // end. "\x1A" is split from "b" because b is a hex digit. A carriage return stays inside the
  // text but is dropped before the line end.
  const Case cases[] = {
      {"1 MiB line",
       "1\n1 2 3 4\n" + mebibyte + "\n4\n",
       {},
       console(mebibyte)},
      {"1 MiB line saved",
       "1\n1 2 3 4\n" + mebibyte + "\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'x')}}},
      {"NUL ends the text", "1\n1 2 3 4\nab\0cd\n4\n"s, {}, console("ab")},
      {"NUL first",
       "1\n1 2 3 4\n\0cd\n6\n"s,
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 0)}}},
      {"Ctrl+Z's byte inside",
       "1\n1 2 3 4\na\x1A"
       "b\n4\n",
       {},
       console("a\x1A"
               "b")},
      {"carriage return inside",
       "1\n1 2 3 4\na\rb\r\n4\n",
       {},
       console("a\rb")},
      {"invalid UTF-8",
       "1\n1 2 3 4\n" + invalid_utf8 + "\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '?')}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

}  // namespace
