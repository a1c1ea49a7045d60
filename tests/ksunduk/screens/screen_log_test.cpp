#include "ksunduk/screens/screen_log.h"

#include <gtest/gtest.h>

#include "tests/support/keyscript.h"

namespace {
LogClock::time_point gNow;
LogClock::duration gStep;
LogClock::time_point FakeClock() { return gNow += gStep; }
}  // namespace

TEST(CopyLog, TheScreenIsPresentedOnAClockNotForEveryLine) {
  struct Case {
    int millisecondsPerLine, lines, presents;
  };
  const Case cases[] = {
      {0, 5000, 1},     // however fast the lines come, the first one is seen
      {10, 1000, 200},  // ten seconds of lines: twenty times a second
      {100, 30, 30},    // slow lines: each one as it comes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.millisecondsPerLine);
    ScriptReset();
    gStep = std::chrono::milliseconds(c.millisecondsPerLine);
    CopyLog log = ScreenCopyLog(FakeClock);
    for (int i = 0; i < c.lines; ++i) log.line("a line");
    EXPECT_EQ(PresentCount(), c.presents);
  }
  EXPECT_EQ(RowUtf8(24).substr(0, 6), "a line") << "written at the cursor, scrolling";
}
