#include "veltarok/blocks/block5.h"

#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "5";
// Current repairs cost this many percent of the annual depreciation.
constexpr Real kRepairPercent = 150;

struct Block5Results {
  Real equipmentCost = 0;
};

int RowCount() { return RowsInUse(gProject.equipmentCount, kEquipmentCapacity); }

struct UnitCost {
  Real transport;
  Real installation;
  Real full;
  Real rowCost;  // all units of the row
};

UnitCost CostOf(const EquipmentRow& row) {
  UnitCost c{};
  c.transport = row.price * gProject.transportPercent / 100;
  c.installation = row.price * gProject.installationPercent / 100;
  c.full = (row.price + c.transport) + c.installation;
  c.rowCost = row.count * c.full;
  return c;
}

void Validate() {
  if (RowCount() == 0) AddBlockError(kBlock, "Массив оборудования пуст"_cp);
  const RequiredInput required[] = {
      {gProject.transportPercent, "Процент отчислений на транспортировку не определен"_cp},
      {gProject.installationPercent, "Процент отчислений на монтаж не определен"_cp},
  };
  CheckInputsDefined(kBlock, required);
}

struct Totals {
  int32 count = 0;  // summed wide: 30 rows of 9999 do not fit 16 bits
  Real price = 0;
  Real transport = 0;
  Real installation = 0;
  Real fullCost = 0;
  Real equipmentCost = 0;
};

Totals FillFullCostTable(ReportTable& t, int n) {
  ClearTable(t);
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

  Totals sum;
  for (int i = 1; i <= n; ++i) {
    const EquipmentRow& row = gProject.equipment[i];
    UnitCost c = CostOf(row);
    sum.count += row.count;
    sum.price += row.price;
    sum.transport += c.transport;
    sum.installation += c.installation;
    sum.fullCost += c.full;
    sum.equipmentCost += c.rowCost;
    int r = i + 4;
    if (i == n) SetCell(t, r, 0, "1");
    SetCell(t, r, 1, row.name);
    SetCell(t, r, 2, RightText(IntToStr(row.count)));
    SetCell(t, r, 3, RightReal(row.price, 0));
    SetCell(t, r, 4, RightReal(c.transport, 2));
    SetCell(t, r, 5, RightReal(c.installation, 2));
    SetCell(t, r, 6, RightReal(c.full, 2));
    SetCell(t, r, 7, RightReal(c.rowCost, 2));
  }
  int r = n + 5;
  SetCell(t, r, 1, "ИТОГО"_cp);
  SetCell(t, r, 2, RightText(LongToStr(sum.count)));
  SetCell(t, r, 3, RightReal(sum.price, 0));
  SetCell(t, r, 4, RightReal(sum.transport, 2));
  SetCell(t, r, 5, RightReal(sum.installation, 2));
  SetCell(t, r, 6, RightReal(sum.fullCost, 2));
  SetCell(t, r, 7, RightReal(sum.equipmentCost, 2));
  return sum;
}

Real FillDepreciationTable(ReportTable& t, int n, const Totals& sum) {
  ClearTable(t);
  SetColumnWidths(t, {30, 6, 11, 5, 10});
  constexpr HeaderRow header[] = {
      {"", {"\\cНаименование оборудования"_cp, "\\cКол-во"_cp, "\\cСтоимость"_cp, "\\cНорма"_cp, "\\cАмортизац."_cp}},
      {"1", {"", "", "\\cоборудован."_cp, "\\cаморт"_cp, "\\cотчисления"_cp}},
  };
  SetHeaderRows(t, header);

  Real totalDepreciation = 0;
  for (int i = 1; i <= n; ++i) {
    const EquipmentRow& row = gProject.equipment[i];
    Real cost = CostOf(row).rowCost;
    Real depreciation = cost * row.depreciationRate / 100;
    totalDepreciation += depreciation;
    int r = i + 2;
    if (i == n) SetCell(t, r, 0, "1");
    SetCell(t, r, 1, row.name);
    SetCell(t, r, 2, RightText(IntToStr(row.count)));
    SetCell(t, r, 3, RightReal(cost, 2));
    SetCell(t, r, 4, RightReal(row.depreciationRate, 2));
    SetCell(t, r, 5, RightReal(depreciation, 2));
  }
  int r = n + 3;
  SetCell(t, r, 1, "ИТОГО"_cp);
  SetCell(t, r, 2, RightText(LongToStr(sum.count)));
  SetCell(t, r, 3, RightReal(sum.equipmentCost, 2));
  SetCell(t, r, 5, RightReal(totalDepreciation, 2));
  return totalDepreciation;
}

void WriteUpkeepTable(BlockFile& out, Real depreciation, Real repairs, Real upkeep) {
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {50, 15});
  constexpr HeaderRow header[] = {
      {"1", {"\\cНаименование статей"_cp, "\\cСумма (руб)"_cp}},
  };
  SetHeaderRows(t, header);
  SetCell(t, 2, 1, "1. Годовая сумма амортизации оборудования"_cp);
  SetCell(t, 2, 2, RightReal(depreciation, 2));
  SetCell(t, 3, 0, "1");
  SetCell(t, 3, 1, "2. Стоимость текущих ремонтов оборудования"_cp);
  SetCell(t, 3, 2, RightReal(repairs, 2));
  SetCell(t, 4, 1, "ИТОГО"_cp);
  SetCell(t, 4, 2, RightReal(upkeep, 2));
  WriteTable(out, t, 2, 4, 3, "\\cСМЕТА РАСХОДОВ НА СОДЕРЖАНИЕ ОБОРУДОВАНИЯ"_cp);
}

void Calculate(BlockFile& out, Block5Results& results) {
  int n = RowCount();
  ReportTable fullCost;
  ReportTable depreciation;
  Totals sum = FillFullCostTable(fullCost, n);
  Real totalDepreciation = FillDepreciationTable(depreciation, n, sum);
  Real repairs = totalDepreciation * kRepairPercent / 100;
  Real upkeep = repairs + totalDepreciation;
  // Every amount of a row enters one of these sums, so finite sums mean
  // that every figure of the block can be printed and published.
  if (!CheckResultsFit(kBlock, AllFinite({sum.price, sum.transport, sum.installation, sum.fullCost,
                                          sum.equipmentCost, totalDepreciation, repairs, upkeep})))
    return;
  results = {upkeep};

  WriteTable(out, fullCost, 7, n + 5, 3, "\\cРАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ"_cp);
  WriteTable(out, depreciation, 5, n + 3, 3, "");
  WriteRuledLine(out, std::string("   Стоимость текущих ремонтов оборудования = "_cp) + RealToStr(repairs, 2) +
                          std::string(" руб"_cp));

  WriteUpkeepTable(out, totalDepreciation, repairs, results.equipmentCost);
  WriteLine(out, "");
}

void Publish(const Block5Results& results) {
  gProject.summary.equipmentCost = results.equipmentCost;
}

}  // namespace

FileFault CalcBlock5(std::string_view fileName) {
  return RunBlock<Block5Results>(fileName, Validate, Calculate, Publish);
}
