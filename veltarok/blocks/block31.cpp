/*
 * Works out how many days and hours one worker is present in a year, and how many main workers the
 * equipment needs. ComputeBlock31 derives the day balance through BalanceOf, then the list staff
 * coefficient from it, and separately sums count times service norm over the equipment.
 * WriteBlock31 prints the balance table and the staff table from the stored results.
 * PublishBlock31 copies two of the figures back into the project, so it belongs after a successful
 * compute.
 */
#include "veltarok/blocks/block31.h"

#include <cmath>
#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {

// With 365 days, 104 days off, 10 holidays, 24 days of leave and 10 percent other absence: nominal
// 251, other absence (251 - 24) * 10 / 100 = 22.7, absence 24 + 23 = 47, attendance 204.
WorkTimeBalance BalanceOf(const ProjectData& p) {
  WorkTimeBalance b;
  b.nominalDays = static_cast<long long>(p.daysInYear) - (static_cast<long long>(p.daysOff) + p.holidays);
  // The percentage applies to the days left after leave. The product becomes a Real before the
  // division, so the fraction survives until llround takes whole days below.
  b.otherAbsenceDays = static_cast<Real>((b.nominalDays - p.leaveDays) * p.otherAbsencePercent) / 100;
  b.absenceDays = p.leaveDays + std::llround(b.otherAbsenceDays);
  b.attendanceDays = b.nominalDays - b.absenceDays;
  return b;
}

void WriteBalanceTable(BlockText& out, const ProjectData& p, const Block31Results& r) {
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {60, 10, 11});
  constexpr HeaderRow header[] = {
      {"1", {"\\cНаименование"_cp, "\\cЕд.измерен"_cp, "\\cКоличество"_cp}},
  };
  SetHeaderRows(t, header);

  const WorkTimeBalance& b = r.balance;
  const std::string day = RightText("день"_cp);
  const std::string hour = RightText("час"_cp);
  struct Line {
    std::string_view item;
    std::string unit;
    std::string value;
  };
  const Line rows[] = {
      {"Календарный фонд рабочего времени"_cp, day, RightText(IntToStr(p.daysInYear))},
      {"Количество праздничных и выходных дней"_cp, day, RightWhole(r.daysOffAndHolidays)},
      {"Номинальное время"_cp, day, RightWhole(b.nominalDays)},
      {"Невыходы:"_cp, day, RightWhole(b.absenceDays)},
      {"1. Очередные и дополнительные отпуска"_cp, "", RightText(IntToStr(p.leaveDays))},
      {"2. Прочие невыходы"_cp, "", RightReal(b.otherAbsenceDays, 0)},
      {"Явочное время"_cp, day, RightWhole(r.attendanceTimeFund)},
      {"Количество дней работы предприятия"_cp, RightText("дней"_cp), RightWhole(r.workingDays)},
      {"Продолжительность смены"_cp, hour, RightText(IntToStr(p.shiftLength))},
      {"Внутрисменные простои"_cp, hour, RightText(IntToStr(p.shiftDowntime))},
      {"Среднее число часов работы одного среднесписочного рабочего"_cp, hour, RightWhole(r.averageHours)},
      {"Коэффициент списочного состава"_cp, "", RightReal(r.listStaffCoefficient, 2)},
  };
  // Row 1 is the header, and the counter is raised before use, so the items start at row 2 and row
  // ends as the last line of the table.
  int row = 1;
  for (const Line& line : rows) {
    ++row;
    SetCell(t, row, 1, line.item);
    SetCell(t, row, 2, line.unit);
    SetCell(t, row, 3, line.value);
  }
  WriteTable(out, t, 3, row, 3, "\\cРАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ"_cp);
}

// A row without a service norm needs no workers and is not listed.
bool Staffed(const EquipmentRow& e) { return e.serviceNorm != 0; }

void WriteStaffTable(BlockText& out, const ProjectData& p, const Block31Results& r) {
  ReportTable t;
  ClearTable(t);
  // The ruling in the second header line is drawn to these widths, 8 and 8 dashes for columns 5
  // and 6, so the two change together.
  SetColumnWidths(t, {20, 7, 6, 7, 8, 8, 17});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование обор-ия"_cp, "\\cЕдиница"_cp, "\\cКол-во"_cp, "\\cНорма"_cp, "\\iКоличество рабоч."_cp, "",
        "\\cПрофессии"_cp}},
      {"", {"", "\\cизмерен"_cp, "", "\\cобслуж."_cp, "\\i────────┬────────"_cp}},
      {"1", {"", "", "", "", "расчетн."_cp, "принято"_cp}},
  };
  SetHeaderRows(t, header);

  int line = 3;
  for (int i = 1; i <= r.equipmentRows; ++i) {
    const EquipmentRow& e = p.equipment[i];
    if (!Staffed(e)) continue;
    ++line;
    SetCell(t, line, 1, e.name);
    SetCell(t, line, 2, "\\cшт."_cp);
    SetCell(t, line, 3, RightText(IntToStr(e.count)));
    SetCell(t, line, 4, RightReal(e.serviceNorm, 3));
    SetCell(t, line, 5, RightReal(r.rowStaff[i], 3));
  }
  // Marks the last equipment line. With no staffed row, line is still 3, the header line that
  // carries the same mark already.
  SetCell(t, line, 0, "1");
  SetCell(t, line + 1, 1, "Принято"_cp);
  SetCell(t, line + 1, 6, RightReal(r.staffAccepted, 0));
  SetCell(t, line + 2, 0, "1");
  SetCell(t, line + 2, 1, "Дежурные рабочие"_cp);
  SetCell(t, line + 2, 6, RightWhole(r.dutyWorkers));
  SetCell(t, line + 3, 1, "ИТОГО"_cp);
  SetCell(t, line + 3, 6, RightReal(r.staffTotal, 0));
  WriteTable(out, t, 7, line + 3, 3, "\\cРАСЧЕТ ЯВОЧНОГО ШТАТА ОСНОВНЫХ РАБОЧИХ"_cp);
}

}  // namespace

// All the checks run before the first return, so one attempt reports every missing input. A false
// return leaves equipmentRows and balance filled in and the other results untouched.
bool ComputeBlock31(const ProjectData& p, BlockLog& log, Block31Results& r) {
  r.equipmentRows = RowsInUse(p.equipmentCount, kEquipmentCapacity);
  if (r.equipmentRows == 0) AddBlockError(log, "Массив оборудования пуст"_cp);
  const RequiredInput required[] = {
      {p.daysInYear, "Количество дней в году не определено"_cp},
      {p.holidays, "Количество праздничных дней не определено"_cp},
      {p.daysOff, "Количество выходных дней не определено"_cp},
      {p.leaveDays, "Количество очередных отпусков не определено"_cp},
      {p.otherAbsencePercent, "Количество невыходов не определено"_cp},
      {p.shiftLength, "Продолжительность смены не определена"_cp},
      {p.shiftDowntime, "Внутрисменные простои не определены"_cp},
  };
  CheckInputsDefined(log, required);
  // Checked on whatever the fields hold, defined or not, as the balance
  // itself would be computed.
  r.balance = BalanceOf(p);
  // attendanceDays is the divisor of the list staff coefficient below.
  if (r.balance.attendanceDays == 0) AddBlockError(log, "Проверьте данные. Деление на ноль."_cp);
  if (log.logged > 0) return false;

  const WorkTimeBalance& b = r.balance;
  r.daysOffAndHolidays = static_cast<long long>(p.daysOff) + p.holidays;
  r.attendanceTimeFund = static_cast<int32>(b.attendanceDays);
  // Days off are not subtracted here, unlike in nominalDays: the plant works through them while a
  // worker rests. For the example at BalanceOf this is 365 - 10 = 355, and the coefficient is 355
  // / 204, about 1.74.
  r.workingDays = static_cast<long long>(p.daysInYear) - p.holidays;
  r.averageHours = (static_cast<long long>(p.shiftLength) - p.shiftDowntime) * b.attendanceDays;
  r.listStaffCoefficient = static_cast<Real>(r.workingDays) / static_cast<Real>(b.attendanceDays);

  Real staffSum = 0;
  for (int i = 1; i <= r.equipmentRows; ++i) {
    const EquipmentRow& e = p.equipment[i];
    // The same test as in WriteStaffTable, so the rows summed are exactly the rows listed.
    if (!Staffed(e)) continue;
    r.rowStaff[i] = static_cast<Real>(e.count) * e.serviceNorm;
    staffSum += r.rowStaff[i];
  }
  // The sum stays a Real: rows from a data file may add up beyond any
  // integer. A small negative sum rounds to -0, which prints as 0.
  r.staffAccepted = std::round(staffSum);
  // -0 compares equal to 0, so this replaces it with a plain 0.
  if (r.staffAccepted == 0) r.staffAccepted = 0;
  // Duty workers do not depend on the equipment. They are added after the rounding, which keeps
  // the total whole.
  r.dutyWorkers = p.dskCalculation == 1 ? 1 : 2;
  r.staffTotal = r.staffAccepted + r.dutyWorkers;
  return true;
}

void WriteBlock31(const ProjectData& p, const Block31Results& r, BlockText& out) {
  WriteBalanceTable(out, p, r);
  WriteStaffTable(out, p, r);
}

void PublishBlock31(const Block31Results& r, ProjectData& p) {
  p.attendanceTimeFund = r.attendanceTimeFund;
  p.listStaffCoefficient = r.listStaffCoefficient;
}
