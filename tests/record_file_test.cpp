// save and load: exact bytes, and files that are missing, short or in the
// way.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "fraction/fraction.h"
#include "tests/support/fraction_testing.h"
#include "tests/support/program_texts.h"
#include "tests/support/scratch_folder.h"

using namespace fractions::testing;

namespace {

using std::string_literals::operator""s;

std::string bytesOf(const Fraction::Record& record) {
  return std::string(reinterpret_cast<const char*>(record.data()),
                     record.size());
}

// The descriptors the test has open (on Linux; 0 on Windows), so that a
// call can be seen to keep none.
std::size_t openDescriptors() {
  std::size_t count = 0;
  // Not on Windows: under wine the path is the Linux process's own folder,
  // which counts wine's descriptors too.
#ifndef _WIN32
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error);
       !error && entry != std::filesystem::directory_iterator();
       entry.increment(error)) {
    ++count;
  }
#endif
  return count;
}

// Each test works in a folder of its own, where save and load find their
// files.
class RecordFileTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  ScratchFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(RecordFileTest, SaveWritesNineLittleEndianBytes) {
  struct Case {
    std::int32_t numerator, denominator;
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {3, 4, "xyz", "\x03\0\0\0\x04\0\0\0x"s},
      {-1, 2, "", "\xFF\xFF\xFF\xFF\x02\0\0\0\0"s},
      {10, 13, "\r", "\x0A\0\0\0\x0D\0\0\0\r"s},
      {-2147483647 - 1, 0, "я", "\0\0\0\x80\0\0\0\0\xFF"s},
      {0x12345678, -0x12345678, "a",
       "\x78\x56\x34\x12\x88\xA9\xCB\xED"
       "a"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream messages;
    EXPECT_TRUE(
        makeFraction(c.numerator, c.denominator, c.text).save(messages));
    EXPECT_EQ(messages.str(), kSaved);
    EXPECT_EQ(folder_.read("lala.dat"), c.bytes);
    EXPECT_EQ(folder_.names(), std::set<std::string>{"lala.dat"});
  }
}

// The ninth byte is the text's first character in Windows-1251, both ways.
TEST_F(RecordFileTest, FirstCharacterInWindows1251) {
  struct Case {
    const char* name;
    const char* text;  // saved
    char byte;
    const char* loaded;  // the byte loaded into "xyz"
  };
  const Case cases[] = {
      {"ASCII", "Ayz", 'A', "Ayz"},
      {"Cyrillic capital", "Привет", '\xCF', "Пyz"},
      {"Cyrillic small", "я", '\xFF', "яyz"},
      {"Ё", "Ёж", '\xA8', "Ёyz"},
      {"ё", "ёж", '\xB8', "ёyz"},
      {"euro sign", "€5", '\x88', "€yz"},
      {"no-break space", "\xC2\xA0", '\xA0', "\xC2\xA0yz"},
      {"an emoji Windows-1251 lacks", "😀", '?', "?yz"},
      {"a byte-order mark", "\xEF\xBB\xBFx", '?', "?yz"},
      {"no UTF-8", "\xFFx", '?', "?yz"},
      {"a sequence cut short", "\xD0", '?', "?yz"},
      {"an overlong sequence", "\xC1\xBFx", '?', "?yz"},
      {"a surrogate", "\xED\xA0\x80x", '?', "?yz"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80x", '?', "?yz"},
      {"Ђ, the table's first", "Ђ", '\x80', "Ђyz"},
      {"А, the first capital", "А", '\xC0', "Аyz"},
      {"ѐ, just after я", "ѐ", '?', "?yz"},
      {"U+0080", "\xC2\x80", '?', "?yz"},
      {"a lead byte before ASCII", "\xD0x", '?', "?yz"},
      // 98, which loads as U+FFFD, is no byte to save it as.
      {"U+FFFD itself", "\xEF\xBF\xBDx", '?', "?yz"},
      {"empty", "", '\0', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream messages;
    ASSERT_TRUE(makeFraction(3, 4, c.text).save(messages));
    EXPECT_EQ(folder_.read("lala.dat"), record(3, 4, c.byte));
    folder_.write("output.dat", record(3, 4, c.byte));
    Fraction loaded = makeFraction(1, 1, "xyz");
    ASSERT_TRUE(loaded.load(messages));
    EXPECT_STREQ(loaded.getText(), c.loaded);
    EXPECT_EQ(loaded.textLength(), static_cast<int>(std::strlen(c.loaded)));
    // The same bytes as a value, and back with the character alone.
    const Fraction::Record bytes = makeFraction(3, 4, c.text).toRecord();
    EXPECT_EQ(bytesOf(bytes), record(3, 4, c.byte));
    const Fraction alone = Fraction::fromRecord(bytes);
    EXPECT_EQ(partsOf(alone), (Parts{3, 4}));
    EXPECT_EQ(alone.getText() + std::string(c.byte != '\0' ? "yz" : ""),
              c.loaded);
  }
}

// A record as a value takes any parts as they are, and its byte as the
// whole text.
TEST_F(RecordFileTest, RecordsAsValues) {
  struct Case {
    std::string bytes;
    Parts parts;
    const char* text;
  };
  const Case cases[] = {
      {record(5, -7, 'A'), {5, -7}, "A"},
      {record(kMin, kMax, '\xCF'), {kMin, kMax}, "П"},
      {record(3, 0, '\0'), {3, 0}, ""},
      {record(0, 0, '\x98'), {0, 0}, "\xEF\xBF\xBD"},
      {record(6, 4, '\x88'), {6, 4}, "€"},
      // The first byte that is a character, a control one.
      {record(1, 2, '\x01'), {1, 2}, "\x01"},
  };
  const CapturedStandardOutput output;
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.parts));
    Fraction::Record bytes;
    std::memcpy(bytes.data(), c.bytes.data(), bytes.size());
    const Fraction fraction = Fraction::fromRecord(bytes);
    EXPECT_EQ(partsOf(fraction), c.parts);
    EXPECT_STREQ(fraction.getText(), c.text);
    // A byte of 0 is no character: the text holds no NUL.
    EXPECT_EQ(fraction.textLength(), static_cast<int>(std::strlen(c.text)));
    // U+FFFD has no byte of its own, and goes back as '?'.
    EXPECT_EQ(bytesOf(fraction.toRecord()),
              c.bytes[8] == '\x98' ? record(0, 0, '?') : c.bytes);
  }
  EXPECT_EQ(output.text(), "");
}

// Loaded, a byte takes the place of the text's first character, whatever
// its length; 98, which Windows-1251 leaves unassigned, becomes U+FFFD.
TEST_F(RecordFileTest, LoadedByteReplacesTheFirstCharacter) {
  struct Case {
    const char* before;
    char byte;
    const char* after;
  };
  const Case cases[] = {
      {"привет", 'A', "Aривет"},
      {"привет", '\xC0', "Аривет"},
      {"", '\xCF', "П"},
      {"😀!", 'x', "x!"},
      {"xyz", '\x98', "\xEF\xBF\xBDyz"},
      {"\xFFyz", '\xE0', "аyz"},
      // The first character's length, at each edge of UTF-8's ranges.
      {"\xC2\x80yz", 'A', "Ayz"},
      {"\xDF\xBFyz", 'A', "Ayz"},
      {"\xE0\xA0\x80yz", 'A', "Ayz"},
      {"\xED\x9F\xBFyz", 'A', "Ayz"},
      {"\xEE\x80\x80yz", 'A', "Ayz"},
      {"\xEF\xBF\xBDyz", 'A', "Ayz"},
      {"\xF0\x90\x80\x80yz", 'A', "Ayz"},
      {"\xF4\x8F\xBF\xBFyz", 'A', "Ayz"},
      // Not UTF-8 at the start: one byte is replaced.
      {"\xC1\xBFyz", 'A', "A\xBFyz"},
      {"\xE0\x9F\xBFyz", 'A', "A\x9F\xBFyz"},
      {"\xED\xA0\x80yz", 'A', "A\xA0\x80yz"},
      {"\xED\xBF\xBFyz", 'A', "A\xBF\xBFyz"},
      {"\xF0\x8F\xBF\xBFyz", 'A', "A\x8F\xBF\xBFyz"},
      {"\xF4\x90\x80\x80yz", 'A', "A\x90\x80\x80yz"},
      {"\xF5\x80\x80\x80yz", 'A', "A\x80\x80\x80yz"},
      {"\xD0xyz", 'A', "Axyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    folder_.write("output.dat", record(3, 4, c.byte));
    Fraction loaded = makeFraction(1, 1, c.before);
    std::ostringstream messages;
    ASSERT_TRUE(loaded.load(messages));
    EXPECT_STREQ(loaded.getText(), c.after);
  }
}

TEST_F(RecordFileTest, EachSaveReplacesTheWholeFile) {
  std::ostringstream messages;
  makeFraction(1, 2, "a").save(messages);
  makeFraction(3, 4, "b").save(messages);
  makeFraction(5, 6, "c").save(messages);
  EXPECT_EQ(messages.str(), kSavedThrice);
  EXPECT_EQ(folder_.read("lala.dat"), "\x05\0\0\0\x06\0\0\0c"s);
}

TEST_F(RecordFileTest, SaveIntoAFolderFailsAndLeavesNoTemporaryFile) {
  std::filesystem::create_directory("lala.dat");
  folder_.write("lala.dat/inside", "kept");
  std::ostringstream messages;
  EXPECT_FALSE(makeFraction(1, 2).save(messages));
  EXPECT_EQ(messages.str(), saveFailed(kIsAFolder, false));
  EXPECT_EQ(folder_.names(), std::set<std::string>{"lala.dat"});
  EXPECT_EQ(folder_.read("lala.dat/inside"), "kept");
}

TEST_F(RecordFileTest, SaveGoesAroundFilesPlantedAtTemporaryNames) {
  // Whatever sits at a temporary name, a file or a link to a victim, is
  // never written, nor written through. Every name whose digits come from
  // the first four bits alone is taken too: all sixty-four go into a name.
  folder_.write("victim", "untouched");
  const std::string planted = "lala.dat.0123456789abcdef.tmp";
  const std::string link = "lala.dat.fedcba9876543210.tmp";
  folder_.write(planted, "planted");
#ifndef _WIN32
  std::filesystem::create_symlink("victim", link);
#else
  folder_.write(link, "planted");
#endif
  std::set<std::string> names = {"victim", "lala.dat", planted, link};
  for (const char digit : std::string_view("0123456789abcdef")) {
    const std::string few_bits =
        "lala.dat." + std::string(1, digit) + std::string(15, '0') + ".tmp";
    folder_.write(few_bits, "planted");
    names.insert(few_bits);
  }
  for (int save = 0; save < 3; ++save) {
    std::ostringstream messages;
    EXPECT_TRUE(makeFraction(1, 2).save(messages));
    EXPECT_EQ(messages.str(), kSaved);
  }
  EXPECT_EQ(folder_.read("victim"), "untouched");
  EXPECT_EQ(folder_.read(planted), "planted");
  EXPECT_EQ(folder_.read("lala.dat"), "\x01\0\0\0\x02\0\0\0\0"s);
  EXPECT_EQ(folder_.names(), names);
}

#ifndef _WIN32
// With standard input closed, the files opened take descriptor 0, which is
// a descriptor like any other: both calls work and keep none of them.
TEST_F(RecordFileTest, SaveAndLoadWithStandardInputClosed) {
  folder_.write("output.dat", record(5, -7, 'A'));
  const int standard_input = dup(STDIN_FILENO);
  ASSERT_GE(standard_input, 0);
  close(STDIN_FILENO);
  const std::size_t before = openDescriptors();
  std::ostringstream messages;
  const bool saved = makeFraction(1, 2, "x").save(messages);
  Fraction loaded;
  const bool was_loaded = loaded.load(messages);
  const std::size_t after = openDescriptors();
  dup2(standard_input, STDIN_FILENO);
  close(standard_input);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(was_loaded);
  EXPECT_EQ(messages.str(), std::string(kSaved) + kLoaded);
  EXPECT_EQ(after, before);
  EXPECT_EQ(folder_.read("lala.dat"), record(1, 2, 'x'));
  EXPECT_EQ(partsOf(loaded), (Parts{5, -7}));
  EXPECT_EQ(folder_.names(), (std::set<std::string>{"lala.dat", "output.dat"}));
}
#endif

TEST_F(RecordFileTest, LoadTakesTheFirstRecord) {
  struct Case {
    const char* text_before;
    std::string file;
    std::int32_t numerator, denominator;
    const char* text_after;
  };
  const std::string hundred =
      "\x05\0\0\0\xF9\xFF\xFF\xFF"
      "B"s +
      std::string(91, '\x7F');
  const Case cases[] = {
      {"xyz",
       "\x05\0\0\0\xF9\xFF\xFF\xFF"
       "A"s,
       5, -7, "Ayz"},
      {"xyz", "\x05\0\0\0\xF9\xFF\xFF\xFF\0"s, 5, -7, ""},
      {"",
       "\x05\0\0\0\xF9\xFF\xFF\xFF"
       "A"s,
       5, -7, "A"},
      {"", "\0\0\0\x80\0\0\0\0\0"s, -2147483647 - 1, 0, ""},
      {"xyz", hundred, 5, -7, "Byz"},
      // Bytes a text mode would change: CR LF made LF, and Ctrl+Z's 1A
      // taken for the end of the file.
      {"xyz", "\x0D\x0A\x1A\0\x1A\x0D\x0A\0\r"s, 0x1A0A0D, 0x0A0D1A, "\ryz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text_after);
    folder_.write("output.dat", c.file);
    Fraction fraction = makeFraction(1, 1, c.text_before);
    std::ostringstream messages;
    EXPECT_TRUE(fraction.load(messages));
    EXPECT_EQ(messages.str(), kLoaded);
    EXPECT_EQ(fraction.getNumerator(), c.numerator);
    EXPECT_EQ(fraction.getDenominator(), c.denominator);
    EXPECT_STREQ(fraction.getText(), c.text_after);
  }
}

// A loaded fraction is as good an operand as any: its lowest terms come
// with the parts it loads.
TEST_F(RecordFileTest, LoadedPartsReduceAndAdd) {
  folder_.write("output.dat", record(6, -4, 'w'));
  Fraction loaded(7, 9);
  std::ostringstream messages;
  ASSERT_TRUE(loaded.load(messages));
  EXPECT_EQ(partsOf(loaded + Fraction(1, 2)), (Parts{1, -1}));
  loaded.reduce();
  EXPECT_EQ(partsOf(loaded), (Parts{3, -2}));
}

// `text` with the fixed file name in it replaced by `name`.
std::string naming(std::string text, const std::string& name) {
  const std::size_t at = text.find("output.dat");
  if (at != std::string::npos) text.replace(at, 10, name);
  return text;
}

std::string utf8NameOf(const std::filesystem::path& file) {
  const std::u8string name = file.u8string();
  return std::string(name.begin(), name.end());
}

// At any path: in another folder, under a name with Cyrillic letters,
// which Windows takes whatever its code page; the record at an index and
// past the end; a folder that is not there. The messages name the file.
TEST_F(RecordFileTest, RecordsAtAnyPath) {
  const std::filesystem::path folder = folder_.path() / u8"записи";
  std::filesystem::create_directory(folder);
  const std::filesystem::path file = folder / u8"дроби.dat";
  const std::string name = utf8NameOf(file);

  std::ostringstream messages;
  ASSERT_TRUE(makeFraction(3, 4, "Привет").save(file, messages));
  EXPECT_EQ(messages.str(), kSaved);
  // Closed after reading: Windows replaces no file another handle holds.
  std::ifstream written(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(written)),
                          std::istreambuf_iterator<char>());
  written.close();
  EXPECT_EQ(bytes, record(3, 4, '\xCF'));
  EXPECT_EQ(folder_.names(), (std::set<std::string>{utf8NameOf(u8"записи")}));

  {
    std::ofstream three(file, std::ios::binary | std::ios::trunc);
    three << record(1, 2, 'a') << record(3, 4, 'b') << record(5, -7, '\xE0');
  }
  struct Case {
    std::size_t index;
    bool loads;
    Parts parts;
    const char* text;
    std::string messages;
  };
  const Case cases[] = {
      {0, true, {1, 2}, "ayz", kLoaded},
      {2, true, {5, -7}, "аyz", kLoaded},
      {3, false, {9, 9}, "xyz", naming(kLoadShort, name)},
      {static_cast<std::size_t>(-1),
       false,
       {9, 9},
       "xyz",
       naming(kLoadShort, name)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Fraction loaded = makeFraction(9, 9, "xyz");
    std::ostringstream told;
    EXPECT_EQ(loaded.load(file, c.index, told), c.loads);
    EXPECT_EQ(told.str(), c.messages);
    EXPECT_EQ(partsOf(loaded), c.parts);
    EXPECT_STREQ(loaded.getText(), c.text);
  }

  const std::filesystem::path nowhere = folder_.path() / "missing" / "x.dat";
  std::ostringstream failed;
  EXPECT_FALSE(makeFraction(1, 2, "x").save(nowhere, failed));
  EXPECT_EQ(failed.str(),
            notReplaced(utf8NameOf(nowhere), kNoSuchFileOrFolder, false));
  Fraction untouched = makeFraction(1, 2, "x");
  std::ostringstream not_loaded;
  EXPECT_FALSE(untouched.load(nowhere, 0, not_loaded));
  EXPECT_EQ(not_loaded.str(),
            naming(loadNotOpened(kNoSuchFileOrFolder), utf8NameOf(nowhere)));
  EXPECT_EQ(partsOf(untouched), (Parts{1, 2}));

#ifndef _WIN32
  // A path longer than the room a temporary's name has on the stack.
  // Windows takes none past MAX_PATH, and says the name is too long.
  const std::filesystem::path deep = folder_.path() / std::string(200, 'd');
  std::filesystem::create_directory(deep);
  const std::filesystem::path distant = deep / (std::string(60, 'f') + ".dat");
  std::ostringstream distant_told;
  EXPECT_TRUE(makeFraction(5, 6, "z").save(distant, distant_told));
  EXPECT_EQ(distant_told.str(), kSaved);
  Fraction from_distant;
  EXPECT_TRUE(from_distant.load(distant, 0, distant_told));
  EXPECT_EQ(partsOf(from_distant), (Parts{5, 6}));
  EXPECT_EQ(std::filesystem::directory_iterator(deep)->path(), distant);
#endif

  // Without a stream of their own, both tell std::cout.
  {
    const CapturedStandardOutput told;
    EXPECT_TRUE(makeFraction(7, 8, "q").save(file));
    Fraction loaded = makeFraction(9, 9, "xyz");
    // The first record unless another is asked for.
    EXPECT_TRUE(loaded.load(file));
    EXPECT_EQ(partsOf(loaded), (Parts{7, 8}));
    EXPECT_FALSE(loaded.load(file, 1));
    EXPECT_EQ(told.text(), kSaved + kLoaded + naming(kLoadShort, name));
  }

#ifndef _WIN32
  // A file in the root folder, whose folder to flush is "/" itself, not
  // the working one: saved by a child shut in a root of its own, as only
  // root may.
  if (geteuid() == 0) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream told;
      const bool saved =
          chroot(folder_.path().c_str()) == 0 &&
          chdir(("/" + folder.filename().string()).c_str()) == 0 &&
          makeFraction(1, 3, "r").save("/root.dat", told);
      _exit(saved && told.str() == kSaved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(folder_.read("root.dat"), record(1, 3, 'r'));
  }
#endif
}

TEST_F(RecordFileTest, RepeatedLoadsAllGetTheFirstRecord) {
  folder_.write("output.dat", "\x01\0\0\0\x02\0\0\0a\x03\0\0\0\x04\0\0\0b"s);
  Fraction first, second;
  std::ostringstream messages;
  EXPECT_TRUE(first.load(messages));
  EXPECT_TRUE(second.load(messages));
  for (const Fraction* loaded : {&first, &second}) {
    EXPECT_EQ(partsOf(*loaded), (Parts{1, 2}));
    EXPECT_STREQ(loaded->getText(), "a");
  }
}

TEST_F(RecordFileTest, LoadOfAMissingShortOrUnreadableFileChangesNothing) {
  enum class At { kNothing, kFile, kFolder };
  struct Case {
    const char* name;
    At at;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"missing", At::kNothing, "", loadNotOpened(kNoSuchFileOrFolder)},
      {"empty", At::kFile, ""s, kLoadShort},
      {"six bytes", At::kFile, "\x05\0\0\0\xF9\xFF"s, kLoadShort},
      {"eight bytes", At::kFile, "\x05\0\0\0\xF9\xFF\xFF\xFF"s, kLoadShort},
      {"folder", At::kFolder, "", loadNotOpened(kIsAFolder)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("output.dat");
    if (c.at == At::kFolder) {
      std::filesystem::create_directory("output.dat");
    } else if (c.at == At::kFile) {
      folder_.write("output.dat", c.file);
    }
    Fraction fraction = makeFraction(8, 9, "old");
    std::ostringstream messages;
    const std::size_t descriptors = openDescriptors();
    EXPECT_FALSE(fraction.load(messages));
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(messages.str(), c.message);
    EXPECT_EQ(partsOf(fraction), (Parts{8, 9}));
    EXPECT_STREQ(fraction.getText(), "old");
  }
}

#ifdef _WIN32
// A file another program holds open, sharing it with nobody or letting
// others read and write but not delete it, as editors and spreadsheets
// do: neither loaded nor replaced, and told so, not as a lack of rights.
TEST_F(RecordFileTest, FilesAnotherProgramHoldsOpen) {
  struct Case {
    const char* held;
    DWORD shared;
    bool (*attempt)(std::ostream& messages);
    std::string message;
  };
  const Case cases[] = {
      {"output.dat", 0,
       [](std::ostream& messages) { return Fraction().load(messages); },
       loadNotOpened(kInUse)},
      {"lala.dat", 0,
       [](std::ostream& messages) { return makeFraction(3, 4).save(messages); },
       saveFailed(kInUse)},
      {"lala.dat", FILE_SHARE_READ | FILE_SHARE_WRITE,
       [](std::ostream& messages) { return makeFraction(3, 4).save(messages); },
       saveFailed(kInUse)},
  };
  const std::string record = "\x01\0\0\0\x02\0\0\0x"s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    folder_.write(c.held, record);
    const HANDLE held = CreateFileA(c.held, GENERIC_READ, c.shared, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::ostringstream messages;
    EXPECT_FALSE(c.attempt(messages));
    CloseHandle(held);
    EXPECT_EQ(messages.str(), c.message);
    EXPECT_EQ(folder_.read(c.held), record);
    EXPECT_EQ(folder_.names(), std::set<std::string>{c.held});
    std::filesystem::remove(c.held);
  }
}
#endif

TEST_F(RecordFileTest, MessagesGoToStandardOutputByDefault) {
  const CapturedStandardOutput out;
  makeFraction(1, 2).save();
  Fraction fraction;
  fraction.load();
  EXPECT_EQ(out.text(), kSaved + loadNotOpened(kNoSuchFileOrFolder));
}

}  // namespace
