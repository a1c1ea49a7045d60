// Texts wrapped over the lines of a panel or a terminal.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The no-break space of CP866: it joins two words into one, and shows as a
// blank.
inline constexpr char kNoBreakSpace = '\xFF';

// The text's words over lines of at most width characters, broken at
// blanks; a word wider than a line is broken where the edge falls.
std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width);
