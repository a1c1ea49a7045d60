#include "veltarok/blocks/block22.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"

namespace {

constexpr std::string_view kBlock = "2.2";
constexpr int kColumns = 6;

struct Block22Results {
  Real totalCost = 0;
};

void ValidateBlock22() {
  const ProjectData& p = gProject;
  const RequiredInput required[] = {
      {p.equipmentHoursPerYear, "Годовое число часов работы не определено (считать блок1)"_cp},
      {p.oreToDrying, "Объем руды на сушку не определен"_cp},
      {p.fuelNorm, "Норма расхода топлива не определена"_cp},
      {p.fuelPrice, "Цена топлива не определена"_cp},
  };
  CheckInputsDefined(kBlock, required);
  if (p.equipmentHoursPerYear == 0)
    AddBlockError(kBlock, "Годовое число часов работы не должно быть равно 0 (считать блок1)"_cp);
  if (p.fuelNorm == 0.0) AddBlockError(kBlock, "Норма расхода топлива не должно быть равна 0"_cp);
}

void SetHeader(ReportTable& table) {
  SetColumnWidths(table, {14, 7, 13, 13, 10, 13});
  constexpr HeaderRow header[] = {
      {"", {"\\cГодовой"_cp, "\\cЕденица"_cp, "\\cНорма расхода"_cp, "\\cГодовой"_cp, "\\cЦена"_cp, "\\cОбщая"_cp}},
      {"", {"\\cобъем"_cp, "\\cизмерен"_cp, "\\cтоплива на"_cp, "\\cрасход"_cp, "\\cединицы"_cp, "\\cстоимость"_cp}},
      {"1", {"\\cпродукции"_cp, "", "\\cединицу обор."_cp, "\\cтоплива"_cp, "\\cтопл.(руб)"_cp, "\\cтоплива(руб)"_cp}},
  };
  SetHeaderRows(table, header);
}

void CalculateBlock22(BlockFile& out, Block22Results& results) {
  const ProjectData& p = gProject;
  ReportTable table;
  ClearTable(table);
  SetHeader(table);
  Real totalCost = 0;
  if (RowsInUse(p.mainEquipmentCount, kEquipmentCapacity) > 0) {
    // 64 bits: every volume the forms allow fits, and so does the product
    // of any two 32-bit values a data file may hold.
    std::int64_t annualVolume = std::int64_t{p.oreToDrying} * std::int64_t{p.equipmentHoursPerYear};
    Real fuel = std::round(static_cast<Real>(annualVolume) * p.fuelNorm);
    // Beyond 2^63 the consumption has no 64-bit value.
    if (!CheckResultsFit(kBlock, AllFinite({p.fuelNorm, p.fuelPrice}) && std::fabs(fuel) < 0x1p63)) return;
    std::int64_t annualFuel = static_cast<std::int64_t>(fuel);
    totalCost = static_cast<Real>(annualFuel) * p.fuelPrice;
    if (!CheckResultsFit(kBlock, AllFinite({totalCost}))) return;

    SetCell(table, 4, 1, RightWhole(annualVolume));
    SetCell(table, 4, 2, "\\cтонна"_cp);
    SetCell(table, 4, 3, RightReal(p.fuelNorm, 5));
    SetCell(table, 4, 4, RightWhole(annualFuel));
    SetCell(table, 4, 5, RightReal(p.fuelPrice, 2));
    SetCell(table, 4, 6, RightReal(totalCost, 2));
    WriteTable(out, table, kColumns, 4, 3, "\\cСМЕТА ЗАТРАТ НА ТОПЛИВО"_cp);
  } else {
    WriteLine(out, "");
  }
  results = {totalCost};
}

void PublishBlock22(const Block22Results& results) {
  gProject.summary.fuelCost = results.totalCost;
}

}  // namespace

FileFault CalcBlock22(std::string_view fileName) {
  return RunBlock<Block22Results>(fileName, ValidateBlock22, CalculateBlock22, PublishBlock22);
}
