#include "veltarok/blocks/block31.h"

#include <cmath>
#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "3.1";

struct Balance {
  long long nominalDays = 0;
  Real otherAbsenceDays = 0;
  long long absenceDays = 0;
  long long attendanceDays = 0;
};

struct Results {
  int32 attendanceTimeFund = 0;
  Real listStaffCoefficient = 0;
};

// The day fields may hold anything a data file allows, so the balance is
// worked out wide; within the form's ranges it is the 16-bit result.
Balance ComputeBalance() {
  const ProjectData& p = gProject;
  Balance b;
  b.nominalDays = static_cast<long long>(p.daysInYear) - (static_cast<long long>(p.daysOff) + p.holidays);
  b.otherAbsenceDays = static_cast<Real>((b.nominalDays - p.leaveDays) * p.otherAbsencePercent) / 100;
  b.absenceDays = p.leaveDays + std::llround(b.otherAbsenceDays);
  b.attendanceDays = b.nominalDays - b.absenceDays;
  return b;
}

int EquipmentRows() { return RowsInUse(gProject.equipmentCount, kEquipmentCapacity); }

void Validate() {
  const ProjectData& p = gProject;
  if (EquipmentRows() == 0) AddBlockError(kBlock, "Массив оборудования пуст"_cp);
  const RequiredInput required[] = {
      {p.daysInYear, "Количество дней в году не определено"_cp},
      {p.holidays, "Количество праздничных дней не определено"_cp},
      {p.daysOff, "Количество выходных дней не определено"_cp},
      {p.leaveDays, "Количество очередных отпусков не определено"_cp},
      {p.otherAbsencePercent, "Количество невыходов не определено"_cp},
      {p.shiftLength, "Продолжительность смены не определена"_cp},
      {p.shiftDowntime, "Внутрисменные простои не определены"_cp},
  };
  CheckInputsDefined(kBlock, required);
  // Checked on whatever the fields hold, defined or not, as the balance
  // itself would be computed.
  if (ComputeBalance().attendanceDays == 0) AddBlockError(kBlock, "Проверьте данные. Деление на ноль."_cp);
}

void WriteBalanceTable(BlockFile& out, const Balance& b, const Results& r) {
  const ProjectData& p = gProject;
  long long workingDays = static_cast<long long>(p.daysInYear) - p.holidays;
  long long averageHours = (static_cast<long long>(p.shiftLength) - p.shiftDowntime) * b.attendanceDays;

  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {60, 10, 11});
  constexpr HeaderRow header[] = {
      {"1", {"\\cНаименование"_cp, "\\cЕд.измерен"_cp, "\\cКоличество"_cp}},
  };
  SetHeaderRows(t, header);

  const std::string day = RightText("день"_cp);
  const std::string hour = RightText("час"_cp);
  struct Line {
    std::string_view item;
    std::string unit;
    std::string value;
  };
  const Line rows[] = {
      {"Календарный фонд рабочего времени"_cp, day, RightText(IntToStr(p.daysInYear))},
      {"Количество праздничных и выходных дней"_cp, day,
       RightWhole(static_cast<long long>(p.daysOff) + p.holidays)},
      {"Номинальное время"_cp, day, RightWhole(b.nominalDays)},
      {"Невыходы:"_cp, day, RightWhole(b.absenceDays)},
      {"1. Очередные и дополнительные отпуска"_cp, "", RightText(IntToStr(p.leaveDays))},
      {"2. Прочие невыходы"_cp, "", RightReal(b.otherAbsenceDays, 0)},
      {"Явочное время"_cp, day, RightWhole(r.attendanceTimeFund)},
      {"Количество дней работы предприятия"_cp, RightText("дней"_cp), RightWhole(workingDays)},
      {"Продолжительность смены"_cp, hour, RightText(IntToStr(p.shiftLength))},
      {"Внутрисменные простои"_cp, hour, RightText(IntToStr(p.shiftDowntime))},
      {"Среднее число часов работы одного среднесписочного рабочего"_cp, hour, RightWhole(averageHours)},
      {"Коэффициент списочного состава"_cp, "", RightReal(r.listStaffCoefficient, 2)},
  };
  int row = 1;
  for (const Line& line : rows) {
    ++row;
    SetCell(t, row, 1, line.item);
    SetCell(t, row, 2, line.unit);
    SetCell(t, row, 3, line.value);
  }
  WriteTable(out, t, 3, row, 3, "\\cРАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ"_cp);
}

void WriteStaffTable(BlockFile& out) {
  const ProjectData& p = gProject;
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {20, 7, 6, 7, 8, 8, 17});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование обор-ия"_cp, "\\cЕдиница"_cp, "\\cКол-во"_cp, "\\cНорма"_cp, "\\iКоличество рабоч."_cp, "",
        "\\cПрофессии"_cp}},
      {"", {"", "\\cизмерен"_cp, "", "\\cобслуж."_cp, "\\i────────┬────────"_cp}},
      {"1", {"", "", "", "", "расчетн."_cp, "принято"_cp}},
  };
  SetHeaderRows(t, header);

  int r = 3;
  Real staffSum = 0;
  const int rowCount = EquipmentRows();
  for (int i = 1; i <= rowCount; ++i) {
    const EquipmentRow& e = p.equipment[i];
    if (e.serviceNorm == 0) continue;
    ++r;
    Real rowStaff = static_cast<Real>(e.count) * e.serviceNorm;
    staffSum += rowStaff;
    SetCell(t, r, 1, e.name);
    SetCell(t, r, 2, "\\cшт."_cp);
    SetCell(t, r, 3, RightText(IntToStr(e.count)));
    SetCell(t, r, 4, RightReal(e.serviceNorm, 3));
    SetCell(t, r, 5, RightReal(rowStaff, 3));
  }

  // The sum stays a Real: rows from a data file may add up beyond any
  // integer. A small negative sum rounds to -0, which prints as 0.
  Real staffAccepted = std::round(staffSum);
  if (staffAccepted == 0) staffAccepted = 0;
  int dutyWorkers = p.dskCalculation == 1 ? 1 : 2;
  Real staffTotal = staffAccepted + dutyWorkers;

  SetCell(t, r, 0, "1");
  SetCell(t, r + 1, 1, "Принято"_cp);
  SetCell(t, r + 1, 6, RightReal(staffAccepted, 0));
  SetCell(t, r + 2, 0, "1");
  SetCell(t, r + 2, 1, "Дежурные рабочие"_cp);
  SetCell(t, r + 2, 6, RightWhole(dutyWorkers));
  SetCell(t, r + 3, 1, "ИТОГО"_cp);
  SetCell(t, r + 3, 6, RightReal(staffTotal, 0));
  WriteTable(out, t, 7, r + 3, 3, "\\cРАСЧЕТ ЯВОЧНОГО ШТАТА ОСНОВНЫХ РАБОЧИХ"_cp);
}

void Calculate(BlockFile& out, Results& r) {
  const ProjectData& p = gProject;
  Balance b = ComputeBalance();
  // Validation has made sure the attendance days are not zero.
  r.attendanceTimeFund = static_cast<int32>(b.attendanceDays);
  long long workingDays = static_cast<long long>(p.daysInYear) - p.holidays;
  r.listStaffCoefficient = static_cast<Real>(workingDays) / static_cast<Real>(b.attendanceDays);
  WriteBalanceTable(out, b, r);
  WriteStaffTable(out);
}

void Publish(const Results& r) {
  gProject.attendanceTimeFund = r.attendanceTimeFund;
  gProject.listStaffCoefficient = r.listStaffCoefficient;
}

}  // namespace

FileFault CalcBlock31(std::string_view fileName) { return RunBlock<Results>(fileName, Validate, Calculate, Publish); }
