/*
 * Interprets command-line arguments and words the messages for wrong ones and for failed files.
 * ParseOptions walks the arguments once, looks each option up through IsOneOf and NamedOption, and
 * writes what it finds into the caller's table; the first mistake goes through OptionError to
 * ReportUsageError and ends the walk, with whatever was already recorded left in place. Messages
 * are put together in CP866 and become UTF-8 only in ConsoleWriteError, so arguments quoted in
 * them are converted first.
 */
#include "platform/system/command_line.h"

#include <string>

#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/files.h"

int RunStandardOption(std::string_view argument, const ProgramIdentity& program) {
  if (argument == "-h" || argument == "--help") return PrintOutput(program, Cp866ToUtf8(program.helpText));
  if (argument == "-V" || argument == "--version")
    return PrintOutput(program, Cp866ToUtf8(std::string(program.nameAndVersion) + "\n"));
  // A lone "--" is not taken for an unknown option; it gives -1 like an ordinary argument.
  if (argument.starts_with("--") && argument != "--")
    return ReportUsageError(program, std::string("неизвестный ключ '"_cp) + Utf8ToCp866(argument) + "'");
  return -1;
}

int PrintOutput(const ProgramIdentity& program, std::string_view bytes) {
  int code = WriteStandardOutput(bytes);
  if (code == 0) return 0;
  ConsoleWriteError(std::string(program.command) + std::string(": стандартный вывод: "_cp) + FileErrorReason(code) +
                    std::string(" (код "_cp) + std::to_string(code) + ")\n");
  return kExitIoError;
}

int ReportUsageError(const ProgramIdentity& program, std::string_view cp866Message) {
  std::string command(program.command);
  ConsoleWriteError(command + ": " + std::string(cp866Message) + "\n");
  ConsoleWriteError(std::string("Подробнее: "_cp) + command + " --help\n");
  return kExitUsage;
}

void ReportFileError(const ProgramIdentity& program, std::string_view cp866FileName, int code) {
  ConsoleWriteError(std::string(program.command) + std::string(": файл '"_cp) + std::string(cp866FileName) +
                    "': " + FileErrorReason(code) + std::string(" (код "_cp) + std::to_string(code) + ")\n");
}

namespace {
// Which of the options the argument names, "--name" or "--name=...";
// the number of options for none.
std::size_t NamedOption(std::string_view argument, std::span<const CommandOption> options) {
  // Without "=" find gives npos and the whole argument is the name; "--output=a=b" gives
  // "--output".
  std::string_view name = argument.substr(0, argument.find('='));
  std::size_t i = 0;
  while (i < options.size() && options[i].name != name) ++i;
  return i;
}

// The usage error "what 'argument' rest"; false.
bool OptionError(const ProgramIdentity& program, std::string_view what, std::string_view utf8Argument,
                 std::string_view rest = {}) {
  ReportUsageError(program, std::string(what) + " '" + Utf8ToCp866(utf8Argument) + "'" + std::string(rest));
  return false;
}
}  // namespace

bool IsOneOf(std::string_view argument, std::span<const CommandOption> options) {
  return argument.starts_with("--") && NamedOption(argument, options) < options.size();
}

// The options are not cleared first, so a second parse needs a fresh table: a flag still set would
// count as a repeat.
bool ParseOptions(std::span<const std::string_view> arguments, std::span<CommandOption> options,
                  const ProgramIdentity& program, std::vector<std::string_view>* operands) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (operands && !argument.starts_with("-")) {
      operands->push_back(argument);
      continue;
    }
    if (!IsOneOf(argument, options))
      return OptionError(program, argument.starts_with("-") ? "неизвестный ключ"_cp : "лишний параметр"_cp, argument);
    CommandOption* option = &options[NamedOption(argument, options)];
    if (option->given && !option->repeatable) return OptionError(program, "ключ"_cp, option->name, " указан дважды"_cp);
    option->given = true;
    // Kept before ++i steps onto a separate value: for "--a x --b=y" the places are 0 and 2.
    const std::size_t at = i;
    std::size_t equals = argument.find('=');
    if (!option->takesValue) {
      if (equals != std::string_view::npos) return OptionError(program, "ключ"_cp, option->name, " без значения"_cp);
      continue;
    } else if (equals != std::string_view::npos) {
      // Only the first "=" divides: "--name=a=b" gives "a=b", and "--name=" an empty value rather
      // than an error.
      option->value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument becomes the value whatever it begins with, even "-".
      option->value = arguments[++i];
    } else {
      return OptionError(program, "после ключа"_cp, option->name, " нужно значение"_cp);
    }
    // The text is a view into the caller's arguments, not a copy, so they must outlive the
    // options.
    option->values.push_back({option->value, at});
  }
  return true;
}
