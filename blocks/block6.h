// Block 6: the depreciation and current repairs of the capital
// structures, written to its block file.
#pragma once
#include <string_view>

// Publishes structuresDepreciation and structuresRepairCost; false when the
// block file could not be written.
bool CalcBlock6(std::string_view fileName);
