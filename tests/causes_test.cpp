// The words for why a file failed: this layer's own Russian ones wherever
// it has them, on both systems alike, and otherwise the system's, in
// UTF-8 and never the C runtime's English.

#include "files/causes.h"

#include <gtest/gtest.h>

#include <cerrno>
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
      {"in use", Cause::kInUse, kInUse},
      {"no reader", Cause::kNoReader, kNoReader},
  };
  checkAll(std::begin(cases), std::end(cases));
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
