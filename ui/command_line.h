// The command-line conventions of a Linux tool, which both programs follow
// beside their DOS keys: --help, --version, exit statuses, and a message
// instead of a screen when there is no terminal.
#pragma once
#include <string_view>

inline constexpr int kExitNoTerminal = 1;
inline constexpr int kExitUsage = 64;

struct ProgramIdentity {
  std::string_view command;  // as typed to start it: "veltarok"
  std::string_view nameAndVersion;
  std::string_view helpText;  // CP866, ends with a line end
};

// -h/--help and -V/--version print their text and give 0; an unknown
// option beginning with "--" gives the usage error. -1 for anything else,
// which the program handles itself.
int RunStandardOption(std::string_view argument, const ProgramIdentity& program);
// "command: message" and the pointer to --help on standard error;
// returns kExitUsage.
int ReportUsageError(const ProgramIdentity& program, std::string_view cp866Message);
// True when standard input and output are a terminal; otherwise the
// one-line message is on standard error.
bool RequireTerminal(const ProgramIdentity& program);
