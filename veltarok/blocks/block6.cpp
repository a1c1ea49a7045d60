#include "veltarok/blocks/block6.h"

#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "6";
// Current repairs cost this many percent of the structures' total cost.
constexpr Real kRepairPercent = 0.03;

struct Block6Results {
  Real structuresDepreciation = 0;
  Real structuresRepairCost = 0;
};

int RowCount() { return RowsInUse(gProject.structureCount, kStructureCapacity); }

void Validate() {
  if (RowCount() == 0) AddBlockError(kBlock, "Массив строений пуст"_cp);
  const RequiredInput required[] = {
      {gProject.structuresDepreciationRate, "Норма амортизации сооружений не определена"_cp},
  };
  CheckInputsDefined(kBlock, required);
}

void Calculate(BlockFile& out, Block6Results& results) {
  const Real rate = gProject.structuresDepreciationRate;
  Real totalVolume = 0;
  Real totalPrice = 0;  // a plain sum of the prices of 1 cubic metre
  Real totalCost = 0;
  Real totalDepreciation = 0;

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

  int n = RowCount();
  for (int i = 1; i <= n; ++i) {
    const StructureRow& row = gProject.structures[i];
    totalVolume += row.volume;
    totalPrice += row.pricePerCubicMetre;
    Real cost = row.volume * row.pricePerCubicMetre;
    totalCost += cost;
    Real depreciation = (cost * rate) / 100.0;
    totalDepreciation += depreciation;
    int r = i + 2;
    if (i == n) SetCell(t, r, 0, "1");
    SetCell(t, r, 1, row.name);
    SetCell(t, r, 2, "куб.м"_cp);
    SetCell(t, r, 3, RightReal(row.volume, 1));
    SetCell(t, r, 4, RightReal(row.pricePerCubicMetre, 2));
    SetCell(t, r, 5, RightReal(cost, 2));
    SetCell(t, r, 6, RightReal(rate, 2));
    SetCell(t, r, 7, RightReal(depreciation, 2));
  }
  int r = n + 3;
  SetCell(t, r, 1, "ИТОГО"_cp);
  SetCell(t, r, 3, RightReal(totalVolume, 1));
  SetCell(t, r, 4, RightReal(totalPrice, 2));
  SetCell(t, r, 5, RightReal(totalCost, 2));
  SetCell(t, r, 6, RightReal(rate, 2));
  SetCell(t, r, 7, RightReal(totalDepreciation, 2));
  Real repairCost = (totalCost * kRepairPercent) / 100.0;
  // Every amount of a row enters one of these sums, so finite sums mean
  // that every figure of the block can be printed and published.
  if (!CheckResultsFit(kBlock, AllFinite({totalVolume, totalPrice, totalCost, totalDepreciation, repairCost})))
    return;
  results = {totalDepreciation, repairCost};

  WriteTable(out, t, 7, n + 3, 3, "\\cАМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ"_cp);

  WriteRuledLine(out, std::string("   Стоимость текущих ремонтов капитальных сооружений = "_cp) +
                          RealToStr(results.structuresRepairCost, 2) + std::string(" руб"_cp));
}

void Publish(const Block6Results& results) {
  gProject.summary.structuresDepreciation = results.structuresDepreciation;
  gProject.summary.structuresRepairCost = results.structuresRepairCost;
}

}  // namespace

FileFault CalcBlock6(std::string_view fileName) {
  return RunBlock<Block6Results>(fileName, Validate, Calculate, Publish);
}
