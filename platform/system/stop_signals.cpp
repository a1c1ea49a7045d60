/*
 * One flag links the two sides: the handler stores the signal number in it, and the work polls it
 * and derives its exit status. A later signal overwrites an earlier one. StopPoint leaves the flag
 * alone and raises a real signal.
 */
#include "platform/system/stop_signals.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>

namespace {
volatile std::sig_atomic_t gStopSignal = 0;
}  // namespace

void RequestStop(int signal) { gStopSignal = signal; }

std::span<const int> StopSignals() {
  static constexpr std::array<int, 4> kStopSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
  return kStopSignals;
}

void CatchStopSignals() {
  // The zeroed flags leave out SA_RESTART, so a blocked read or write returns with EINTR instead
  // of resuming.
  struct sigaction stop {};
  stop.sa_handler = RequestStop;
  sigemptyset(&stop.sa_mask);
  for (int sig : StopSignals()) ::sigaction(sig, &stop, nullptr);
}
int StopSignal() { return gStopSignal; }
// SIGTERM stands in when no signal was recorded, giving 143.
int StopExitCode() { return 128 + (gStopSignal ? gStopSignal : SIGTERM); }

void StopPoint(std::string_view point) {
  struct Setting {
    std::string point;
    long pass = 0;
    int signal = 0;
  };
  static const Setting setting = [] {
    Setting s;
    const char* text = std::getenv("KSUNDUK_STOP_AT");
    if (!text) return s;
    std::string_view value = text;
    std::size_t first = value.find(':'), second = value.rfind(':');
    if (first == std::string_view::npos || second == first) return s;
    const std::string_view name = value.substr(second + 1);
    const std::pair<std::string_view, int> signals[] = {
        {"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}, {"KILL", SIGKILL}, {"STOP", SIGSTOP}};
    for (const auto& [known, number] : signals)
      if (name == known) s.signal = number;
    s.point = std::string(value.substr(0, first));
    s.pass = std::strtol(std::string(value.substr(first + 1, second - first - 1)).c_str(), nullptr, 10);
    return s;
  }();
  static long passes = 0;
  // Passes of other points are not counted: with file:3:TERM the third "file" raises SIGTERM, and
  // later ones raise nothing.
  if (setting.signal != 0 && point == setting.point && ++passes == setting.pass) std::raise(setting.signal);
}
