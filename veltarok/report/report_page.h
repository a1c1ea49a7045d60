// The full report as one web page that needs no other file: the report's
// pages as text, block 7's cost structure as a table and a bar chart of
// its shares, laid out to print on A4.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "veltarok/blocks/block7.h"

// What a run that logged errors must say before any figure (CP866): its
// messages, and for each block that did not calculate the figures it
// would have given ("Блок 1: ..."), for which the values the data file
// held went on into the calculation.
struct RunFaults {
  std::vector<std::string> messages;
  std::vector<std::string> notCalculated;
};

// The page (UTF-8) from the joined report (CP866, CR LF, form feeds) and
// the structure, if block 7 calculated one; the title names the data. A
// run with errors opens with a warning box.
std::string ReportPage(std::string_view reportText, const CostStructure* cost, std::string_view dataFileName,
                       const RunFaults& faults);
