// The results of a full report as JSON, for scripts: every value the
// blocks publish, block 7's cost structure and the cost price, and the
// error messages. Keys are the record's own names; an undefined or
// non-finite value is null; texts are UTF-8.
#pragma once
#include <string>
#include <string_view>

#include "veltarok/blocks/block_list.h"
#include "veltarok/data/error_log.h"
#include "veltarok/data/project.h"

// What the project holds after the run, what the run published, block
// 7's structure if it calculated one, the run's messages, and under
// "inputs" every stored value of the record the run started from: by its
// name, a column as the array of its rows in use.
std::string ResultsJson(const ProjectData& inputs, const ProjectData& project, const CalculationRun& run,
                        const ErrorLog& log, std::string_view dataFileName);
// Block 7's items as costStructure gives them ([{"item", "perYear",
// "perUnit", "share"}]) and the cost price ({"perYear", "perUnit"}), for
// a place depth levels deep.
std::string CostStructureJson(const CostStructure& cost, int depth);
std::string CostPriceJson(const CostStructure& cost, int depth);
