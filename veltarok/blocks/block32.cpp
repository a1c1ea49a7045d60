#include "veltarok/blocks/block32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "3.2";
constexpr Real kNightSurcharge = 0.4;
constexpr Real kEveningSurcharge = 0.2;

struct Results {
  RecordTable<Real, kProfessionCapacity> listStaff;
  int32 workersHeadcount = 0;
  Real workersPayFund = 0;
  Real workersExtraPayFund = 0;
};

// What one profession's pay comes to, as both pay tables need it.
struct ProfessionPay {
  Real shiftPay = 0;
  Real tariffFund = 0;
  Real nightEveningPay = 0;
};

int ProfessionRows() { return RowsInUse(gProject.professionCount, kProfessionCapacity); }

ProfessionPay PayOf(const ProfessionRow& row) {
  const ProjectData& p = gProject;
  ProfessionPay pay;
  pay.shiftPay = static_cast<Real>(p.shiftLength) * row.tariffRate;
  pay.tariffFund = pay.shiftPay * static_cast<Real>(p.attendanceTimeFund);
  pay.nightEveningPay = static_cast<Real>(row.nightHours) * row.tariffRate * kNightSurcharge +
                        static_cast<Real>(row.eveningHours) * row.tariffRate * kEveningSurcharge;
  return pay;
}

// The integer part of the list staff, held to what the headcount field
// can take: a data file may hold rows of any size.
int32 WholePersons(Real staff) {
  Real whole = std::trunc(staff);
  if (std::isnan(whole)) return 0;
  return static_cast<int32>(std::clamp(whole, static_cast<Real>(std::numeric_limits<int32>::min()),
                                       static_cast<Real>(std::numeric_limits<int32>::max())));
}

void Validate() {
  const ProjectData& p = gProject;
  if (ProfessionRows() == 0) AddBlockError(kBlock, "Массив профессий пуст"_cp);
  const RequiredInput required[] = {
      {p.listStaffCoefficient, "Коэффициент списочного состава не определен (считай блок 3.1.)"_cp},
      {p.shiftsPerDay, "Количество смен за сутки не определено"_cp},
      {p.shiftLength, "Продолжительность смены не определена (см.блок 3.1.)"_cp},
      {p.attendanceTimeFund, "Явочный фонд рабочего времени не определен"_cp},
      {p.extraFundPercent, "Процент отчислений в дополнительный фонд не определен"_cp},
  };
  CheckInputsDefined(kBlock, required);
}

void WriteStaffTable(BlockFile& out, Results& r) {
  const ProjectData& p = gProject;
  const int n = ProfessionRows();
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {20, 12, 12, 11, 9});
  constexpr HeaderRow header[] = {
      {"", {"\\cПрофессия"_cp, "\\cЯвочный штат"_cp, "\\cЯвочный штат"_cp, "\\cКоэффициент"_cp, "\\cСписочный"_cp}},
      {"", {"", "\\cза смену,чел"_cp, "\\cза сутки,чел"_cp, "\\cсписочного"_cp, "\\cштат за"_cp}},
      {"1", {"", "", "", "\\cсостава"_cp, "\\cсутки,чел"_cp}},
  };
  SetHeaderRows(t, header);

  Real sumAttendance = 0, sumPerDay = 0, sumList = 0;
  for (int i = 1; i <= n; ++i) {
    const ProfessionRow& row = p.professions[i];
    sumAttendance += row.attendanceStaff;
    Real perDayStaff = static_cast<Real>(p.shiftsPerDay) * row.attendanceStaff;
    sumPerDay += perDayStaff;
    Real listStaff = perDayStaff * p.listStaffCoefficient;
    sumList += listStaff;
    r.listStaff[i] = listStaff;

    int line = i + 3;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightReal(row.attendanceStaff, 2));
    SetCell(t, line, 3, RightReal(perDayStaff, 2));
    SetCell(t, line, 4, RightReal(p.listStaffCoefficient, 2));
    SetCell(t, line, 5, RightReal(listStaff, 2));
  }
  SetCell(t, n + 4, 1, "ИТОГО"_cp);
  SetCell(t, n + 4, 2, RightReal(sumAttendance, 2));
  SetCell(t, n + 4, 3, RightReal(sumPerDay, 2));
  SetCell(t, n + 4, 4, RightReal(p.listStaffCoefficient, 3));
  SetCell(t, n + 4, 5, RightReal(sumList, 3));
  WriteTable(out, t, 5, n + 4, 3, "\\cЯВОЧНЫЙ И СПИСОЧНЫЙ СОСТАВ РАБОЧИХ"_cp);
  r.workersHeadcount = WholePersons(sumList);
}

void WritePayTable(BlockFile& out) {
  const ProjectData& p = gProject;
  const int n = ProfessionRows();
  ReportTable t;
  ClearTable(t);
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

  Real sumTariffFund = 0, sumNightEvening = 0, sumBonus = 0, sumExtraPay = 0, sumExtras = 0;
  const std::string fundDays = RightText(LongToStr(p.attendanceTimeFund));
  for (int i = 1; i <= n; ++i) {
    const ProfessionRow& row = p.professions[i];
    ProfessionPay pay = PayOf(row);
    Real bonusPay = pay.tariffFund * row.bonusPercent / 100;
    Real extrasTotal = bonusPay + pay.nightEveningPay + row.extraPay;
    sumTariffFund += pay.tariffFund;
    sumNightEvening += pay.nightEveningPay;
    sumBonus += bonusPay;
    sumExtraPay += row.extraPay;
    sumExtras += extrasTotal;

    int line = i + 3;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightText(IntToStr(row.grade)));
    SetCell(t, line, 3, RightReal(row.tariffRate, 2));
    SetCell(t, line, 4, RightReal(pay.shiftPay, 2));
    SetCell(t, line, 5, fundDays);
    SetCell(t, line, 6, RightReal(pay.tariffFund, 2));
    SetCell(t, line, 7, RightReal(pay.nightEveningPay, 2));
    SetCell(t, line, 8, RightReal(bonusPay, 2));
    SetCell(t, line, 9, RightReal(row.extraPay, 2));
    SetCell(t, line, 10, RightReal(extrasTotal, 2));
  }
  SetCell(t, n + 4, 1, "ИТОГО"_cp);
  SetCell(t, n + 4, 5, fundDays);
  SetCell(t, n + 4, 6, RightReal(sumTariffFund, 2));
  SetCell(t, n + 4, 7, RightReal(sumNightEvening, 2));
  SetCell(t, n + 4, 8, RightReal(sumBonus, 2));
  SetCell(t, n + 4, 9, RightReal(sumExtraPay, 2));
  SetCell(t, n + 4, 10, RightReal(sumExtras, 2));
  WriteTable(out, t, 10, n + 4, 3, "\\cФОНД ЗАРАБОТНОЙ ПЛАТЫ РАБОЧИХ"_cp);
}

void WritePlannedFundTable(BlockFile& out, Results& r) {
  const ProjectData& p = gProject;
  const int n = ProfessionRows();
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

  Real sumWorkerFund = 0, sumList = 0, sumProfessionFund = 0, sumRegional = 0, sumPlanned = 0;
  for (int i = 1; i <= n; ++i) {
    const ProfessionRow& row = p.professions[i];
    Real listStaff = r.listStaff[i];
    ProfessionPay pay = PayOf(row);
    Real extraPayShare = pay.tariffFund * row.extraPay / 100;
    Real bonusShare = (pay.tariffFund + pay.nightEveningPay) * row.bonusPercent / 100;
    Real workerBasicFund = pay.tariffFund + extraPayShare + pay.nightEveningPay + bonusShare;
    Real professionFund = workerBasicFund * listStaff;
    Real regionalPay = professionFund * kRegionalCoefficient;
    Real plannedFund = professionFund + regionalPay;
    sumWorkerFund += workerBasicFund;
    sumList += listStaff;
    sumProfessionFund += professionFund;
    sumRegional += regionalPay;
    sumPlanned += plannedFund;

    int line = i + 2;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, row.name);
    SetCell(t, line, 2, RightReal(workerBasicFund, 2));
    SetCell(t, line, 3, RightReal(listStaff, 2));
    SetCell(t, line, 4, RightReal(professionFund, 2));
    SetCell(t, line, 5, RightReal(regionalPay, 2));
    SetCell(t, line, 6, RightReal(plannedFund, 2));
  }
  SetCell(t, n + 3, 1, "ИТОГО"_cp);
  SetCell(t, n + 3, 2, RightReal(sumWorkerFund, 2));
  SetCell(t, n + 3, 3, RightReal(sumList, 2));
  SetCell(t, n + 3, 4, RightReal(sumProfessionFund, 2));
  SetCell(t, n + 3, 5, RightReal(sumRegional, 2));
  SetCell(t, n + 3, 6, RightReal(sumPlanned, 2));
  WriteTable(out, t, 6, n + 3, 3, "\\cПРОДОЛЖЕНИЕ ТАБЛИЦЫ"_cp);
  r.workersPayFund = sumPlanned;
}

void Calculate(BlockFile& out, Results& r) {
  WriteStaffTable(out, r);
  WritePayTable(out);
  WritePlannedFundTable(out, r);
  r.workersExtraPayFund = r.workersPayFund * gProject.extraFundPercent / 100;
  Real socialInsurance = (r.workersPayFund + r.workersExtraPayFund) * kSocialInsuranceRate;
  WriteLine(out, std::string("Дополнительный фонд зарплаты = "_cp) + RealToStr(r.workersExtraPayFund, 2) +
                     std::string(" руб"_cp));
  WriteLine(out, std::string("Фонд социального страхования = "_cp) + RealToStr(socialInsurance, 2) +
                     std::string(" руб"_cp));
  WriteLine(out, "");
  // Amounts that overflowed show as "-"; they are a fault, not a result.
  CheckResultsFit(kBlock, AllFinite({r.workersPayFund, r.workersExtraPayFund, socialInsurance}));
}

void Publish(const Results& r) {
  ProjectData& p = gProject;
  for (int i = 1; i <= ProfessionRows(); ++i) p.professions[i].listStaff = r.listStaff[i];
  p.summary.workersHeadcount = r.workersHeadcount;
  p.summary.workersPayFund = r.workersPayFund;
  p.summary.workersExtraPayFund = r.workersExtraPayFund;
}

}  // namespace

FileFault CalcBlock32(std::string_view fileName) { return RunBlock<Results>(fileName, Validate, Calculate, Publish); }
