/*
 * Computes and prints the yearly cost of lighting, with the row arithmetic and table layout of
 * block 2.1. Each lamp row becomes an energy consumer, its figures are kept for the table, and the
 * total cost goes to the project summary. The lamp hours must already be in the project, where
 * block 1 publishes them.
 */
#include "veltarok/blocks/block211.h"

#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {
// Count and power belong to the lamp row, but one efficiency serves all lamps, so a single zero
// check covers every division.
EnergyConsumer ConsumerOf(const ProjectData& p, int lamp) {
  return {p.lamps[lamp].count, p.lamps[lamp].power, p.lampEfficiency};
}
}  // namespace

// Expects a fresh r, since the totals are only added to.
bool ComputeBlock211(const ProjectData& p, BlockLog& log, Block211Results& r) {
  r.rows = RowsInUse(p.lampCount, kLampCapacity);
  if (r.rows == 0) AddBlockError(log, "Массив ламп пуст"_cp);
  const RequiredInput priceAndEfficiency[] = {
      {p.electricityPrice, "Цена 1кВт/ч не определена. (см блок 2.1.)"_cp},
      {p.lampEfficiency, "КПД лампы не определен"_cp},
  };
  CheckInputsDefined(log, priceAndEfficiency);
  // A zero efficiency is reported before undefined hours.
  if (p.lampEfficiency == 0.0) AddBlockError(log, "КПД лампы не должне быть равен 0"_cp);
  const RequiredInput hours[] = {{p.lampHoursPerYear, "Число часов работы ламп не определено"_cp}};
  CheckInputsDefined(log, hours);
  if (log.logged > 0) return false;

  for (int i = 1; i <= r.rows; ++i)
    if (!AddEnergyFigures(log, ConsumerOf(p, i), p.lampHoursPerYear, p.electricityPrice, r.figures[i], r.totals))
      return false;
  return CheckResultsFit(log, AllFinite({r.totals.energy, r.totals.cost}));
}

void WriteBlock211(const ProjectData& p, const Block211Results& r, BlockText& out) {
  ReportTable table;
  ClearTable(table);
  SetEnergyTableHeader(table, "\\iМощность лампы"_cp, "\\cед."_cp, "\\cосвещения"_cp);
  for (int i = 1; i <= r.rows; ++i) {
    // Lamps are numbered by their row, from 1.
    std::string name = std::string(" Лампа - "_cp) + IntToStr(static_cast<int16>(i));
    SetEnergyRow(table, i + 3, i == r.rows, name, ConsumerOf(p, i), r.figures[i], p.lampHoursPerYear);
  }

  // The row after three header rows and the lamps: row 7 for three lamps. Load coefficient and
  // hours are left out of it.
  const int total = r.rows + 4;
  SetCell(table, total, 1, "  ИТОГО:"_cp);
  SetCell(table, total, 2, RightText(LongToStr(r.totals.count)));
  SetCell(table, total, 8, RightReal(r.totals.energy, 1));
  SetCell(table, total, 9, RightReal(r.totals.cost, 2));
  WriteTable(out, table, kEnergyTableColumns, total, 3, "\\cРАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ"_cp);
}

void PublishBlock211(const Block211Results& r, ProjectData& p) { p.summary.lightingCost = r.totals.cost; }
