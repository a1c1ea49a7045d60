// The calculate item of a section form: a fresh error log, the block file
// erased and written with the block's text, the error report appended
// when the block logged messages, and the file shown in the viewer.
#pragma once
#include "veltarok/blocks/block_list.h"

void RunCalculateSequence(const BlockEntry& block);
