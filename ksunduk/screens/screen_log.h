// The log of a copy or a restore on the screen, as a console shows it.
#pragma once
#include <chrono>

#include "ksunduk/copies/copylog.h"

using LogClock = std::chrono::steady_clock;

// Lines written at the cursor, in the current window and colours. The
// screen is presented with the first line and then at least twenty times a
// second while lines come, so a long copy is seen as it runs. The work
// stops at a stop signal, or when Ctrl-C is typed (the keyboard is read
// as often; other keys typed meanwhile are dropped).
CopyLog ScreenCopyLog(LogClock::time_point (*now)() = LogClock::now);
