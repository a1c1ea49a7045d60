// Block 2.1.1: the cost of the lighting, from the lamp table.
#pragma once
#include <string_view>

#include "platform/system/files.h"

FileFault CalcBlock211(std::string_view fileName);
