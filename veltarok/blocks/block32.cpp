/*
 * Turns the attendance staff and tariff of each profession into list staff and yearly pay.
 * ComputeBlock32 calls FiguresOf for each row, stores its figures and adds them to the column
 * sums, from which the headcount, the additional fund and the social insurance follow.
 * WriteBlock32 prints the stored figures as three tables and two closing lines. The list staff
 * coefficient and the attendance fund are results of block 3.1, so that block must be computed and
 * published before this one.
 */
#include "veltarok/blocks/block32.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {

// Shares of the hourly rate paid on top of it: at a rate of 10, a night hour adds 4 and an evening
// hour adds 2.
constexpr Real kNightSurcharge = 0.4;
constexpr Real kEveningSurcharge = 0.2;

// The integer part of the list staff, held to what the headcount field
// can take: a data file may hold rows of any size.
int32 WholePersons(Real staff) {
  Real whole = std::trunc(staff);
  // NaN has to be caught before the clamp: it passes through std::clamp, and converting it to an
  // integer is undefined. Infinities are held to the int32 limits by the clamp.
  if (std::isnan(whole)) return 0;
  return static_cast<int32>(std::clamp(whole, static_cast<Real>(std::numeric_limits<int32>::min()),
                                       static_cast<Real>(std::numeric_limits<int32>::max())));
}

// Pure arithmetic on one row, with no checks: ComputeBlock32 has tested the shared inputs before
// it calls this. Staff figures come first because the profession's fund multiplies one worker's
// pay by listStaff.
ProfessionFigures FiguresOf(const ProjectData& p, const ProfessionRow& row) {
  ProfessionFigures f;
  // Three shifts of 2 people make 6 a day; with a coefficient of 1.5 the list staff is 9. Neither
  // figure is rounded.
  f.perDayStaff = static_cast<Real>(p.shiftsPerDay) * row.attendanceStaff;
  f.listStaff = f.perDayStaff * p.listStaffCoefficient;

  f.shiftPay = static_cast<Real>(p.shiftLength) * row.tariffRate;
  // attendanceTimeFund is in days, so it multiplies the pay of a shift, not of an hour: 8 hours at
  // 10 make 80 a shift, and 200 days make 16000.
  f.tariffFund = f.shiftPay * static_cast<Real>(p.attendanceTimeFund);
  f.nightEveningPay = static_cast<Real>(row.nightHours) * row.tariffRate * kNightSurcharge +
                      static_cast<Real>(row.eveningHours) * row.tariffRate * kEveningSurcharge;
  // This bonus is a column of the pay table, taken on the tariff fund alone: 50 percent of 16000
  // is 8000. It does not enter workerBasicFund.
  f.bonusPay = f.tariffFund * row.bonusPercent / 100;
  f.extrasTotal = f.bonusPay + f.nightEveningPay + row.extraPay;

  Real extraPayShare = f.tariffFund * row.extraPay / 100;
  // The bonus inside the basic fund also covers night and evening pay: with 600 of that, 50
  // percent of 16600 is 8300.
  Real bonusShare = (f.tariffFund + f.nightEveningPay) * row.bonusPercent / 100;
  f.workerBasicFund = f.tariffFund + extraPayShare + f.nightEveningPay + bonusShare;
  f.professionFund = f.workerBasicFund * f.listStaff;
  // kRegionalCoefficient gives the addition alone, not the raised total, which is why plannedFund
  // adds professionFund again.
  f.regionalPay = f.professionFund * kRegionalCoefficient;
  f.plannedFund = f.professionFund + f.regionalPay;
  return f;
}

void WriteStaffTable(BlockText& out, const ProjectData& p, const Block32Results& r) {
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {20, 12, 12, 11, 9});
  constexpr HeaderRow header[] = {
      {"", {"\\cПрофессия"_cp, "\\cЯвочный штат"_cp, "\\cЯвочный штат"_cp, "\\cКоэффициент"_cp, "\\cСписочный"_cp}},
      {"", {"", "\\cза смену,чел"_cp, "\\cза сутки,чел"_cp, "\\cсписочного"_cp, "\\cштат за"_cp}},
      {"1", {"", "", "", "\\cсостава"_cp, "\\cсутки,чел"_cp}},
  };
  SetHeaderRows(t, header);
  for (int i = 1; i <= n; ++i) {
    const ProfessionRow& row = p.professions[i];
    const ProfessionFigures& f = r.professions[i];
    // Three header lines come first, so row i lands on line i + 3 and the totals on n + 4.
    // ComputeBlock32 refuses an empty table, so a last row exists to take the mark.
    int line = i + 3;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightReal(row.attendanceStaff, 2));
    SetCell(t, line, 3, RightReal(f.perDayStaff, 2));
    SetCell(t, line, 4, RightReal(p.listStaffCoefficient, 2));
    SetCell(t, line, 5, RightReal(f.listStaff, 2));
  }
  SetCell(t, n + 4, 1, "ИТОГО"_cp);
  SetCell(t, n + 4, 2, RightReal(r.attendanceStaff, 2));
  SetCell(t, n + 4, 3, RightReal(r.perDayStaff, 2));
  // The coefficient is common to all professions, so the total line repeats it instead of summing
  // it.
  SetCell(t, n + 4, 4, RightReal(p.listStaffCoefficient, 3));
  SetCell(t, n + 4, 5, RightReal(r.listStaff, 3));
  WriteTable(out, t, 5, n + 4, 3, "\\cЯВОЧНЫЙ И СПИСОЧНЫЙ СОСТАВ РАБОЧИХ"_cp);
}

void WritePayTable(BlockText& out, const ProjectData& p, const Block32Results& r) {
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  // The rulings in the second header line follow these widths: 5 and 6 dashes over columns 3 and
  // 4, then 7, 7, 8 and 9 over columns 7 to 10. A changed width needs its ruling changed too.
  SetColumnWidths(t, {20, 3, 5, 6, 5, 8, 7, 7, 8, 9});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование"_cp, "\\cраз"_cp, "\\iТариф.ставка"_cp, "", "\\cФонд"_cp, "\\cТарифный"_cp,
        "\\i    Доплаты к зар.плате (руб)"_cp}},
      {"",
       {"\\cпрофессии"_cp, "ряд"_cp, "\\i─────┬──────"_cp, "", "рабоч"_cp, "\\cфонд"_cp,
        "\\i───────┬───────┬────────┬─────────"_cp}},
      {"1",
       {"", "", "\\cчас"_cp, "\\cсмена"_cp, "\\cврем."_cp, "\\c(руб)"_cp, "ноч/веч"_cp, "премия"_cp, " прочие"_cp,
        "  всего"_cp}},
  };
  SetHeaderRows(t, header);
  // The day fund is the same for every worker. It is formatted once and repeated in the total
  // line, as a sum of it would mean nothing.
  const std::string fundDays = RightText(LongToStr(p.attendanceTimeFund));
  for (int i = 1; i <= n; ++i) {
    const ProfessionRow& row = p.professions[i];
    const ProfessionFigures& f = r.professions[i];
    int line = i + 3;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightText(IntToStr(row.grade)));
    SetCell(t, line, 3, RightReal(row.tariffRate, 2));
    SetCell(t, line, 4, RightReal(f.shiftPay, 2));
    SetCell(t, line, 5, fundDays);
    SetCell(t, line, 6, RightReal(f.tariffFund, 2));
    SetCell(t, line, 7, RightReal(f.nightEveningPay, 2));
    SetCell(t, line, 8, RightReal(f.bonusPay, 2));
    SetCell(t, line, 9, RightReal(row.extraPay, 2));
    SetCell(t, line, 10, RightReal(f.extrasTotal, 2));
  }
  SetCell(t, n + 4, 1, "ИТОГО"_cp);
  SetCell(t, n + 4, 5, fundDays);
  SetCell(t, n + 4, 6, RightReal(r.tariffFund, 2));
  SetCell(t, n + 4, 7, RightReal(r.nightEveningPay, 2));
  SetCell(t, n + 4, 8, RightReal(r.bonusPay, 2));
  SetCell(t, n + 4, 9, RightReal(r.extraPay, 2));
  SetCell(t, n + 4, 10, RightReal(r.extrasTotal, 2));
  WriteTable(out, t, 10, n + 4, 3, "\\cФОНД ЗАРАБОТНОЙ ПЛАТЫ РАБОЧИХ"_cp);
}

void WritePlannedFundTable(BlockText& out, const ProjectData& p, const Block32Results& r) {
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {20, 13, 6, 15, 9, 13});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование"_cp, "\\cОсновной фонд"_cp, "\\cСписоч"_cp, "\\cОсновной фонд"_cp, "\\cРайонный"_cp,
        "\\cПлановый фонд"_cp}},
      {"1",
       {"\\cпрофессии"_cp, "\\cз/платы 1 раб"_cp, "\\cштат"_cp, "\\cзаработной плат"_cp, "\\cкоэфф-нт"_cp,
        "\\cзар.пл.(руб)"_cp}},
  };
  SetHeaderRows(t, header);
  for (int i = 1; i <= n; ++i) {
    const ProfessionFigures& f = r.professions[i];
    int line = i + 2;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, p.professions[i].name);
    SetCell(t, line, 2, RightReal(f.workerBasicFund, 2));
    SetCell(t, line, 3, RightReal(f.listStaff, 2));
    SetCell(t, line, 4, RightReal(f.professionFund, 2));
    SetCell(t, line, 5, RightReal(f.regionalPay, 2));
    SetCell(t, line, 6, RightReal(f.plannedFund, 2));
  }
  SetCell(t, n + 3, 1, "ИТОГО"_cp);
  // A plain column sum of one worker's pay in each profession. It is not weighted by staff, so
  // multiplying it by the list staff total does not give the fund in column 4.
  SetCell(t, n + 3, 2, RightReal(r.workerBasicFund, 2));
  SetCell(t, n + 3, 3, RightReal(r.listStaff, 2));
  SetCell(t, n + 3, 4, RightReal(r.professionFund, 2));
  SetCell(t, n + 3, 5, RightReal(r.regionalPay, 2));
  SetCell(t, n + 3, 6, RightReal(r.workersPayFund, 2));
  WriteTable(out, t, 6, n + 3, 3, "\\cПРОДОЛЖЕНИЕ ТАБЛИЦЫ"_cp);
}

}  // namespace

bool ComputeBlock32(const ProjectData& p, BlockLog& log, Block32Results& r) {
  r.rows = RowsInUse(p.professionCount, kProfessionCapacity);
  if (r.rows == 0) AddBlockError(log, "Массив профессий пуст"_cp);
  const RequiredInput required[] = {
      {p.listStaffCoefficient, "Коэффициент списочного состава не определен (считай блок 3.1.)"_cp},
      {p.shiftsPerDay, "Количество смен за сутки не определено"_cp},
      {p.shiftLength, "Продолжительность смены не определена (см.блок 3.1.)"_cp},
      {p.attendanceTimeFund, "Явочный фонд рабочего времени не определен"_cp},
      {p.extraFundPercent, "Процент отчислений в дополнительный фонд не определен"_cp},
  };
  CheckInputsDefined(log, required);
  // Stops before any sum is touched, so a refused run leaves the totals as they were.
  if (log.logged > 0) return false;

  // The sums are added to whatever r holds, so r must come in fresh; a second run on the same
  // object would double them.
  for (int i = 1; i <= r.rows; ++i) {
    const ProfessionRow& row = p.professions[i];
    const ProfessionFigures& f = r.professions[i] = FiguresOf(p, row);
    r.attendanceStaff += row.attendanceStaff;
    r.perDayStaff += f.perDayStaff;
    r.listStaff += f.listStaff;
    r.tariffFund += f.tariffFund;
    r.nightEveningPay += f.nightEveningPay;
    r.bonusPay += f.bonusPay;
    r.extraPay += row.extraPay;
    r.extrasTotal += f.extrasTotal;
    r.workerBasicFund += f.workerBasicFund;
    r.professionFund += f.professionFund;
    r.regionalPay += f.regionalPay;
    r.workersPayFund += f.plannedFund;
  }
  // The fraction is cut from the total, not from each profession: list staffs of 4.6 and 4.6 make
  // 9.2 and give 9 persons, not 8.
  r.workersHeadcount = WholePersons(r.listStaff);
  // The additional fund is a percentage of the planned fund, and insurance is charged on both: a
  // fund of 100000 at 10 percent adds 10000, so the rate applies to 110000.
  r.workersExtraPayFund = r.workersPayFund * p.extraFundPercent / 100;
  r.socialInsurance = (r.workersPayFund + r.workersExtraPayFund) * kSocialInsuranceRate;
  // Amounts that overflowed show as "-"; they are a fault, not a result,
  // and the text still shows them.
  CheckResultsFit(log, AllFinite({r.workersPayFund, r.workersExtraPayFund, r.socialInsurance}));
  return true;
}

void WriteBlock32(const ProjectData& p, const Block32Results& r, BlockText& out) {
  WriteStaffTable(out, p, r);
  WritePayTable(out, p, r);
  WritePlannedFundTable(out, p, r);
  WriteLine(out, std::string("Дополнительный фонд зарплаты = "_cp) + RealToStr(r.workersExtraPayFund, 2) +
                     std::string(" руб"_cp));
  WriteLine(out, std::string("Фонд социального страхования = "_cp) + RealToStr(r.socialInsurance, 2) +
                     std::string(" руб"_cp));
  WriteLine(out, "");
}

void PublishBlock32(const Block32Results& r, ProjectData& p) {
  // Writes into the same rows that FiguresOf reads, but it does not read listStaff, so computing
  // again after publishing gives the same figures. The social insurance is printed and not
  // published.
  for (int i = 1; i <= r.rows; ++i) p.professions[i].listStaff = r.professions[i].listStaff;
  p.summary.workersHeadcount = r.workersHeadcount;
  p.summary.workersPayFund = r.workersPayFund;
  p.summary.workersExtraPayFund = r.workersExtraPayFund;
}
