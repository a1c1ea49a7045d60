/*
 * Computes and prints the yearly electricity cost of the equipment, and supplies the row
 * arithmetic and table layout that the lighting block uses too. Each consumer's figures are worked
 * out and added to running totals; the writer then lays the stored figures out without computing
 * them again. The yearly hours come from the project, where block 1 publishes them.
 */
#include "veltarok/blocks/block21.h"

#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

bool AddEnergyFigures(BlockLog& log, const EnergyConsumer& c, int32 hours, Real price, EnergyFigures& f,
                      EnergyTotals& totals) {
  // Four units of 10 kW at efficiency 0.8, over 8000 hours at a price of 2, give 40 kW, 40 * 0.75
  // * 8000 / 0.8 = 300000 of energy and a cost of 600000.
  f.totalPower = static_cast<Real>(c.count) * c.power;
  f.energy = ((f.totalPower * kLoadCoefficient) * static_cast<Real>(hours)) / c.efficiency;
  f.cost = f.energy * price;
  // Checked before the totals change, so a row that does not fit is never added to them.
  if (!CheckResultsFit(log, AllFinite({c.power, c.efficiency, f.totalPower, f.energy, f.cost}))) return false;
  totals.count += c.count;
  totals.energy += f.energy;
  totals.cost += f.cost;
  return true;
}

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
  // The header leaves three cells empty, in columns 3 and 9, for the titles set next.
  SetHeaderRows(table, header);
  // The titles that tell the equipment and the lamps apart.
  SetCell(table, 1, 3, powerTitle);
  SetCell(table, 2, 9, costTitle);
  SetCell(table, 3, 3, perUnitTitle);
}

void SetEnergyRow(ReportTable& table, int row, bool last, std::string_view name, const EnergyConsumer& consumer,
                  const EnergyFigures& f, int32 hours) {
  SetCell(table, row, 0, last ? "1" : "");
  SetCell(table, row, 1, name);
  SetCell(table, row, 2, RightText(IntToStr(consumer.count)));
  SetCell(table, row, 3, RightReal(consumer.power, 2));
  SetCell(table, row, 4, RightReal(f.totalPower, 2));
  SetCell(table, row, 5, RightReal(consumer.efficiency, 2));
  SetCell(table, row, 6, RightReal(kLoadCoefficient, 2));
  SetCell(table, row, 7, RightText(LongToStr(hours)));
  SetCell(table, row, 8, RightReal(f.energy, 1));
  SetCell(table, row, 9, RightReal(f.cost, 2));
}

namespace {
// Used by both the computation and the table, so the printed inputs are the ones computed with.
EnergyConsumer ConsumerOf(const EquipmentRow& e) { return {e.count, e.power, e.efficiency}; }
}  // namespace

// The totals are added to and not reset here, so r must arrive freshly constructed. Rows and
// figures count from 1.
bool ComputeBlock21(const ProjectData& p, BlockLog& log, Block21Results& r) {
  // The standard rows, whatever count the record holds.
  r.rows = RowsInUse(p.mainEquipmentCount, kEquipmentCapacity);
  if (r.rows == 0) AddBlockError(log, "Массив оборудования пуст"_cp);
  const RequiredInput required[] = {
      {p.electricityPrice, "Цена 1кВт/ч не определена. "_cp},
      {p.equipmentHoursPerYear, "Годовое число часов работы не определено (считать блок1)"_cp},
  };
  CheckInputsDefined(log, required);
  for (int i = 1; i <= r.rows; ++i)
    if (p.equipment[i].efficiency == 0.0)
      AddBlockError(log, std::string("У "_cp) + IntToStr(static_cast<int16>(i)) +
                             std::string(" оборудования КПД не должен = 0"_cp));
  // All input checks come first, so the log lists every faulty row at once and no zero efficiency
  // reaches the division.
  if (log.logged > 0) return false;

  for (int i = 1; i <= r.rows; ++i)
    if (!AddEnergyFigures(log, ConsumerOf(p.equipment[i]), p.equipmentHoursPerYear, p.electricityPrice, r.figures[i],
                          r.totals))
      return false;
  // Rows that are each finite can still add up to an infinite total.
  return CheckResultsFit(log, AllFinite({r.totals.energy, r.totals.cost}));
}

void WriteBlock21(const ProjectData& p, const Block21Results& r, BlockText& out) {
  const int32 hours = p.equipmentHoursPerYear;
  ReportTable table;
  ClearTable(table);
  SetEnergyTableHeader(table, "\\iМощность двигат"_cp, "\\cагрег."_cp, "\\cэл/энергии"_cp);
  // Three header rows come first, so five consumers take table rows 4..8 and the total goes in row
  // 9.
  for (int i = 1; i <= r.rows; ++i)
    SetEnergyRow(table, i + 3, i == r.rows, p.equipment[i].name, ConsumerOf(p.equipment[i]), r.figures[i], hours);

  const int total = r.rows + 4;
  SetCell(table, total, 1, "ИТОГО:"_cp);
  SetCell(table, total, 2, RightText(LongToStr(r.totals.count)));
  SetCell(table, total, 6, RightReal(kLoadCoefficient, 2));
  SetCell(table, total, 7, RightText(LongToStr(hours)));
  SetCell(table, total, 8, RightReal(r.totals.energy, 1));
  SetCell(table, total, 9, RightReal(r.totals.cost, 2));
  WriteTable(out, table, kEnergyTableColumns, total, 3, "\\cСМЕТА НА ЭЛЕКТРОЭНЕРГИЮ"_cp);
}

void PublishBlock21(const Block21Results& r, ProjectData& p) { p.summary.electricityCost = r.totals.cost; }
