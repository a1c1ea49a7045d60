// Stop requests: the signals that ask a program to stop, recorded so that
// the work can tidy up and end with its status, with or without a screen.
#pragma once
#include <span>
#include <string_view>

// Records a stop request (from a signal handler: async-signal-safe).
void RequestStop(int signal);
// The signals that ask the program to stop: it tidies up, gives the
// terminal back and ends with StopExitCode (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT).
std::span<const int> StopSignals();
// Without a terminal: the stop signals only record the stop request (a
// waiting read or write is interrupted), so that the work can tidy up and
// end with StopExitCode.
void CatchStopSignals();
// The signal that asked the program to stop, 0 when none did.
int StopSignal();
// Exit status for a stop request: 128 + signal.
int StopExitCode();
// A named point of the work (K_Sunduk: "lock", "file", "share",
// "written", "list", "info", "publish", "replace", "prune"). Where the environment holds
// KSUNDUK_STOP_AT=POINT:N:SIGNAL (SIGNAL one of TERM, INT, HUP, KILL,
// STOP), the Nth pass of that point raises the signal: tests stop the
// program at a chosen moment of its work rather than after a time.
void StopPoint(std::string_view point);
