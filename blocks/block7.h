// Block 7: the shop overhead, the production cost price with its structure
// and the technical-economic indicators, from the section summary.
#pragma once
#include <string_view>

// Publishes nothing; false when the block file could not be written.
bool CalcBlock7(std::string_view fileName);
