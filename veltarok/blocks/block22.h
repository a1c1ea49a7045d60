// Block 2.2: the fuel estimate of the drying of ore.
#pragma once
#include <string_view>

#include "platform/system/files.h"

FileFault CalcBlock22(std::string_view fileName);
