#include "veltarok/blocks/block4.h"

#include <algorithm>
#include <limits>
#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

constexpr std::string_view kBlock = "4";

struct Results {
  Real specialistsPayFund = 0;
  int32 specialistsHeadcount = 0;
};

int PositionRows() { return RowsInUse(gProject.positionCount, kPositionCapacity); }

void Validate() {
  if (PositionRows() == 0) AddBlockError(kBlock, "Массив специалистов пуст"_cp);
}

void Calculate(BlockFile& out, Results& r) {
  const ProjectData& p = gProject;
  const int n = PositionRows();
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

  // Summed wide: thirty headcounts of a data file may pass 32 bits.
  long long headcountSum = 0;
  Real sumAnnual = 0, sumRegional = 0, sumPostFund = 0;
  for (int i = 1; i <= n; ++i) {
    const PositionRow& post = p.positions[i];
    Real annualFund = static_cast<Real>(post.headcount) * post.monthlySalary * kMonthsPerYear;
    headcountSum += post.headcount;
    Real regionalPay = annualFund * kRegionalCoefficient;
    Real postFund = annualFund + regionalPay;
    sumAnnual += annualFund;
    sumRegional += regionalPay;
    sumPostFund += postFund;

    int line = i + 2;
    if (i == n) SetCell(t, line, 0, "1");
    SetCell(t, line, 1, post.name);
    SetCell(t, line, 2, RightText(LongToStr(post.headcount)));
    SetCell(t, line, 3, RightReal(post.monthlySalary, 2));
    SetCell(t, line, 4, RightReal(annualFund, 2));
    SetCell(t, line, 5, RightReal(regionalPay, 2));
    SetCell(t, line, 6, RightReal(postFund, 2));
  }
  SetCell(t, n + 3, 1, "ИТОГО"_cp);
  SetCell(t, n + 3, 2, RightWhole(headcountSum));
  SetCell(t, n + 3, 4, RightReal(sumAnnual, 2));
  SetCell(t, n + 3, 5, RightReal(sumRegional, 2));
  SetCell(t, n + 3, 6, RightReal(sumPostFund, 2));
  WriteTable(out, t, 6, n + 3, 3, "\\cФОНД ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ"_cp);

  r.specialistsPayFund = sumPostFund;
  r.specialistsHeadcount = static_cast<int32>(std::clamp<long long>(
      headcountSum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
  // Amounts that overflowed show as "-"; they are a fault, not a result.
  CheckResultsFit(kBlock, AllFinite({sumAnnual, sumRegional, sumPostFund}));
}

void Publish(const Results& r) {
  gProject.summary.specialistsPayFund = r.specialistsPayFund;
  gProject.summary.specialistsHeadcount = r.specialistsHeadcount;
}

}  // namespace

FileFault CalcBlock4(std::string_view fileName) { return RunBlock<Results>(fileName, Validate, Calculate, Publish); }
