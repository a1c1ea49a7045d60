/*
 * Ends the program with a given code or one from a stored action, closing the terminal before
 * std::exit.
 */
#include "platform/terminal/lifecycle.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/system/console.h"

#include "platform/terminal/terminal.h"

namespace {
ConfirmedExit gConfirmedExit = nullptr;
}  // namespace

void ExitProgram(int code) {
  TerminalClose();
  std::exit(code);
}

void FatalError(std::string_view message, int code) {
  // Closing comes first so that the message is printed on the restored terminal.
  TerminalClose();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::exit(code);
}

void SetConfirmedExit(ConfirmedExit action) { gConfirmedExit = action; }

// The action's result is the argument, so it runs before ExitProgram closes the terminal.
void LeaveProgram() { ExitProgram(gConfirmedExit ? gConfirmedExit() : 0); }

bool RequireTerminal(const ProgramIdentity& program) {
  if (TerminalAvailable()) return true;
  ConsoleWriteError(std::string(program.command) +
                    std::string(": работает только в терминале, а стандартный ввод или вывод не терминал\n"_cp));
  return false;
}
