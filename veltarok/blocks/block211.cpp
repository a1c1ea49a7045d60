#include "veltarok/blocks/block211.h"

#include <string>

#include "veltarok/blocks/block21.h"
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "2.1.1";

struct Block211Results {
  Real totalCost = 0;
};

int LampRows() { return RowsInUse(gProject.lampCount, kLampCapacity); }

void ValidateBlock211() {
  const ProjectData& p = gProject;
  if (LampRows() == 0) AddBlockError(kBlock, "Массив ламп пуст"_cp);
  const RequiredInput priceAndEfficiency[] = {
      {p.electricityPrice, "Цена 1кВт/ч не определена. (см блок 2.1.)"_cp},
      {p.lampEfficiency, "КПД лампы не определен"_cp},
  };
  CheckInputsDefined(kBlock, priceAndEfficiency);
  // A zero efficiency is reported before undefined hours.
  if (p.lampEfficiency == 0.0) AddBlockError(kBlock, "КПД лампы не должне быть равен 0"_cp);
  const RequiredInput hours[] = {{p.lampHoursPerYear, "Число часов работы ламп не определено"_cp}};
  CheckInputsDefined(kBlock, hours);
}

void CalculateBlock211(BlockFile& out, Block211Results& results) {
  const ProjectData& p = gProject;
  const int rows = LampRows();
  const int32 hours = p.lampHoursPerYear;
  ReportTable table;
  ClearTable(table);
  SetEnergyTableHeader(table, "\\iМощность лампы"_cp, "\\cед."_cp, "\\cосвещения"_cp);

  EnergyTotals totals;
  for (int i = 1; i <= rows; ++i) {
    const LampRow& lamp = p.lamps[i];
    std::string name = std::string(" Лампа - "_cp) + IntToStr(static_cast<int16>(i));
    if (!AddEnergyRow(table, totals, kBlock, i + 3, i == rows, {name, lamp.count, lamp.power, p.lampEfficiency},
                      hours, p.electricityPrice))
      return;
  }
  if (!CheckResultsFit(kBlock, AllFinite({totals.energy, totals.cost}))) return;

  const int total = rows + 4;
  SetCell(table, total, 1, "  ИТОГО:"_cp);
  SetCell(table, total, 2, RightText(LongToStr(totals.count)));
  SetCell(table, total, 8, RightReal(totals.energy, 1));
  SetCell(table, total, 9, RightReal(totals.cost, 2));
  WriteTable(out, table, kEnergyTableColumns, total, 3, "\\cРАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ"_cp);
  results = {totals.cost};
}

void PublishBlock211(const Block211Results& results) {
  gProject.summary.lightingCost = results.totalCost;
}

}  // namespace

FileFault CalcBlock211(std::string_view fileName) {
  return RunBlock<Block211Results>(fileName, ValidateBlock211, CalculateBlock211, PublishBlock211);
}
