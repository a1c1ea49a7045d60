// Block 1: the working hours of the year, the annual output and the cost
// of raw materials, written to its block file.
#pragma once
#include <string_view>

#include "platform/system/files.h"

FileFault CalcBlock1(std::string_view fileName);
