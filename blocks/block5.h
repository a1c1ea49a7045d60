// Block 5: the full initial cost, depreciation and upkeep of the plant
// equipment, written to its block file.
#pragma once
#include <string_view>

// Publishes equipmentCost; false when the block file could not be written.
bool CalcBlock5(std::string_view fileName);
