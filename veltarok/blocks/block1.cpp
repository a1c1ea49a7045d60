#include "veltarok/blocks/block1.h"

#include <cstdint>
#include <limits>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/convert.h"

namespace {

struct Block1Results {
  int32 hours = 0;
  Real annualOutput = 0;
  Real rawMaterialCost = 0;
};

void ValidateBlock1() {
  const ProjectData& p = gProject;
  if (!AllDefined({p.daysInYear, p.maintenanceHoursPerMonth, p.hourlyOutput, p.hourlyOreThroughput, p.mineralContent,
                   p.productPrice, p.holidays}))
    AddBlockError("", "Данные в блоке 1 не определены. "_cp);
  if (p.productPrice == 0.0) AddBlockError("", "Цена 1 тонны продукта не должна равняться 0 руб"_cp);
}

void CalculateBlock1(BlockFile& out, Block1Results& results) {
  const ProjectData& p = gProject;
  // Wide, so that no value a data file may hold overflows; within the
  // form ranges the result equals that of narrow 16/32-bit steps.
  std::int64_t hours = (24 * std::int64_t{p.daysInYear} - 24 * std::int64_t{p.holidays}) -
                       12 * std::int64_t{p.maintenanceHoursPerMonth};
  if (!CheckResultsFit("", hours >= std::numeric_limits<int32>::min() && hours <= std::numeric_limits<int32>::max()))
    return;
  Real annualOutput = static_cast<Real>(hours) * p.hourlyOutput;
  Real annualOre = static_cast<Real>(std::int64_t{p.hourlyOreThroughput} * hours);
  Real rawMaterialCost = (annualOre * (p.mineralContent / 100.0)) * p.productPrice;
  if (!CheckResultsFit("", AllFinite({annualOutput, rawMaterialCost}))) return;

  WriteTitle(out, "\\cРАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"_cp);
  WriteLine(out, "");
  WriteLine(out, std::string("  A(год)="_cp) + RealField(annualOutput, 5, 2) + std::string(" тонн"_cp));
  WriteSeparator(out);
  WriteTitle(out, "\\cРАСЧЕТ ЗАТРАТ СЫРЬЯ И ОСНОВНЫХ МАТЕРИАЛОВ"_cp);
  WriteLine(out, "");
  WriteLine(out, std::string("  З="_cp) + RealToStr(rawMaterialCost, 2) + std::string(" рублей"_cp));
  WriteSeparator(out);

  results = {static_cast<int32>(hours), annualOutput, rawMaterialCost};
}

void PublishBlock1(const Block1Results& results) {
  gProject.equipmentHoursPerYear = results.hours;
  gProject.lampHoursPerYear = results.hours;
  gProject.summary.annualOutput = results.annualOutput;
  gProject.summary.rawMaterialCost = results.rawMaterialCost;
}

}  // namespace

FileFault CalcBlock1(std::string_view fileName) {
  return RunBlock<Block1Results>(fileName, ValidateBlock1, CalculateBlock1, PublishBlock1);
}
