// The calculate item of a section form: a fresh error log, the block file
// erased and written by the block, the error report appended when the
// block logged messages, and the file shown in the viewer.
#pragma once
#include <string_view>

using BlockFunction = bool (*)(std::string_view fileName);

void RunCalculateSequence(std::string_view fileName, BlockFunction block);
