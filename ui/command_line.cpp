/*
 * Answers the standard options and reports command-line errors on the console. Results of 0 or
 * above are meant as exit statuses, while -1 leaves the argument to the caller.
 */
#include "ui/command_line.h"

#include <string>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/terminal.h"

int RunStandardOption(std::string_view argument, const ProgramIdentity& program) {
  if (argument == "-h" || argument == "--help") {
    ConsoleWrite(program.helpText);
    return 0;
  }
  if (argument == "-V" || argument == "--version") {
    ConsoleWrite(std::string(program.nameAndVersion) + "\n");
    return 0;
  }
  // A bare "--" and unknown single-dash arguments such as "-x" fall through to -1. The argument is
  // converted because ReportUsageError takes its message in CP866.
  if (argument.starts_with("--") && argument != "--")
    return ReportUsageError(program, std::string("неизвестный ключ '"_cp) + Utf8ToCp866(argument) + "'");
  return -1;
}

int ReportUsageError(const ProgramIdentity& program, std::string_view cp866Message) {
  std::string command(program.command);
  ConsoleWriteError(command + ": " + std::string(cp866Message) + "\n");
  ConsoleWriteError(std::string("Подробнее: "_cp) + command + " --help\n");
  return kExitUsage;
}

bool RequireTerminal(const ProgramIdentity& program) {
  if (TerminalAvailable()) return true;
  ConsoleWriteError(std::string(program.command) +
                    std::string(": работает только в терминале, а стандартный ввод или вывод не терминал\n"_cp));
  return false;
}
