// Where the lines of a copy's or a restore's log go (the screen, as a
// console shows them, or any other writer: standard output), and who may
// stop the work.
#pragma once
#include <chrono>
#include <functional>
#include <string_view>

struct CopyLog {
  std::function<void(std::string_view cp866Line)> line;
  // Asked as the work goes on; true stops it. None: it is never stopped.
  bool (*stopped)() = nullptr;
};

using LogClock = std::chrono::steady_clock;

// Lines written at the cursor, in the current window and colours. The
// screen is presented with the first line and then at least twenty times a
// second while lines come, so a long copy is seen as it runs. The work
// stops at a stop signal, or when Ctrl-C is typed (the keyboard is read
// as often; other keys typed meanwhile are dropped).
CopyLog ScreenCopyLog(LogClock::time_point (*now)() = LogClock::now);
