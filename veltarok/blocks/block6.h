// Block 6: the depreciation and current repairs of the capital
// structures, written to its block file.
#pragma once
#include <string_view>

#include "platform/system/files.h"

// Publishes structuresDepreciation and structuresRepairCost; the fault of
// the block file, if it could not be written.
FileFault CalcBlock6(std::string_view fileName);
