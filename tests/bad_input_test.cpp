// Input a user should not give, or files that are not what they should be:
// the program ends with status 0, writes the text it documents and leaves
// files alone where it says it does.

#include <string>

#include "dialogue_cases.h"

namespace {

using std::string_literals::operator""s;

const std::string kKeyboardHead = kInputMenu + kTextPrompt + kOutputMenu;

// The console results for 1/2, 3/4 and the text as stored.
std::string console(const std::string& text) {
  return kKeyboardHead + resultsOfHalfAndThreeQuarters(text) + kPause;
}

TEST(BadInputTest, EndOfInputAfterEachAnswer) {
  const Entries file = {{"input.txt", "1 2 3 4\nt\n"}};
  const Entries records = {{"output.dat", record(1, 2, 'a')}};
  const Case cases[] = {
      {"after 1", "1\n", {}, kInputMenu + kKeyboardNumbersUnread, {}},
      {"after the numbers", "1\n1 2 3 4\n", {}, kKeyboardHead + kPause, {}},
      {"after the numbers, no line end",
       "1\n1 2 3 4",
       {},
       kKeyboardHead + kPause,
       {}},
      {"after the text", "1\n1 2 3 4\nt\n", {}, kKeyboardHead + kPause, {}},
      {"after 2", "2\n", file, kInputMenu + kOutputMenu + kPause, file},
      {"after 3", "3\n", records,
       kInputMenu + kLoadedThrice + kOutputMenu + kPause, records},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(BadInputTest, AnswersAndNumbersInOddForms) {
  const std::string zero = kInputMenu + kKeyboardZeroCheck;
  const std::string unread = kInputMenu + kKeyboardNumbersUnread;
  const Case cases[] = {
      {"plus signs", "+1\n+1 +2 +3 +4\nt\n+4\n", {}, console("t"), {}},
      {"minus zero denominator", "1\n1 -0 3 4\nt\n4\n", {}, zero, {}},
      {"leading and trailing blanks",
       "  1  \n  1   2\t3 4  \n  t  u  \n  4  \n",
       {},
       console("  t  u  "),
       {}},
      {"menu answer glued to a word", "1abc\n1 2 3 4\n", {}, unread, {}},
      {"second answer glued to a word",
       "1\n1 2 3 4\nt\n4abc\n",
       {},
       console("t"),
       {}},
      {"second answer out of range",
       "1\n1 2 3 4\nt\n99999999999\n",
       {},
       kKeyboardHead + kPause,
       {}},
      {"second answer negative",
       "1\n1 2 3 4\nt\n-6\n",
       {},
       kKeyboardHead + kPause,
       {}},
      {"second answer 0", "1\n1 2 3 4\nt\n0\n", {}, kKeyboardHead + kPause, {}},
      {"fraction in place of a number", "1\n1/2 3/4\nt\n4\n", {}, unread, {}},
      {"smallest numbers",
       "1\n-2147483648 -2147483648 -2147483648 1\nt\n4\n",
       {},
       kKeyboardHead +
           "Сохранённые дроби:\n-2147483648/-2147483648  \n-2147483648  \n1  "
           "t\nСумма: -1/-1\nРазность: -1/-1\nПроизведение: 0/-1\n"
           "Частное: -1/0\n" +
           kPause,
       {}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(BadInputTest, TextLinesWithAnyBytes) {
  const std::string mebibyte(1 << 20, 'x');
  const std::string invalid_utf8 = "\xFF\xFE\xC3(\x80";
  const Case cases[] = {
      {"1 MiB line",
       "1\n1 2 3 4\n" + mebibyte + "\n4\n",
       {},
       console(mebibyte),
       {}},
      {"1 MiB line saved",
       "1\n1 2 3 4\n" + mebibyte + "\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'x')}}},
      {"NUL ends the text", "1\n1 2 3 4\nab\0cd\n4\n"s, {}, console("ab"), {}},
      {"NUL first",
       "1\n1 2 3 4\n\0cd\n6\n"s,
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 0)}}},
      {"carriage return inside",
       "1\n1 2 3 4\na\rb\r\n4\n",
       {},
       console("a\rb"),
       {}},
      {"invalid UTF-8",
       "1\n1 2 3 4\n" + invalid_utf8 + "\n6\n",
       {},
       kKeyboardHead + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '\xFF')}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(BadInputTest, RecordFilesOfAnySize) {
  const auto with = [](const std::string& bytes) {
    return Entries{{"output.dat", bytes}};
  };
  const std::string nine = record(3, 4, 'q');
  const std::string hundred = nine + std::string(91, '\xEE');
  const Case cases[] = {
      {"0 bytes", "3\n6\n", with(""), kInputMenu + kLoadShort, with("")},
      {"8 bytes", "3\n6\n", with(nine.substr(0, 8)), kInputMenu + kLoadShort,
       with(nine.substr(0, 8))},
      {"9 bytes",
       "3\n6\n",
       with(nine),
       kInputMenu + kLoadedThrice + kOutputMenu + kSavedThrice + kPause,
       {{"output.dat", nine}, {"lala.dat", nine}}},
      {"100 bytes",
       "3\n6\n",
       with(hundred),
       kInputMenu + kLoadedThrice + kOutputMenu + kSavedThrice + kPause,
       {{"output.dat", hundred}, {"lala.dat", nine}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

}  // namespace
