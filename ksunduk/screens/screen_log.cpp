#include "ksunduk/screens/screen_log.h"

#include <memory>

#include "platform/system/stop_signals.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/terminal.h"

namespace {
constexpr auto kPresentEvery = std::chrono::milliseconds(50);
constexpr int kCtrlC = 3;

// The keyboard as the work of one screen log saw it, shared by every
// copy of its stop check.
struct KeyboardLook {
  LogClock::time_point last{};
  bool ctrlC = false;
};

// Ctrl-C, or a stop signal. Read straight from the terminal: a stop
// signal must stop the work, never end the program in the midst of it.
bool StopAsked(KeyboardLook& look) {
  if (StopSignal()) return true;
  LogClock::time_point t = LogClock::now();
  if (look.ctrlC || t - look.last < kPresentEvery) return look.ctrlC;
  look.last = t;
  while (!look.ctrlC && TerminalKeyWaiting()) {
    int key = TerminalNextKey();
    look.ctrlC = key == kCtrlC || key < 0;
  }
  return look.ctrlC;
}
}  // namespace

CopyLog ScreenCopyLog(LogClock::time_point (*now)()) {
  auto look = std::make_shared<KeyboardLook>();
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
          [look] { return StopAsked(*look); }};
}
