// The command-line conventions of a Linux tool, which both programs follow
// beside their DOS keys: --help, --version, exit statuses, and a message
// instead of a screen when there is no terminal.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int kExitNoTerminal = 1;
inline constexpr int kExitUsage = 64;
// A file that work without the screen needed could not be written.
inline constexpr int kExitIoError = 74;

struct ProgramIdentity {
  std::string_view command;  // as typed to start it: "veltarok"
  std::string_view nameAndVersion;
  std::string_view helpText;  // CP866, ends with a line end
};

// -h/--help and -V/--version print their text and give 0 (kExitIoError
// when it cannot be written); an unknown
// option beginning with "--" gives the usage error. -1 for anything else,
// which the program handles itself.
int RunStandardOption(std::string_view argument, const ProgramIdentity& program);
// Writes the bytes to standard output; when they cannot all be written
// (a full disk, a closed output) says so on standard error and returns
// kExitIoError, else 0.
int PrintOutput(const ProgramIdentity& program, std::string_view bytes);
// "command: message" and the pointer to --help on standard error;
// returns kExitUsage.
int ReportUsageError(const ProgramIdentity& program, std::string_view cp866Message);
// "command: файл 'name': the reason (код N)" on standard error.
void ReportFileError(const ProgramIdentity& program, std::string_view cp866FileName, int code);

// A value of a repeatable option and the place of its option among the
// arguments, so that the values of two such options keep their order.
struct CommandValue {
  std::string_view text{};
  std::size_t argument = 0;
};

// An option of work done without the screen: "--name VALUE" or
// "--name=VALUE" when it takes a value, "--name" alone when it does not.
// ParseOptions records whether it was given and its value (UTF-8, as
// typed); a repeatable option may be given again, and each of its values
// is kept.
struct CommandOption {
  std::string_view name{};  // "--output"
  bool takesValue = true;
  bool repeatable = false;
  bool given = false;
  std::string_view value{};  // the last one given
  std::vector<CommandValue> values{};
};
// True when the argument is one of the options, with or without its value.
bool IsOneOf(std::string_view argument, std::span<const CommandOption> options);
// Reads every argument as one of the options, each at most once unless
// it is repeatable; an argument that is no option goes to the operands
// when they are asked for. False, with the usage error reported, for
// anything else: an unknown option, a missing value, a value given to an
// option that takes none, an option given twice, an argument that is no
// option where no operands are asked for.
bool ParseOptions(std::span<const std::string_view> arguments, std::span<CommandOption> options,
                  const ProgramIdentity& program, std::vector<std::string_view>* operands = nullptr);
