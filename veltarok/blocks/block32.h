// Block 3.2: the attendance and list staff of the workers and their yearly
// pay fund. Stores each profession's listStaff and publishes
// workersHeadcount, workersPayFund and workersExtraPayFund.
#pragma once
#include <string_view>

#include "platform/system/files.h"

// The fault of the block file, if it could not be written.
FileFault CalcBlock32(std::string_view fileName);
