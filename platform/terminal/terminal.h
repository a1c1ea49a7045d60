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
// The rows of the screen the terminal shows: 25, or 24 where it shows them
// through a window of 24 rows (the status line and rows 1-24 but one).
// Full-screen texts use it to leave row 1 to that window. 25 while no
// terminal is shown.
int TerminalRows();
// What draws a screen laid out for TerminalRows again; the terminal calls
// it when it changes its size, before it shows the screen anew. nullptr:
// nothing to lay out.
void TerminalSetRelayout(void (*relayout)());
// The colours of the full-screen text shown from now on (fg < 0: none any
// more): the terminal draws cells of them without a colour change, so a
// line scrolled costs no more than its text.
void TerminalSetTextColors(int fg, int bg);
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
