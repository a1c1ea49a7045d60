// The seam between the virtual screen and a real terminal, chosen at link
// time: the programs link the ncursesw backend, the tests a headless one.
#pragma once

// True when there is a terminal to take over: standard input and output
// are one (the headless backend always has its scripted one).
bool TerminalAvailable();
// Takes over the terminal (the headless backend does nothing).
void TerminalOpen();
// Gives the terminal back in its normal state; safe to call repeatedly.
void TerminalClose();
// Shows what changed on the virtual screen since the last present.
void TerminalPresent();
// True once the terminal has shown the screen itself, not only the notice
// of a terminal too small for it.
bool TerminalScreenShown();
// True when a key byte is waiting.
bool TerminalKeyWaiting();
// The next PC key byte (an extended key gives 0, then its scan code),
// waiting for it. Returns kTerminalStop when the program must end (a
// signal, or the script of a test ran out), kTerminalLeave when the user
// asked to leave where the screen cannot be shown (Esc or Ctrl-C at the
// notice of a terminal too small).
inline constexpr int kTerminalStop = -1;
inline constexpr int kTerminalLeave = -2;
int TerminalNextKey();
// Hands the terminal to a child program and takes it back afterwards.
void TerminalSuspend();
void TerminalResume();
