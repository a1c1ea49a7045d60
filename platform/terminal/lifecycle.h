// Ending the program: the terminal is always given back first.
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
// A named point of the work (K_Sunduk: "lock", "file", "written",
// "info", "publish", "replace"). Where the environment holds
// KSUNDUK_STOP_AT=POINT:N:SIGNAL (SIGNAL one of TERM, INT, HUP, KILL,
// STOP), the Nth pass of that point raises the signal: tests stop the
// program at a chosen moment of its work rather than after a time.
void StopPoint(std::string_view point);
// Restores the terminal and ends the program with the code.
[[noreturn]] void ExitProgram(int code);
// Restores the terminal, prints the message (UTF-8) to stderr and ends.
[[noreturn]] void FatalError(std::string_view message, int code);

// What a program's confirmed exit does once the user has agreed to leave
// (its farewell, and what it saves first); returns the exit status. Set
// at start-up, so the program can be left from where no question can be
// shown: a terminal too small for the screen.
using ConfirmedExit = int (*)();
void SetConfirmedExit(ConfirmedExit action);
// Runs that action (none set: exit status 0) and ends the program with
// the terminal given back.
[[noreturn]] void LeaveProgram();
