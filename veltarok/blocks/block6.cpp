/*
 * Turns the structure rows of the project record into depreciation and repair amounts, lays them
 * out as a report table and copies two results into the section summary. ComputeBlock6 fills the
 * results, WriteBlock6 only formats them, and PublishBlock6 may follow only a compute that logged
 * nothing. Block 7 reads the two published amounts in its shop overhead.
 */
#include "veltarok/blocks/block6.h"

#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {
// Current repairs cost this many percent of the structures' total cost.
constexpr Real kRepairPercent = 0.03;
}  // namespace

bool ComputeBlock6(const ProjectData& p, BlockLog& log, Block6Results& r) {
  // The count is clamped to the table, so the loops stay inside it; a negative count becomes 0 and
  // is reported like an empty table.
  r.rows = RowsInUse(p.structureCount, kStructureCapacity);
  if (r.rows == 0) AddBlockError(log, "Массив строений пуст"_cp);
  const RequiredInput required[] = {
      {p.structuresDepreciationRate, "Норма амортизации сооружений не определена"_cp},
  };
  CheckInputsDefined(log, required);
  // Leaves only after both checks, so one run reports an empty table and a missing rate together.
  if (log.logged > 0) return false;

  for (int i = 1; i <= r.rows; ++i) {
    const StructureRow& row = p.structures[i];
    StructureFigures& f = r.structures[i];
    // The totals are added to and not reset here, so r has to arrive zeroed; RunBlock assigns it
    // {} first.
    r.totalVolume += row.volume;
    r.totalPrice += row.pricePerCubicMetre;
    f.cost = row.volume * row.pricePerCubicMetre;
    r.totalCost += f.cost;
    // The rate is in percent: 200 cubic metres at 50 cost 10000, and a rate of 2.5 then gives 250.
    f.depreciation = (f.cost * p.structuresDepreciationRate) / 100.0;
    r.structuresDepreciation += f.depreciation;
  }
  r.structuresRepairCost = (r.totalCost * kRepairPercent) / 100.0;
  // Every amount of a row enters one of these sums, so finite sums mean
  // that every figure of the block can be printed and published.
  return CheckResultsFit(
      log, AllFinite({r.totalVolume, r.totalPrice, r.totalCost, r.structuresDepreciation, r.structuresRepairCost}));
}

void WriteBlock6(const ProjectData& p, const Block6Results& r, BlockText& out) {
  const Real rate = p.structuresDepreciationRate;
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {20, 5, 10, 9, 11, 5, 12});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование"_cp, "\\cИзмер"_cp, "\\cОбъем"_cp, "\\cСтоимость"_cp, "\\cСтоимость"_cp, "\\cНорма"_cp,
        "\\cСумма"_cp}},
      {"1",
       {"\\cсооружения"_cp, "", "\\c(м.куб)"_cp, "\\c1 куб.м"_cp, "\\cобщая (руб)"_cp, "\\cаморт"_cp,
        "\\cамортиз(руб)"_cp}},
  };
  SetHeaderRows(t, header);
  for (int i = 1; i <= n; ++i) {
    const StructureRow& row = p.structures[i];
    const StructureFigures& f = r.structures[i];
    // Two header rows come first, so structure 1 stands on table row 3 and the total on row n + 3.
    int line = i + 2;
    // The last structure row carries the same mark as the last header row, just before the total.
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, "куб.м"_cp);
    SetCell(t, line, 3, RightReal(row.volume, 1));
    SetCell(t, line, 4, RightReal(row.pricePerCubicMetre, 2));
    SetCell(t, line, 5, RightReal(f.cost, 2));
    SetCell(t, line, 6, RightReal(rate, 2));
    SetCell(t, line, 7, RightReal(f.depreciation, 2));
  }
  int line = n + 3;
  SetCell(t, line, 1, "ИТОГО"_cp);
  SetCell(t, line, 3, RightReal(r.totalVolume, 1));
  SetCell(t, line, 4, RightReal(r.totalPrice, 2));
  SetCell(t, line, 5, RightReal(r.totalCost, 2));
  SetCell(t, line, 6, RightReal(rate, 2));
  SetCell(t, line, 7, RightReal(r.structuresDepreciation, 2));
  WriteTable(out, t, 7, n + 3, 3, "\\cАМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ"_cp);

  WriteRuledLine(out, std::string("   Стоимость текущих ремонтов капитальных сооружений = "_cp) +
                          RealToStr(r.structuresRepairCost, 2) + std::string(" руб"_cp));
}

void PublishBlock6(const Block6Results& r, ProjectData& p) {
  p.summary.structuresDepreciation = r.structuresDepreciation;
  p.summary.structuresRepairCost = r.structuresRepairCost;
}
