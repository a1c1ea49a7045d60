// The full report as one web page that needs no other file: the report's
// pages as text, block 7's cost structure as a table and a bar chart of
// its shares, laid out to print on A4.
#pragma once
#include <string>
#include <string_view>

#include "blocks/block7.h"

// The page (UTF-8) from the joined report (CP866, CR LF, form feeds) and
// the structure, if block 7 calculated one; the title names the data.
std::string ReportPage(std::string_view reportText, const CostStructure* cost, std::string_view dataFileName);
