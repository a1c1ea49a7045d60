// Ending the program: the terminal is always given back first.
#pragma once
#include <string_view>

#include "platform/system/command_line.h"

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

// True when standard input and output are a terminal; otherwise the
// one-line message is on standard error.
bool RequireTerminal(const ProgramIdentity& program);
