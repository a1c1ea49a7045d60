/*
 * Passes on the terminal's key bytes and turns its leave and negative results into a program exit,
 * so callers see neither.
 */
#include "platform/terminal/keys.h"

#include "platform/system/stop_signals.h"
#include "platform/terminal/lifecycle.h"
#include "platform/terminal/terminal.h"

int ReadKey() {
  if (!TerminalKeyWaiting()) TerminalPresent();
  int key = TerminalNextKey();
  if (key == kTerminalLeave) LeaveProgram();
  if (key < 0) ExitProgram(StopExitCode());
  return key;
}

bool KeyPressed() { return TerminalKeyWaiting(); }
