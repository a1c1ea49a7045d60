/*
 * Adds up the section summary into the shop overhead and the cost price, derives figures per
 * person and per unit, and prints them as three tables. ComputeBlock7 checks the summary first,
 * because the divisions that follow rely on non-zero divisors. The same small helpers supply both
 * the sums and the amounts shown in the rows, so the two stay in step. The write functions read
 * the summary again beside the stored results, so it must not change between computing and
 * writing.
 */
#include "veltarok/blocks/block7.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {

// Labour protection, as a share of the workers' pay fund.
constexpr Real kLabourProtectionRate = 0.2;

// The headcounts of both groups together; 64 bits, so no pair of counts
// overflows.
std::int64_t TotalHeadcount(const SectionSummary& s) {
  // The cast has to be on an operand: widening the finished sum would come after a 32-bit addition
  // had already overflowed.
  return static_cast<std::int64_t>(s.workersHeadcount) + s.specialistsHeadcount;
}

// A lighting cost of 0 means the lighting is not counted. It enters the
// shop overhead only when its row is shown, so the items add up to the total.
bool LightingCounted(const SectionSummary& s) { return s.lightingCost > 0; }

Real SpecialistsInsurance(const SectionSummary& s) { return s.specialistsPayFund * kSocialInsuranceRate; }
// Taken on the main pay fund alone, while the workers' insurance below also covers the extra fund:
// a main fund of 5000 gives 1000 whatever the extra fund is.
Real LabourProtection(const SectionSummary& s) { return s.workersPayFund * kLabourProtectionRate; }
Real WorkersInsurance(const SectionSummary& s) {
  return (s.workersPayFund + s.workersExtraPayFund) * kSocialInsuranceRate;
}

Real ShopOverhead(const SectionSummary& s) {
  // Uses the same test as the table row, so a zero or negative cost is left out of both the sum
  // and the rows.
  Real lighting = LightingCounted(s) ? s.lightingCost : 0.0;
  return ((SpecialistsInsurance(s) + s.specialistsPayFund) + s.structuresDepreciation + s.structuresRepairCost) +
         LabourProtection(s) + lighting;
}

// The specialists' pay and insurance, the lighting and the structures' costs arrive inside
// shopOverhead; adding them here again would count them twice. A new term here also needs an item
// in ComputeCostStructure, or the rows no longer add up to the total.
Real TotalCost(const SectionSummary& s, Real shopOverhead) {
  return shopOverhead + s.rawMaterialCost + s.electricityCost + s.workersPayFund + s.workersExtraPayFund +
         s.equipmentCost + WorkersInsurance(s) + s.fuelCost;
}

void WriteShopOverheadTable(BlockText& out, const SectionSummary& s, const Block7Results& r) {
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {50, 17});
  constexpr HeaderRow header[] = {
      {"1", {"\\cНаименование статей расходов"_cp, "\\cСумма (руб)"_cp}},
  };
  SetHeaderRows(t, header);
  struct Item {
    std::string_view name;
    Real amount;
  };
  const std::array<Item, 5> items = {{
      {"Фонд заработной платы служащих"_cp, s.specialistsPayFund},
      {"Отчисления на социальное страхование служащих"_cp, r.specialistsInsurance},
      {"Годовая сумма амортизации капитальных сооружений"_cp, s.structuresDepreciation},
      {"Стоимость текущих ремонтов капитальных сооружений"_cp, s.structuresRepairCost},
      {"Охрана труда"_cp, r.labourProtection},
  }};
  // Row 1 is the header, so the five items take rows 2 to 6, the lighting row 7 when it is
  // counted, and the total the row after the last item.
  int row = 1;
  for (const Item& item : items) {
    ++row;
    SetCell(t, row, 1, item.name);
    SetCell(t, row, 2, RightReal(item.amount, 3));
  }
  if (r.lightingCounted) {
    ++row;
    SetCell(t, row, 1, "Освещение"_cp);
    SetCell(t, row, 2, RightReal(s.lightingCost, 3));
  }
  // Marks the last item row, whichever it is, so this has to stand after the lighting and before
  // the row moves on to the total.
  SetCell(t, row, 0, "1");
  ++row;
  SetCell(t, row, 1, "ИТОГО"_cp);
  SetCell(t, row, 2, RightReal(r.cost.shopOverhead, 3));
  WriteTable(out, t, 2, row, 3, "\\cСМЕТА ЦЕХОВЫХ РАСХОДОВ"_cp);
}

// A cost price row: item, output, cost, cost per unit, share.
void SetCostRow(ReportTable& t, int row, Real annualOutput, const CostStructure& cost, const CostItem& item) {
  SetCell(t, row, 1, item.name);
  SetCell(t, row, 2, RightText(CostAmountText(annualOutput)));
  SetCell(t, row, 3, RightText(CostAmountText(item.perYear)));
  SetCell(t, row, 4, RightText(CostAmountText(item.perUnit)));
  // The share may be NaN, so it goes through CostShareText, which shows a dash in that case.
  SetCell(t, row, 5, RightText(CostShareText(cost, item.share)));
}

void WriteCostPriceTable(BlockText& out, const SectionSummary& s, const CostStructure& cost) {
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {40, 11, 13, 8, 11});
  constexpr HeaderRow header[] = {
      {"", {"\\cНаименование статей"_cp, "\\cГодовой"_cp, "\\i    Затраты (руб)"_cp, "", "\\cСтруктура"_cp}},
      {"", {"", "\\cобъем прод."_cp, "\\i─────────────┬────────"_cp, "", "\\cсебестоимос"_cp}},
      {"1", {"", "", "\\cна весь объем"_cp, "\\cна един."_cp}},
  };
  SetHeaderRows(t, header);

  // Three header rows are already filled and the row is raised before each use: seven items take
  // rows 4 to 10 with the total on row 11, and eight items push the total to row 12.
  int row = 3;
  for (std::size_t i = 0; i < cost.count; ++i) SetCostRow(t, ++row, s.annualOutput, cost, cost.items[i]);
  SetCell(t, row, 0, "1");
  SetCostRow(t, ++row, s.annualOutput, cost, CostTotal(cost));
  WriteTable(out, t, 5, row, 3, "\\cРАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ"_cp);
}

void WriteIndicatorsTable(BlockText& out, const SectionSummary& s, const Block7Results& r) {
  ReportTable t;
  ClearTable(t);
  SetColumnWidths(t, {45, 11, 12});
  constexpr HeaderRow header[] = {
      {"1", {"\\cНаименование показателей"_cp, "\\cИзмерение"_cp, "\\cЗначение"_cp}},
  };
  SetHeaderRows(t, header);
  struct Indicator {
    std::string_view name;
    std::string_view unit;
    // An owned string, because the formatting helpers return temporaries; the name and the unit
    // only view constants.
    std::string value;
  };
  // The total headcount prints in full: two counts of a data file may sum
  // past 32 bits.
  const std::array<Indicator, 12> rows = {{
      {"Годовой объем продукции"_cp, "\\cтонна"_cp, RightReal(s.annualOutput, 2)},
      {"Численность общая"_cp, "\\cчел"_cp, RightWhole(r.totalHeadcount)},
      {"       -рабочих"_cp, "\\cчел"_cp, RightText(LongToStr(s.workersHeadcount))},
      {"       -специалистов"_cp, "\\cчел"_cp, RightText(LongToStr(s.specialistsHeadcount))},
      {"Производительность труда одного работающего"_cp, "\\cт/чел"_cp, RightReal(r.outputPerPerson, 2)},
      {"       в том числе одного рабочего"_cp, "\\cт/чел"_cp, RightReal(r.outputPerWorker, 2)},
      {"Средняя зарплата одного работающего в год"_cp, "\\cруб"_cp, RightReal(r.payPerPerson, 2)},
      {"       в том числе одного рабочего"_cp, "\\cруб"_cp, RightReal(r.payPerWorker, 2)},
      {"Среднемесячная зарплата одного работающего"_cp, "\\cруб"_cp, RightReal(r.monthlyPayPerPerson, 2)},
      {"       в том числе одного рабочего"_cp, "\\cруб"_cp, RightReal(r.monthlyPayPerWorker, 2)},
      {"Себестоимость продукции"_cp, "\\cруб"_cp, RightReal(r.cost.totalCost, 2)},
      {"Затраты на единицу продукции"_cp, "\\cруб"_cp, RightReal(r.cost.unitCost, 2)},
  }};
  int row = 1;
  for (const Indicator& indicator : rows) {
    ++row;
    SetCell(t, row, 1, indicator.name);
    SetCell(t, row, 2, indicator.unit);
    SetCell(t, row, 3, indicator.value);
  }
  WriteTable(out, t, 3, row, 3, "\\cТЕХНИКО - ЭКОНОМИЧЕСКИЕ ПОКАЗАТЕЛИ"_cp);
}

}  // namespace

bool ComputeBlock7(const ProjectData& p, BlockLog& log, Block7Results& r) {
  const SectionSummary& s = p.summary;
  const RequiredInput required[] = {
      {s.specialistsPayFund, "Фонд зарплаты служащих не определен"_cp},
      {s.structuresDepreciation, "Сумма аморт.отчисл. капитальных сооружений не определена"_cp},
      {s.structuresRepairCost, "Стоимость текущих ремонтов капитальных сооружений не определена"_cp},
      {s.workersPayFund, "Годовой фонд зарплаты рабочих не определе"_cp},
      {s.lightingCost, "Расходы на освещение не определены"_cp},
      {s.annualOutput, "Годовой объем продукции не определен"_cp},
      {s.rawMaterialCost, "Затраты на сырье и материалы не определены"_cp},
      {s.fuelCost, "Затраты на топливо не определены"_cp},
      {s.electricityCost, "Расходы на электроэнергию не определены"_cp},
      {s.workersExtraPayFund, "Дополнительный фонд зарплаты рабочих не определен"_cp},
      {s.equipmentCost, "Расходы на оборудование не определены"_cp},
      {s.workersHeadcount, "Численность рабочих не определена"_cp},
      {s.specialistsHeadcount, "Численность специалистов не определена"_cp},
  };
  CheckInputsDefined(log, required);
  if (s.annualOutput == 0.0) AddBlockError(log, "Годовой объем продукции не должен быть нулевым"_cp);
  if (s.workersHeadcount == 0) AddBlockError(log, "Численность рабочих не должна быть нулевой"_cp);
  // With a non-zero worker count this catches counts that cancel out, such as 5 and -5, which
  // would make the divisor for the figures per person 0.
  if (TotalHeadcount(s) == 0) AddBlockError(log, "Численность рабочих не должна быть нулевой"_cp);
  if (log.logged > 0) return false;

  // The checks guarantee a defined, non-zero output and non-zero worker
  // and total headcounts, so every division below has a non-zero divisor.
  r.cost = ComputeCostStructure(s);
  // Kept beside the cost so that the overhead table prints the amounts ShopOverhead added, taken
  // from the same helpers.
  r.specialistsInsurance = SpecialistsInsurance(s);
  r.labourProtection = LabourProtection(s);
  r.lightingCounted = LightingCounted(s);
  r.totalHeadcount = TotalHeadcount(s);
  const Real workers = s.workersHeadcount;
  const Real everyone = static_cast<Real>(r.totalHeadcount);
  // The workers' extra pay fund is not part of this. With 80000 for 8 workers and 30000 for 2
  // specialists, the pay is 110000 / 10 = 11000 per person and 80000 / 8 = 10000 per worker.
  const Real payFunds = s.workersPayFund + s.specialistsPayFund;
  r.outputPerPerson = s.annualOutput / everyone;
  r.outputPerWorker = s.annualOutput / workers;
  r.payPerPerson = payFunds / everyone;
  r.payPerWorker = s.workersPayFund / workers;
  r.monthlyPayPerPerson = payFunds / everyone / kMonthsPerYear;
  r.monthlyPayPerWorker = s.workersPayFund / workers / kMonthsPerYear;
  return true;
}

void WriteBlock7(const ProjectData& p, const Block7Results& r, BlockText& out) {
  WriteShopOverheadTable(out, p.summary, r);
  WriteCostPriceTable(out, p.summary, r.cost);
  WriteIndicatorsTable(out, p.summary, r);
}

void PublishBlock7(const Block7Results&, ProjectData&) {}

CostStructure ComputeCostStructure(const SectionSummary& s) {
  CostStructure c;
  c.shopOverhead = ShopOverhead(s);
  c.totalCost = TotalCost(s, c.shopOverhead);
  // Divides without a check of its own: the caller has to rule out a zero annualOutput first, as
  // ComputeBlock7 does.
  c.unitCost = c.totalCost / s.annualOutput;
  // The shares of the cost price cannot be computed when it is 0.
  c.sharesComputable = c.totalCost != 0 && std::isfinite(100.0 / c.totalCost);
  // Does not test the bound of items. The calls below add at most eight, which fills the array, so
  // a further item needs a larger kCostItemCapacity.
  auto add = [&](std::string_view name, Real perYear) {
    // Multiplies by the same factor that was tested for being finite, so a total too small for 100
    // / total gives no shares instead of infinite ones. With a total of 2000 the factor is 0.05,
    // and an item of 500 gets 25 percent.
    Real share = c.sharesComputable ? perYear * (100.0 / c.totalCost) : std::numeric_limits<Real>::quiet_NaN();
    c.items[c.count++] = {name, perYear, perYear / s.annualOutput, share};
  };
  // Raw materials and fuel each get a row when both are spent; otherwise
  // the one that is.
  if (s.fuelCost == 0 || s.rawMaterialCost != 0) add("1. Сырье и материалы"_cp, s.rawMaterialCost);
  if (s.fuelCost != 0) add("1.Топливо"_cp, s.fuelCost);
  add("2.Энергия"_cp, s.electricityCost);
  add("3.Основная з/плата рабочих"_cp, s.workersPayFund);
  add("4.Дополнительный фонд з/платы рабочих"_cp, s.workersExtraPayFund);
  add("5.Отчисления на соц.страхование рабочих"_cp, WorkersInsurance(s));
  add("6.Расходы на оборудование"_cp, s.equipmentCost);
  add("7.Цеховые расходы"_cp, c.shopOverhead);
  return c;
}

// The 100 is fixed and not summed from the items; CostShareText still turns it into a dash when
// the shares could not be computed.
CostItem CostTotal(const CostStructure& cost) { return {"ИТОГО"_cp, cost.totalCost, cost.unitCost, 100.0}; }

std::string CostAmountText(Real value) { return RealToStr(value, 2); }

std::string CostShareText(const CostStructure& cost, Real share) {
  // Decides by the flag and not by the value, so the NaN is never formatted and the total row
  // follows the same rule as the items.
  return cost.sharesComputable ? CostAmountText(share) : std::string("-");
}
