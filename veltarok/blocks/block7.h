// Block 7: the shop overhead, the production cost price with its structure
// and the technical-economic indicators, from the section summary.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/cp866.h"
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

// One item of the cost price as the block's cost price table shows it.
struct CostItem {
  std::string_view name;  // CP866
  Real perYear = 0;       // for the whole annual output, roubles
  Real perUnit = 0;       // per tonne of product
  Real share = 0;         // percent of the cost price; NaN when none
};

// Raw materials, fuel and six further items.
inline constexpr std::size_t kCostItemCapacity = 8;

// The cost price with its structure: what the block's tables print and
// what the report's exports give, from one computation.
struct CostStructure {
  std::array<CostItem, kCostItemCapacity> items{};
  std::size_t count = 0;
  Real shopOverhead = 0;
  Real totalCost = 0;  // the cost price of the annual output
  Real unitCost = 0;   // the cost price per tonne
  // False when the cost price is 0: no item has a share then.
  bool sharesComputable = false;
};

// Computed from the summary as the block computes it; meaningful for a
// summary that passes the block's checks (the block then ran without a
// message).
CostStructure ComputeCostStructure(const SectionSummary& s);
// The row of the whole cost price, "ИТОГО": 100 percent.
CostItem CostTotal(const CostStructure& cost);
// The texts of the cost price table, wherever it is shown: an amount or a
// share with two decimals, a share as "-" when the cost price has none.
std::string CostAmountText(Real value);
std::string CostShareText(const CostStructure& cost, Real share);
// The headings of the item, the amount per year, per unit and the share
// where the structure is shown apart from the block's table.
inline constexpr std::array<std::string_view, 4> kCostColumnHeadings = {
    "Наименование статей"_cp, "Затраты на весь объем (руб)"_cp, "Затраты на единицу (руб)"_cp,
    "Структура себестоимости (%)"_cp};

struct Block7Results {
  CostStructure cost;
  // The items of the shop overhead that are no value of the summary.
  Real specialistsInsurance = 0;
  Real labourProtection = 0;
  bool lightingCounted = false;
  // The indicators.
  std::int64_t totalHeadcount = 0;
  Real outputPerPerson = 0;
  Real outputPerWorker = 0;
  Real payPerPerson = 0;
  Real payPerWorker = 0;
  Real monthlyPayPerPerson = 0;
  Real monthlyPayPerWorker = 0;
};

bool ComputeBlock7(const ProjectData& p, BlockLog& log, Block7Results& r);
void WriteBlock7(const ProjectData& p, const Block7Results& r, BlockText& out);
// Block 7 publishes nothing: its results are the run's.
void PublishBlock7(const Block7Results& r, ProjectData& p);
