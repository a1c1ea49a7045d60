/*
 * Estimates what a year of ore drying costs in fuel. ComputeBlock22 checks the inputs and chains
 * ore volume, fuel norm and price into Block22Results; WriteBlock22 prints these as a single table
 * row and PublishBlock22 hands the total to the summary. The yearly working hours are an input
 * here, so block 1 has to be computed first.
 */
#include "veltarok/blocks/block22.h"

#include <cmath>
#include <string>

#include "platform/dos/cp866.h"

namespace {
constexpr int kColumns = 6;

void SetHeader(ReportTable& table) {
  SetColumnWidths(table, {14, 7, 13, 13, 10, 13});
  constexpr HeaderRow header[] = {
      {"", {"\\cГодовой"_cp, "\\cЕденица"_cp, "\\cНорма расхода"_cp, "\\cГодовой"_cp, "\\cЦена"_cp, "\\cОбщая"_cp}},
      {"", {"\\cобъем"_cp, "\\cизмерен"_cp, "\\cтоплива на"_cp, "\\cрасход"_cp, "\\cединицы"_cp, "\\cстоимость"_cp}},
      {"1", {"\\cпродукции"_cp, "", "\\cединицу обор."_cp, "\\cтоплива"_cp, "\\cтопл.(руб)"_cp, "\\cтоплива(руб)"_cp}},
  };
  SetHeaderRows(table, header);
}
}  // namespace

bool ComputeBlock22(const ProjectData& p, BlockLog& log, Block22Results& r) {
  const RequiredInput required[] = {
      {p.equipmentHoursPerYear, "Годовое число часов работы не определено (считать блок1)"_cp},
      {p.oreToDrying, "Объем руды на сушку не определен"_cp},
      {p.fuelNorm, "Норма расхода топлива не определена"_cp},
      {p.fuelPrice, "Цена топлива не определена"_cp},
  };
  CheckInputsDefined(log, required);
  if (p.equipmentHoursPerYear == 0)
    AddBlockError(log, "Годовое число часов работы не должно быть равно 0 (считать блок1)"_cp);
  if (p.fuelNorm == 0.0) AddBlockError(log, "Норма расхода топлива не должно быть равна 0"_cp);
  if (log.logged > 0) return false;

  // Without main equipment the block still succeeds: the amounts of a fresh r stay 0, and 0 is
  // what gets published. The input checks above apply to such a plant as well.
  r.dries = RowsInUse(p.mainEquipmentCount, kEquipmentCapacity) > 0;
  if (!r.dries) return true;
  // 64 bits: every volume the forms allow fits, and so does the product
  // of any two 32-bit values a data file may hold.
  r.annualVolume = std::int64_t{p.oreToDrying} * std::int64_t{p.equipmentHoursPerYear};
  // Fuel is rounded to whole units before it is priced: 1000 t at a norm of 0.0127 gives 12.7,
  // stored as 13, and at a price of 200 the cost is 2600, not 2540.
  Real fuel = std::round(static_cast<Real>(r.annualVolume) * p.fuelNorm);
  // Beyond 2^63 the consumption has no 64-bit value.
  if (!CheckResultsFit(log, AllFinite({p.fuelNorm, p.fuelPrice}) && std::fabs(fuel) < 0x1p63)) return false;
  // The bound tested above is what makes this cast defined; NaN fails that comparison too.
  r.annualFuel = static_cast<std::int64_t>(fuel);
  r.totalCost = static_cast<Real>(r.annualFuel) * p.fuelPrice;
  return CheckResultsFit(log, AllFinite({r.totalCost}));
}

void WriteBlock22(const ProjectData& p, const Block22Results& r, BlockText& out) {
  if (!r.dries) {
    WriteLine(out, "");
    return;
  }
  ReportTable table;
  ClearTable(table);
  SetHeader(table);
  SetCell(table, 4, 1, RightWhole(r.annualVolume));
  SetCell(table, 4, 2, "\\cтонна"_cp);
  SetCell(table, 4, 3, RightReal(p.fuelNorm, 5));
  SetCell(table, 4, 4, RightWhole(r.annualFuel));
  SetCell(table, 4, 5, RightReal(p.fuelPrice, 2));
  SetCell(table, 4, 6, RightReal(r.totalCost, 2));
  WriteTable(out, table, kColumns, 4, 3, "\\cСМЕТА ЗАТРАТ НА ТОПЛИВО"_cp);
}

void PublishBlock22(const Block22Results& r, ProjectData& p) { p.summary.fuelCost = r.totalCost; }
