/*
 * Checks how Log::Error shortens a text longer than Log::maxLineBytes, reading the result back
 * through a LogCapture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"

namespace {

constexpr std::size_t kMax = Log::maxLineBytes;

TEST(LogLine, LongLinesAreCutWithTheCountOfWhatWasLeftOut) {
  const std::string euro = "\xe2\x82\xac";  // three bytes
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // The limit and the reported rest are counted in bytes. With kMax - 1 letters before the euro
  // sign, the limit falls after its first byte; the cut moves back to kMax - 1, leaving 3 + 1 = 4
  // bytes out.
  const Case cases[] = {
      {"at the limit", std::string(kMax, 'a'), std::string(kMax, 'a')},
      {"one past it", std::string(kMax + 1, 'a'), std::string(kMax, 'a') + "... (1 more bytes)"},
      {"far past it", std::string(kMax, 'a') + std::string(100000, 'b'),
       std::string(kMax, 'a') + "... (100000 more bytes)"},
      // The cut moves back to the start of a character rather than split it.
      {"inside a character", std::string(kMax - 1, 'a') + euro + "z",
       std::string(kMax - 1, 'a') + "... (4 more bytes)"},
      {"after a character", std::string(kMax - 3, 'a') + euro + "z",
       std::string(kMax - 3, 'a') + euro + "... (1 more bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Log::Error(c.text);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], c.expected);
  }
}

}  // namespace
