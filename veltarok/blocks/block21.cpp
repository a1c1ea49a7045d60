#include "veltarok/blocks/block21.h"

#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "2.1";
constexpr Real kLoadCoefficient = 0.75;

struct EnergyFigures {
  Real totalPower = 0;  // kW of all units of the row
  Real energy = 0;      // annual consumption
  Real cost = 0;        // annual cost, roubles
};

EnergyFigures CalcEnergyFigures(const EnergyConsumer& c, int32 hours, Real price) {
  EnergyFigures f;
  f.totalPower = static_cast<Real>(c.count) * c.power;
  f.energy = ((f.totalPower * kLoadCoefficient) * static_cast<Real>(hours)) / c.efficiency;
  f.cost = f.energy * price;
  return f;
}

}  // namespace

void SetEnergyTableHeader(ReportTable& table, std::string_view powerTitle, std::string_view perUnitTitle,
                          std::string_view costTitle) {
  SetColumnWidths(table, {20, 4, 6, 8, 5, 4, 6, 12, 12});

  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование обор-ия"_cp, "К-во"_cp, "", "", " КПД"_cp, "Коэф"_cp, "Число"_cp, "\\cГодовой"_cp,
        "\\cСтоимость"_cp}},
      {"", {"", "\\cшт"_cp, "\\i──────┬────────"_cp, "", "", "\\cзагр"_cp, "\\cчасов"_cp, "\\cрасход"_cp}},
      {"1", {"", "", "", "\\cобщая"_cp, "", "", "\\cработы"_cp, "\\cэл/эн.(кВт)"_cp, "\\c(рублей)"_cp}},
  };
  SetHeaderRows(table, header);
  // The titles that tell the equipment and the lamps apart.
  SetCell(table, 1, 3, powerTitle);
  SetCell(table, 2, 9, costTitle);
  SetCell(table, 3, 3, perUnitTitle);
}

bool AddEnergyRow(ReportTable& table, EnergyTotals& totals, std::string_view blockNumber, int row, bool last,
                  const EnergyConsumer& consumer, int32 hours, Real price) {
  EnergyFigures f = CalcEnergyFigures(consumer, hours, price);
  if (!CheckResultsFit(blockNumber, AllFinite({consumer.power, consumer.efficiency, f.totalPower, f.energy, f.cost})))
    return false;
  totals.count += consumer.count;
  totals.energy += f.energy;
  totals.cost += f.cost;

  SetCell(table, row, 0, last ? "1" : "");
  SetCell(table, row, 1, consumer.name);
  SetCell(table, row, 2, RightText(IntToStr(consumer.count)));
  SetCell(table, row, 3, RightReal(consumer.power, 2));
  SetCell(table, row, 4, RightReal(f.totalPower, 2));
  SetCell(table, row, 5, RightReal(consumer.efficiency, 2));
  SetCell(table, row, 6, RightReal(kLoadCoefficient, 2));
  SetCell(table, row, 7, RightText(LongToStr(hours)));
  SetCell(table, row, 8, RightReal(f.energy, 1));
  SetCell(table, row, 9, RightReal(f.cost, 2));
  return true;
}

namespace {

struct Block21Results {
  Real totalCost = 0;
};

// The standard rows, whatever count the record holds.
int StandardRows() { return RowsInUse(gProject.mainEquipmentCount, kEquipmentCapacity); }

void ValidateBlock21() {
  const ProjectData& p = gProject;
  if (StandardRows() == 0) AddBlockError(kBlock, "Массив оборудования пуст"_cp);
  const RequiredInput required[] = {
      {p.electricityPrice, "Цена 1кВт/ч не определена. "_cp},
      {p.equipmentHoursPerYear, "Годовое число часов работы не определено (считать блок1)"_cp},
  };
  CheckInputsDefined(kBlock, required);
  for (int i = 1; i <= StandardRows(); ++i)
    if (p.equipment[i].efficiency == 0.0)
      AddBlockError(kBlock, std::string("У "_cp) + IntToStr(static_cast<int16>(i)) +
                                std::string(" оборудования КПД не должен = 0"_cp));
}

void CalculateBlock21(BlockFile& out, Block21Results& results) {
  const ProjectData& p = gProject;
  const int rows = StandardRows();
  const int32 hours = p.equipmentHoursPerYear;
  ReportTable table;
  ClearTable(table);
  SetEnergyTableHeader(table, "\\iМощность двигат"_cp, "\\cагрег."_cp, "\\cэл/энергии"_cp);

  EnergyTotals totals;
  for (int i = 1; i <= rows; ++i) {
    const EquipmentRow& e = p.equipment[i];
    if (!AddEnergyRow(table, totals, kBlock, i + 3, i == rows, {e.name, e.count, e.power, e.efficiency}, hours,
                      p.electricityPrice))
      return;
  }
  if (!CheckResultsFit(kBlock, AllFinite({totals.energy, totals.cost}))) return;

  const int total = rows + 4;
  SetCell(table, total, 1, "ИТОГО:"_cp);
  SetCell(table, total, 2, RightText(LongToStr(totals.count)));
  SetCell(table, total, 6, RightReal(kLoadCoefficient, 2));
  SetCell(table, total, 7, RightText(LongToStr(hours)));
  SetCell(table, total, 8, RightReal(totals.energy, 1));
  SetCell(table, total, 9, RightReal(totals.cost, 2));
  WriteTable(out, table, kEnergyTableColumns, total, 3, "\\cСМЕТА НА ЭЛЕКТРОЭНЕРГИЮ"_cp);
  results = {totals.cost};
}

void PublishBlock21(const Block21Results& results) {
  gProject.summary.electricityCost = results.totalCost;
}

}  // namespace

FileFault CalcBlock21(std::string_view fileName) {
  return RunBlock<Block21Results>(fileName, ValidateBlock21, CalculateBlock21, PublishBlock21);
}
