// The results of a full report as JSON, for scripts: every value the
// blocks publish, block 7's cost structure and the cost price, and the
// error messages. Keys are the record's own names; an undefined or
// non-finite value is null; texts are UTF-8.
#pragma once
#include <string>
#include <string_view>

#include "veltarok/blocks/block7.h"
#include "veltarok/blocks/block_list.h"

// After RunAllBlocks: what the project record holds, what the run
// published and block 7's structure, if it calculated one.
std::string ResultsJson(const CalculationRun& run, const CostStructure* cost, std::string_view dataFileName);
