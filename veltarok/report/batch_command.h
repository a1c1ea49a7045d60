// The command lines of VELTAROK's work without the screen:
//   veltarok --report DATA [--output FILE] [--format FORMAT] [--blocks DIR]
//   veltarok --check DATA
#pragma once
#include <span>
#include <string_view>

#include "platform/system/command_line.h"

// True when the first argument is one of the options of that work.
bool AsksForBatchWork(std::string_view firstArgument);
// Reads the options and does the work; the exit status.
int RunBatchWork(std::span<const std::string_view> arguments, const ProgramIdentity& program);
