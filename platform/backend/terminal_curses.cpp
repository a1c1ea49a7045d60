/*
 * A terminal that does nothing: no key waits, a read gives -1.
 */
#include "platform/terminal.h"
void TerminalOpen() {}
void TerminalClose() {}
void TerminalPresent() {}
bool TerminalKeyWaiting() { return false; }
int TerminalNextKey() { return -1; }
void TerminalSuspend() {}
void TerminalResume() {}
