/*
 * Computes the yearly pay of the salaried posts from headcount and monthly salary, with the
 * regional addition on top. ComputeBlock4 fills one PositionFigures for each post and adds it to
 * the totals, WriteBlock4 prints both, and PublishBlock4 passes the pay fund and the headcount to
 * the summary. The totals are accumulated in place, so each computation needs a fresh
 * Block4Results.
 */
#include "veltarok/blocks/block4.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

bool ComputeBlock4(const ProjectData& p, BlockLog& log, Block4Results& r) {
  r.rows = RowsInUse(p.positionCount, kPositionCapacity);
  if (r.rows == 0) AddBlockError(log, "Массив специалистов пуст"_cp);
  if (log.logged > 0) return false;

  for (int i = 1; i <= r.rows; ++i) {
    const PositionRow& post = p.positions[i];
    PositionFigures& f = r.positions[i];
    // The headcount becomes a Real first, so the whole product is floating point. Two people at
    // 1000 a month give 2000 times kMonthsPerYear.
    f.annualFund = static_cast<Real>(post.headcount) * post.monthlySalary * kMonthsPerYear;
    f.regionalPay = f.annualFund * kRegionalCoefficient;
    f.postFund = f.annualFund + f.regionalPay;
    r.headcountSum += post.headcount;
    r.annualFund += f.annualFund;
    r.regionalPay += f.regionalPay;
    r.specialistsPayFund += f.postFund;
  }
  // The summary field has 32 bits, so the wide sum is held to its limits: 3000000000 becomes
  // 2147483647. The explicit long long is needed because the sum and the limits differ in type.
  r.specialistsHeadcount = static_cast<int32>(
      std::clamp<long long>(r.headcountSum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
  // Amounts that overflowed show as "-"; they are a fault, not a result,
  // and the text still shows them.
  CheckResultsFit(log, AllFinite({r.annualFund, r.regionalPay, r.specialistsPayFund}));
  return true;
}

void WriteBlock4(const ProjectData& p, const Block4Results& r, BlockText& out) {
  const int n = r.rows;
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {20, 6, 9, 14, 10, 15});
  constexpr HeaderRow header[] = {
      {"",
       {"\\cНаименование"_cp, "\\cКол-во"_cp, "\\cМесячный"_cp, "\\cГодовой фонд"_cp, "\\cРайонный"_cp,
        "\\cОсновной фонд"_cp}},
      {"1",
       {"\\cдолжности"_cp, "\\c", "\\cоклад"_cp, "\\cзаработн.платы"_cp, "\\cкоэфф-нт"_cp, "\\cзар.платы (руб)"_cp}},
  };
  SetHeaderRows(t, header);
  for (int i = 1; i <= n; ++i) {
    const PositionRow& post = p.positions[i];
    const PositionFigures& f = r.positions[i];
    int line = i + 2;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, post.name);
    SetCell(t, line, 2, RightText(LongToStr(post.headcount)));
    SetCell(t, line, 3, RightReal(post.monthlySalary, 2));
    SetCell(t, line, 4, RightReal(f.annualFund, 2));
    SetCell(t, line, 5, RightReal(f.regionalPay, 2));
    SetCell(t, line, 6, RightReal(f.postFund, 2));
  }
  SetCell(t, n + 3, 1, "ИТОГО"_cp);
  // The table prints the wide sum, not the clamped headcount. Column 3 stays empty because monthly
  // salaries are not added up.
  SetCell(t, n + 3, 2, RightWhole(r.headcountSum));
  SetCell(t, n + 3, 4, RightReal(r.annualFund, 2));
  SetCell(t, n + 3, 5, RightReal(r.regionalPay, 2));
  SetCell(t, n + 3, 6, RightReal(r.specialistsPayFund, 2));
  WriteTable(out, t, 6, n + 3, 3, "\\cФОНД ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ"_cp);
}

void PublishBlock4(const Block4Results& r, ProjectData& p) {
  p.summary.specialistsPayFund = r.specialistsPayFund;
  p.summary.specialistsHeadcount = r.specialistsHeadcount;
}
