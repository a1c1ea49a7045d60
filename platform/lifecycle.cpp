/*
 * Governs how the program ends. A stop signal is merely recorded by the handler, for the running
 * code to poll through StopSignal. Both exits close the terminal before leaving.
 */
#include "platform/lifecycle.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/terminal.h"

namespace {
volatile std::sig_atomic_t gStopSignal = 0;
ConfirmedExit gConfirmedExit = nullptr;
}  // namespace

void RequestStop(int signal) { gStopSignal = signal; }

std::span<const int> StopSignals() {
  static constexpr std::array<int, 4> kStopSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
  return kStopSignals;
}

void CatchStopSignals() {
  struct sigaction stop{};
  // sa_flags stays 0, without SA_RESTART, so a blocked write can return EINTR and its caller can
  // check StopSignal.
  stop.sa_handler = RequestStop;
  sigemptyset(&stop.sa_mask);
  for (int sig : StopSignals()) ::sigaction(sig, &stop, nullptr);
}
int StopSignal() { return gStopSignal; }
// SIGINT (2) gives 130; with no signal recorded, SIGTERM (15) gives 143.
int StopExitCode() { return 128 + (gStopSignal ? gStopSignal : SIGTERM); }

void ExitProgram(int code) {
  TerminalClose();
  std::exit(code);
}

void FatalError(std::string_view message, int code) {
  TerminalClose();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::exit(code);
}

void SetConfirmedExit(ConfirmedExit action) { gConfirmedExit = action; }

void LeaveProgram() { ExitProgram(gConfirmedExit ? gConfirmedExit() : 0); }
