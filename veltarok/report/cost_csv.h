// Block 7's cost structure for spreadsheets: UTF-8 with a byte-order
// mark, ";" between fields, decimal commas and CR LF, as a spreadsheet
// of a Russian locale opens it.
#pragma once
#include <span>
#include <string>

#include "veltarok/blocks/block7.h"

// A heading row, a row per cost item and the total, the amounts with the
// report's decimals; only the heading when there is no structure (block 7
// did not calculate). The error messages of the run (CP866) follow an
// empty row, one "Ошибка" row each, so that a reader of the file alone
// sees that its figures are not all of this run.
std::string CostStructureCsv(const CostStructure* cost, std::span<const std::string> errors);
