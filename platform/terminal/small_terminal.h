// A terminal smaller than the 80 x 25 screen: what the programs ask of it
// and what they show in it. Pure functions, so they are tested without a
// terminal.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/terminal/screen.h"

// The notice shown instead of the screen, as CP866 lines that fit the
// terminal: the size needed first, then that Esc leaves; wrapped at
// blanks, shortened where it would not fit, cut only below 10 x 5.
std::vector<std::string> TooSmallNotice(int columns, int rows);

// The request that xterm-compatible terminals honour by resizing their
// window; others ignore it.
std::string WindowSizeRequest(int columns, int rows);

// The rows of the screen a terminal of that size shows: all 25, 24 through
// a window of 24 rows (the size most terminals open at, and the one
// terminal multiplexers keep), or 0 where it is too small for either.
int ShownScreenRows(int columns, int rows);

// The 24-row window shows the status line (row 25) as the terminal's last
// row and rows 1-24 but one above it. The row hidden is the one a screen
// needs least: row 24 where it holds only the desktop or a shadow (the
// screens with boxes down to row 23), else row 1 (full-screen texts, which
// then leave it empty).
int HiddenRow(std::span<const ScreenCell> cells);

// The hidden row held from one frame to the next, so that nothing moves
// while the user works on a screen. It is chosen afresh (HiddenRow) when
// a new screen was drawn, that is every row of 1-24 was written since the
// last frame (rowsWritten: bit r - 1 for row r), or when none is held (0).
// Otherwise it stays, except that it moves to row 1 once row 24 holds
// more than the desktop, so that what a screen draws there later is seen.
int HeldHiddenRow(int held, std::uint32_t rowsWritten, std::span<const ScreenCell> cells);

// The screen row that terminal row t (from 1) shows, with shownRows as
// ShownScreenRows gives it and the hidden row; and the other way, the
// terminal row of a screen row (0 where that row is hidden).
int ScreenRowAt(int terminalRow, int shownRows, int hidden);
int TerminalRowOf(int screenRow, int shownRows, int hidden);
