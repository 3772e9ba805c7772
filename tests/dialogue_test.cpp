// The whole program, end to end: standard input and files in a fresh
// folder, then the exact bytes of standard output and of every file left
// there, and the exit status.

#include <string>

#include "dialogue_cases.h"

namespace {

TEST(DialogueTest, KeyboardInput) {
  const std::string lines = "1\n1 2 3 4\nhello world\n";
  const Case cases[] = {
      {"save",
       lines + "6\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
      {"console",
       lines + "4\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu +
           resultsOfHalfAndThreeQuarters("hello world") + kPause,
       {}},
      {"first numerator may be 0",
       "1\n0 5 1 2\nt\n4\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu +
           "Сохранённые дроби:\n0  \n1/2  \n1  t\nСумма: 1/2\n"
           "Разность: -1/2\nПроизведение: 0\nЧастное: 0\n" +
           kPause,
       {}},
      {"rest of the numbers' line is skipped",
       "1\n1 2 3 4 abc\nxyz\n4\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu +
           resultsOfHalfAndThreeQuarters("xyz") + kPause,
       {}},
      {"stored as entered",
       "1\n2 4 6 8\nt\n4\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu +
           "Сохранённые дроби:\n2/4  \n6/8  \n1  t\nСумма: 5/4\n"
           "Разность: -1/4\nПроизведение: 3/8\nЧастное: 2/3\n" +
           kPause,
       {}},
      {"empty text",
       "1\n1 2 3 4\n\n6\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, '\0')}}},
      {"numbers across lines, CRLF",
       "1\r\n-1\r\n2 3\r\n-4\r\nтекст\r\n4\r\n",
       {},
       kInputMenu + kTextPrompt + kOutputMenu +
           "Сохранённые дроби:\n-1/2  \n3/-4  \n1  текст\nСумма: 5/-4\n"
           "Разность: -1/-4\nПроизведение: -3/-8\nЧастное: 2/3\n" +
           kPause,
       {}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, KeyboardInputRejected) {
  // Nothing is written to any file and there is no wait; files already
  // there stay as they were.
  const Entries old = {{"lala.dat", "old"}, {"output.txt", "old"}};
  const std::string zero = kInputMenu + kKeyboardZeroCheck;
  const std::string unread = kInputMenu + kKeyboardNumbersUnread;
  const Case cases[] = {
      {"first denominator 0", "1\n1 0 3 4\nt\n6\n", old, zero, old},
      {"second numerator 0", "1\n1 2 0 3\nt\n6\n", old, zero, old},
      {"second denominator 0", "1\n1 2 3 0\nt\n6\n", old, zero, old},
      {"not a number", "1\n1 2 x 4\nt\n6\n", old, unread, old},
      {"word first", "1\nabc\nt\n6\n", old, unread, old},
      {"beyond 32 bits", "1\n1 2147483648 3 4\nt\n6\n", old, unread, old},
      {"below 32 bits", "1\n-2147483649 2 3 4\nt\n6\n", old, unread, old},
      {"too few numbers", "1\n1 2 3", old, unread, old},
      {"end of input after the answer", "1\n", old, unread, old},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, FirstAnswerOutsideTheMenu) {
  const std::string rejected = kInputMenu + kChoiceRejected;
  const Case cases[] = {
      {"0", "0\n1 2 3 4\n", {}, rejected, {}},
      {"4", "4\n", {}, rejected, {}},
      {"-1", "-1\n", {}, rejected, {}},
      {"word", "abc\n", {}, rejected, {}},
      {"huge", "99999999999999\n", {}, rejected, {}},
      {"empty input", "", {}, rejected, {}},
  };
  checkAll(std::begin(cases), std::end(cases));
  check({"no standard input at all", "", {}, rejected, {}}, nullptr);
}

TEST(DialogueTest, TextFileInput) {
  const Entries file = {{"input.txt", "1 2 3 4\nsome text\nignored\n"}};
  const Case cases[] = {
      {"console", "2\n4\n", file,
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause,
       file},
      {"save",
       "2\n6\n",
       file,
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", file.at("input.txt")}, {"lala.dat", record(1, 1, 's')}}},
      {"CRLF lines",
       "2\n4\n",
       {{"input.txt", "1 2\r\n3 4 rest\r\nsome text\r\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause,
       {{"input.txt", "1 2\r\n3 4 rest\r\nsome text\r\n"}}},
      {"Notepad's byte-order mark",
       "2\n4\n",
       {{"input.txt",
         "\xEF\xBB\xBF"
         "1 2 3 4\r\nsome text\r\n"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("some text") +
           kPause,
       {{"input.txt",
         "\xEF\xBB\xBF"
         "1 2 3 4\r\nsome text\r\n"}}},
      {"byte-order mark inside the text is text",
       "2\n6\n",
       {{"input.txt", "1 2 3 4\n\xEF\xBB\xBFx\n"}},
       kInputMenu + kOutputMenu + kSavedThrice + kPause,
       {{"input.txt", "1 2 3 4\n\xEF\xBB\xBFx\n"},
        {"lala.dat", record(1, 1, '\xEF')}}},
      {"no text line",
       "2\n4\n",
       {{"input.txt", "1 2 3 4"}},
       kInputMenu + kOutputMenu + resultsOfHalfAndThreeQuarters("") + kPause,
       {{"input.txt", "1 2 3 4"}}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, TextFileInputRejected) {
  const std::string zero = kInputMenu + kFileZeroCheck;
  const std::string unread = kInputMenu + kFileNumbersUnread;
  const std::string missing = kInputMenu + kInputFileMissing;
  const auto with = [](const std::string& text) {
    return Entries{{"input.txt", text}};
  };
  const Case cases[] = {
      {"missing", "2\n6\n", {}, missing, {}},
      {"folder", "2\n6\n", with(kFolder), missing, with(kFolder)},
      {"empty", "2\n6\n", with(""), unread, with("")},
      {"three numbers", "2\n6\n", with("1 2 3\n"), unread, with("1 2 3\n")},
      {"beyond 32 bits", "2\n6\n", with("1 2 3 2147483648\nt\n"), unread,
       with("1 2 3 2147483648\nt\n")},
      {"zero denominator", "2\n6\n", with("1 2 3 0\nt\n"), zero,
       with("1 2 3 0\nt\n")},
      {"zero second numerator", "2\n6\n", with("1 2 0 3\nt\n"), zero,
       with("1 2 0 3\nt\n")},
      {"not a number", "2\n6\n", with("1 2 three 4\nt\n"), unread,
       with("1 2 three 4\nt\n")},
      {"byte-order mark cut short", "2\n6\n",
       with("\xEF\xBB"
            "1 2 3 4\nt\n"),
       unread,
       with("\xEF\xBB"
            "1 2 3 4\nt\n")},
      {"byte-order mark twice", "2\n6\n",
       with("\xEF\xBB\xBF\xEF\xBB\xBF"
            "1 2 3 4\nt\n"),
       unread,
       with("\xEF\xBB\xBF\xEF\xBB\xBF"
            "1 2 3 4\nt\n")},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, RecordInput) {
  const Entries file = {{"output.dat", record(1, 2, 'a')}};
  const Case cases[] = {
      {"console", "3\n4\n", file,
       kInputMenu + kLoadedThrice + kOutputMenu +
           "Сохранённые дроби:\n1/2  a\n1/2  a\n1/2  a\nСумма: 1\n"
           "Разность: 0\nПроизведение: 1/4\nЧастное: 1\n" +
           kPause,
       file},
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

TEST(DialogueTest, RecordInputRejected) {
  const auto with = [](const std::string& bytes) {
    return Entries{{"output.dat", bytes}};
  };
  const std::string eight = record(1, 2, 'a').substr(0, 8);
  const Case cases[] = {
      {"missing", "3\n6\n", {}, kInputMenu + kLoadOpenFailed, {}},
      {"folder", "3\n6\n", with(kFolder), kInputMenu + kLoadOpenFailed,
       with(kFolder)},
      {"empty", "3\n6\n", with(""), kInputMenu + kLoadShort, with("")},
      {"eight bytes", "3\n6\n", with(eight), kInputMenu + kLoadShort,
       with(eight)},
      {"zero second numerator", "3\n6\n", with(record(0, 5, 'z')),
       kInputMenu + kLoadedThrice + kFileZeroCheck, with(record(0, 5, 'z'))},
      {"zero denominator", "3\n6\n", with(record(7, 0, 'z')),
       kInputMenu + kLoadedThrice + kFileZeroCheck, with(record(7, 0, 'z'))},
  };
  checkAll(std::begin(cases), std::end(cases));
}

TEST(DialogueTest, OutputChoices) {
  const std::string lines = "1\n1 2 3 4\nhello\n";
  const std::string head = kInputMenu + kTextPrompt + kOutputMenu;
  const std::string results = resultsOfHalfAndThreeQuarters("hello");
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
      {"text file in the way",
       lines + "5\n",
       {{"output.txt", kFolder}},
       head + kResultsWriteFailed + kPause,
       {{"output.txt", kFolder}}},
      {"records replaced",
       lines + "6\n",
       {{"lala.dat", "old"}},
       head + kSavedThrice + kPause,
       {{"lala.dat", record(1, 1, 'h')}}},
      {"records in the way",
       lines + "6\n",
       {{"lala.dat", kFolder}},
       head + kSaveFailed + kSaveFailed + kSaveFailed + kPause,
       {{"lala.dat", kFolder}}},
      {"other number", lines + "7\n", {}, head + kPause, {}},
      {"not a number", lines + "x\n", {}, head + kPause, {}},
      {"no answer", lines, {}, head + kPause, {}},
  };
  checkAll(std::begin(cases), std::end(cases));
}

}  // namespace
