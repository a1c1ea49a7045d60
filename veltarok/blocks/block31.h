// Block 3.1: the yearly work-time balance of one worker and the attendance
// staff of the main workers. Writes attendanceTimeFund and
// listStaffCoefficient, the inputs block 3.2 takes.
#pragma once
#include <string_view>

#include "platform/system/files.h"

// The fault of the block file, if it could not be written.
FileFault CalcBlock31(std::string_view fileName);
