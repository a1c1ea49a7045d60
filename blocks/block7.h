// Block 7: the shop overhead, the production cost price with its structure
// and the technical-economic indicators, from the section summary.
#pragma once
#include <string_view>

#include "platform/files.h"

// Publishes nothing; the fault of the block file, if it could not be
// written.
FileFault CalcBlock7(std::string_view fileName);
