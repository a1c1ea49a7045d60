/*
 * Costs the equipment and its yearly upkeep. FiguresOf builds a row's full cost from price,
 * transport and installation, then its depreciation; ComputeBlock5 adds up the rows and derives
 * repairs and upkeep from total depreciation. WriteBlock5 prints these stored results as three
 * tables with a line on repairs between the second and third. Rows are added into the totals of
 * the results object, so it must start out fresh.
 */
#include "veltarok/blocks/block5.h"

#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {

// Current repairs cost this many percent of the annual depreciation.
constexpr Real kRepairPercent = 150;

// For a price of 1000, 10 percent transport, 5 percent installation, a count of 2 and a 12 percent
// rate: transport 100, installation 50, full 1150, row cost 2300, depreciation 276.
EquipmentCostFigures FiguresOf(const ProjectData& p, const EquipmentRow& row) {
  EquipmentCostFigures c;
  c.transport = row.price * p.transportPercent / 100;
  c.installation = row.price * p.installationPercent / 100;
  c.full = (row.price + c.transport) + c.installation;
  c.rowCost = row.count * c.full;
  // Depreciation is taken on the full cost of all units in the row, transport and installation
  // included, not on the bare price.
  c.depreciation = c.rowCost * row.depreciationRate / 100;
  return c;
}

void WriteFullCostTable(BlockText& out, const ProjectData& p, const Block5Results& r) {
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  // Columns 3 to 6 share one heading, and the ruling under it has 9, 9, 9 and 10 dashes to fit
  // these widths. Keep both in step.
  SetColumnWidths(t, {20, 4, 9, 9, 9, 10, 14});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование"_cp, "\\cК-во"_cp, "\\i Полная первонач.ст-сть единицы оборуд"_cp, "", "", "",
        "\\cСтоимость"_cp}},
      {"",
       {"\\cоборудования"_cp, "", "\\i─────────┬─────────┬─────────┬──────────"_cp, "", "", "", "\\cоборудован."_cp}},
      {"", {"", "", "\\cстоимость"_cp, "\\cрасходы"_cp, "\\cстоимость"_cp, "\\cстоимость"_cp, "\\c(руб)"_cp}},
      {"1", {"", "", "\\cприобрет"_cp, "\\cтрансп."_cp, "\\cмонтажа"_cp, "\\cполная"_cp}},
  };
  SetHeaderRows(t, header);
  for (int i = 1; i <= n; ++i) {
    const EquipmentRow& row = p.equipment[i];
    const EquipmentCostFigures& c = r.equipment[i];
    // Four header lines stand above, so row i goes to line i + 4 and the totals to n + 5.
    int line = i + 4;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightText(IntToStr(row.count)));
    SetCell(t, line, 3, RightReal(row.price, 0));
    SetCell(t, line, 4, RightReal(c.transport, 2));
    SetCell(t, line, 5, RightReal(c.installation, 2));
    SetCell(t, line, 6, RightReal(c.full, 2));
    SetCell(t, line, 7, RightReal(c.rowCost, 2));
  }
  const EquipmentCostTotals& sum = r.totals;
  int line = n + 5;
  SetCell(t, line, 1, "ИТОГО"_cp);
  SetCell(t, line, 2, RightText(LongToStr(sum.count)));
  // The price, transport, installation and full cost totals add up single units, regardless of the
  // counts. Only the last column includes the count, so it cannot be checked against the full cost
  // total.
  SetCell(t, line, 3, RightReal(sum.price, 0));
  SetCell(t, line, 4, RightReal(sum.transport, 2));
  SetCell(t, line, 5, RightReal(sum.installation, 2));
  SetCell(t, line, 6, RightReal(sum.fullCost, 2));
  SetCell(t, line, 7, RightReal(sum.equipmentCost, 2));
  WriteTable(out, t, 7, n + 5, 3, "\\cРАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ"_cp);
}

void WriteDepreciationTable(BlockText& out, const ProjectData& p, const Block5Results& r) {
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {30, 6, 11, 5, 10});
  constexpr HeaderRow header[] = {
      {"", {"\\cНаименование оборудования"_cp, "\\cКол-во"_cp, "\\cСтоимость"_cp, "\\cНорма"_cp, "\\cАмортизац."_cp}},
      {"1", {"", "", "\\cоборудован."_cp, "\\cаморт"_cp, "\\cотчисления"_cp}},
  };
  SetHeaderRows(t, header);
  for (int i = 1; i <= n; ++i) {
    const EquipmentRow& row = p.equipment[i];
    const EquipmentCostFigures& c = r.equipment[i];
    // Two header lines here, so the same equipment row stands two lines higher than in the full
    // cost table.
    int line = i + 2;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightText(IntToStr(row.count)));
    SetCell(t, line, 3, RightReal(c.rowCost, 2));
    SetCell(t, line, 4, RightReal(row.depreciationRate, 2));
    SetCell(t, line, 5, RightReal(c.depreciation, 2));
  }
  int line = n + 3;
  SetCell(t, line, 1, "ИТОГО"_cp);
  SetCell(t, line, 2, RightText(LongToStr(r.totals.count)));
  SetCell(t, line, 3, RightReal(r.totals.equipmentCost, 2));
  // Column 4 is left empty in the total line: the rates differ by row and their sum has no
  // meaning.
  SetCell(t, line, 5, RightReal(r.totals.depreciation, 2));
  WriteTable(out, t, 5, n + 3, 3, "");
}

// Fixed layout: header, depreciation, repairs, total. It needs nothing from the project, as all
// three amounts are in the results.
void WriteUpkeepTable(BlockText& out, const Block5Results& r) {
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {50, 15});
  constexpr HeaderRow header[] = {
      {"1", {"\\cНаименование статей"_cp, "\\cСумма (руб)"_cp}},
  };
  SetHeaderRows(t, header);
  SetCell(t, 2, 1, "1. Годовая сумма амортизации оборудования"_cp);
  SetCell(t, 2, 2, RightReal(r.totals.depreciation, 2));
  SetCell(t, 3, 0, "1");
  SetCell(t, 3, 1, "2. Стоимость текущих ремонтов оборудования"_cp);
  SetCell(t, 3, 2, RightReal(r.repairs, 2));
  SetCell(t, 4, 1, "ИТОГО"_cp);
  SetCell(t, 4, 2, RightReal(r.upkeep, 2));
  WriteTable(out, t, 2, 4, 3, "\\cСМЕТА РАСХОДОВ НА СОДЕРЖАНИЕ ОБОРУДОВАНИЯ"_cp);
}

}  // namespace

// The row prices, counts and depreciation rates are not checked here; only an empty table and the
// two shared percentages stop the computation before it starts.
bool ComputeBlock5(const ProjectData& p, BlockLog& log, Block5Results& r) {
  r.rows = RowsInUse(p.equipmentCount, kEquipmentCapacity);
  if (r.rows == 0) AddBlockError(log, "Массив оборудования пуст"_cp);
  const RequiredInput required[] = {
      {p.transportPercent, "Процент отчислений на транспортировку не определен"_cp},
      {p.installationPercent, "Процент отчислений на монтаж не определен"_cp},
  };
  CheckInputsDefined(log, required);
  if (log.logged > 0) return false;

  EquipmentCostTotals& sum = r.totals;
  for (int i = 1; i <= r.rows; ++i) {
    const EquipmentRow& row = p.equipment[i];
    // The figures are stored first and c refers to the stored copy, so the totals are built from
    // the same values the tables print.
    const EquipmentCostFigures& c = r.equipment[i] = FiguresOf(p, row);
    sum.count += row.count;
    sum.price += row.price;
    sum.transport += c.transport;
    sum.installation += c.installation;
    sum.fullCost += c.full;
    sum.equipmentCost += c.rowCost;
    sum.depreciation += c.depreciation;
  }
  // Repairs exceed depreciation at this percentage: 276 of depreciation gives 414 of repairs, and
  // upkeep is 690.
  r.repairs = sum.depreciation * kRepairPercent / 100;
  r.upkeep = r.repairs + sum.depreciation;
  // Every amount of a row enters one of these sums, so finite sums mean
  // that every figure of the block can be printed and published.
  return CheckResultsFit(log, AllFinite({sum.price, sum.transport, sum.installation, sum.fullCost, sum.equipmentCost,
                                         sum.depreciation, r.repairs, r.upkeep}));
}

void WriteBlock5(const ProjectData& p, const Block5Results& r, BlockText& out) {
  WriteFullCostTable(out, p, r);
  WriteDepreciationTable(out, p, r);
  WriteRuledLine(out, std::string("   Стоимость текущих ремонтов оборудования = "_cp) + RealToStr(r.repairs, 2) +
                          std::string(" руб"_cp));
  WriteUpkeepTable(out, r);
  WriteLine(out, "");
}

// The summary's equipmentCost receives the yearly upkeep, not the totals field of the same name.
// In the example at FiguresOf that is 690, not 2300.
void PublishBlock5(const Block5Results& r, ProjectData& p) { p.summary.equipmentCost = r.upkeep; }
