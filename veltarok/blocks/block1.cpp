/*
 * Turns the calendar and hourly rates of a project into yearly working hours, output and raw
 * material cost. Computing checks the inputs and fills the results, writing formats them, and
 * publishing copies them into the project. The published hours are inputs of the two energy
 * blocks, so this one has to be published before those are computed.
 */
#include "veltarok/blocks/block1.h"

#include <cstdint>
#include <limits>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

bool ComputeBlock1(const ProjectData& p, BlockLog& log, Block1Results& r) {
  if (!AllDefined({p.daysInYear, p.maintenanceHoursPerMonth, p.hourlyOutput, p.hourlyOreThroughput, p.mineralContent,
                   p.productPrice, p.holidays}))
    AddBlockError(log, "Данные в блоке 1 не определены. "_cp);
  if (p.productPrice == 0.0) AddBlockError(log, "Цена 1 тонны продукта не должна равняться 0 руб"_cp);
  // Tested after both checks, so one run reports every problem found.
  if (log.logged > 0) return false;

  // Wide, so that no value a data file may hold overflows; within the
  // form ranges the result equals that of narrow 16/32-bit steps.
  std::int64_t hours =
      (24 * std::int64_t{p.daysInYear} - 24 * std::int64_t{p.holidays}) - 12 * std::int64_t{p.maintenanceHoursPerMonth};
  // Must come before the narrowing to int32 below. With 365 days, 10 holidays and 20 maintenance
  // hours a month, hours is 8760 - 240 - 240 = 8280.
  if (!CheckResultsFit(log, hours >= std::numeric_limits<int32>::min() && hours <= std::numeric_limits<int32>::max()))
    return false;
  Real annualOutput = static_cast<Real>(hours) * p.hourlyOutput;
  Real annualOre = static_cast<Real>(std::int64_t{p.hourlyOreThroughput} * hours);
  // The mineral content is a percentage: 5 takes 0.05 of the ore.
  Real rawMaterialCost = (annualOre * (p.mineralContent / 100.0)) * p.productPrice;
  if (!CheckResultsFit(log, AllFinite({annualOutput, rawMaterialCost}))) return false;
  // The results are assigned only here, so a failed run leaves r as it was.
  r = {static_cast<int32>(hours), annualOutput, rawMaterialCost};
  return true;
}

void WriteBlock1(const ProjectData&, const Block1Results& r, BlockText& out) {
  WriteTitle(out, "\\cРАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"_cp);
  WriteLine(out, "");
  WriteLine(out, std::string("  A(год)="_cp) + RealField(r.annualOutput, 5, 2) + std::string(" тонн"_cp));
  WriteSeparator(out);
  WriteTitle(out, "\\cРАСЧЕТ ЗАТРАТ СЫРЬЯ И ОСНОВНЫХ МАТЕРИАЛОВ"_cp);
  WriteLine(out, "");
  WriteLine(out, std::string("  З="_cp) + RealToStr(r.rawMaterialCost, 2) + std::string(" рублей"_cp));
  WriteSeparator(out);
}

void PublishBlock1(const Block1Results& r, ProjectData& p) {
  p.equipmentHoursPerYear = r.hours;
  p.lampHoursPerYear = r.hours;
  p.summary.annualOutput = r.annualOutput;
  p.summary.rawMaterialCost = r.rawMaterialCost;
}
