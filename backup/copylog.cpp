/*
 * Writes log lines to the screen at once but presents the terminal for the first line and then at
 * most every 50 ms.
 */
#include "backup/copylog.h"

#include "platform/screen.h"
#include "platform/terminal.h"

namespace {
constexpr auto kPresentEvery = std::chrono::milliseconds(50);
}

CopyLog ScreenCopyLog(LogClock::time_point (*now)()) {
  bool presented = false;
  LogClock::time_point last{};
  return {[=](std::string_view line) mutable {
    ScreenWrite(line);
    ScreenWrite("\r\n");
    LogClock::time_point t = now();
    if (presented && t - last < kPresentEvery) return;
    TerminalPresent();
    presented = true;
    last = t;
  }};
}
