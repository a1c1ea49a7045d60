// A terminal smaller than the 80 x 25 screen: what the programs ask of it
// and what they show in it until it is large enough. Pure functions, so
// they are tested without a terminal.
#pragma once
#include <string>
#include <vector>

// The notice shown instead of the screen, as CP866 lines that fit the
// terminal: the size needed first, then that Esc leaves; wrapped at
// blanks, shortened where it would not fit, cut only below 10 x 5.
std::vector<std::string> TooSmallNotice(int columns, int rows);

// The request that xterm-compatible terminals honour by resizing their
// window; others ignore it.
std::string WindowSizeRequest(int columns, int rows);
