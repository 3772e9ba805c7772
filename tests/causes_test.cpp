// The words for why a file failed: this layer's own Russian ones wherever
// it has them, on both systems alike, and otherwise the system's, in
// UTF-8 and never the C runtime's English.

#include "files/causes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <string>
#include <system_error>

#include "files/system.h"
#include "tests/support/program_texts.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace fractions::testing;

namespace {

using fractions::files::Cause;
using fractions::files::reasonText;
using fractions::files::systemError;

struct Case {
  const char* name;
  std::error_code cause;
  std::string words;
};

void checkAll(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    EXPECT_EQ(reasonText(c->cause), c->words);
  }
}

TEST(CausesTest, OwnWordsOnBothSystems) {
  const Case cases[] = {
      {"EACCES", systemError(EACCES), kNoPermission},
      {"EINVAL", systemError(EINVAL), "недопустимый аргумент"},
      {"EPIPE", systemError(EPIPE), kBrokenPipe},
      {"not a regular file", Cause::kNotRegularFile, kNotRegularFile},
      {"write-protected", Cause::kWriteProtected, kWriteProtected},
      {"in use", Cause::kInUse, kInUse},
      {"no reader", Cause::kNoReader, kNoReader},
      // A cause of neither the layer nor the system: its own words.
      {"another category", std::io_errc::stream,
       std::make_error_code(std::io_errc::stream).message()},
  };
  checkAll(std::begin(cases), std::end(cases));
}

// The category's own words are English, for a caller that logs a cause
// with std::error_code::message(); a value it does not know has no
// Russian words either.
TEST(CausesTest, CategoryWords) {
  EXPECT_STREQ(fractions::files::causeCategory().name(), "fractions::files");
  const struct {
    Cause cause;
    const char* message;
  } rows[] = {{Cause::kNotRegularFile, "not a regular file"},
              {Cause::kWriteProtected, "write-protected"},
              {Cause::kInUse, "in use by another program"},
              {Cause::kNoReader, "no reader"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(std::error_code(row.cause).message(), row.message);
  }
  const std::error_code unknown(99, fractions::files::causeCategory());
  EXPECT_EQ(unknown.message(), "unknown cause");
  EXPECT_EQ(reasonText(unknown), "unknown cause");
}

#ifdef _WIN32
// The suite runs this under wine in the Russian locale, whose messages
// it knows.
TEST(CausesTest, WindowsErrors) {
  using fractions::files::system::windowsError;
  const Case cases[] = {
      {"access denied", windowsError(ERROR_ACCESS_DENIED), kNoPermission},
      {"sharing violation", windowsError(ERROR_SHARING_VIOLATION), kInUse},
      {"lock violation", windowsError(ERROR_LOCK_VIOLATION), kInUse},
      {"disk full", windowsError(ERROR_DISK_FULL), kNoSpace},
      {"a reader gone, as Windows says", windowsError(ERROR_NO_DATA),
       kBrokenPipe},
      {"a reader gone, as wine says", windowsError(ERROR_PIPE_NOT_CONNECTED),
       kBrokenPipe},
      {"a pipe closed halfway", windowsError(ERROR_BROKEN_PIPE), kBrokenPipe},
      {"no words of ours: the system's, without its full stop",
       windowsError(ERROR_NOT_READY), "Устройство не готово"},
      {"no words anywhere", windowsError(0x20000001),
       "ошибка с кодом 536870913"},
      {"an errno value with no words of ours", systemError(EDOM),
       "ошибка с кодом " + std::to_string(EDOM)},
  };
  checkAll(std::begin(cases), std::end(cases));
}
#endif

}  // namespace
