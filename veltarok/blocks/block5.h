// Block 5: the full initial cost, depreciation and upkeep of the plant
// equipment, written to its block file.
#pragma once
#include <string_view>

#include "platform/system/files.h"

// Publishes equipmentCost; the fault of the block file, if it could not be
// written.
FileFault CalcBlock5(std::string_view fileName);
