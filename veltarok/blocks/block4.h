// Block 4: the yearly pay fund of the salaried specialists. Publishes
// specialistsPayFund and specialistsHeadcount.
#pragma once
#include <string_view>

#include "platform/system/files.h"

// The fault of the block file, if it could not be written.
FileFault CalcBlock4(std::string_view fileName);
