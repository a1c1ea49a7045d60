#include "ksunduk/screens/screen_log.h"

#include "platform/system/stop_signals.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/terminal.h"

namespace {
constexpr auto kPresentEvery = std::chrono::milliseconds(50);
constexpr int kCtrlC = 3;

// The keyboard as the work of the last screen log made saw it.
LogClock::time_point gLastLook{};
bool gCtrlC = false;

// Ctrl-C, or a stop signal. Read straight from the terminal: a stop
// signal must stop the work, never end the program in the midst of it.
bool StopAsked() {
  if (StopSignal()) return true;
  LogClock::time_point t = LogClock::now();
  if (gCtrlC || t - gLastLook < kPresentEvery) return gCtrlC;
  gLastLook = t;
  while (!gCtrlC && TerminalKeyWaiting()) {
    int key = TerminalNextKey();
    gCtrlC = key == kCtrlC || key < 0;
  }
  return gCtrlC;
}
}  // namespace

CopyLog ScreenCopyLog(LogClock::time_point (*now)()) {
  gLastLook = {};
  gCtrlC = false;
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
          },
          StopAsked};
}
