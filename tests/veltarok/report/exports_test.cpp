// The exports of a cost price of 0, where no item has a share: nothing
// prints "nan" or "inf" (JSON could not be read then), the shares are
// null or "-", and the page draws no chart.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "veltarok/blocks/block7.h"
#include "veltarok/data/project.h"
#include "veltarok/report/cost_csv.h"
#include "veltarok/report/report_page.h"
#include "veltarok/report/results_json.h"

namespace {
CostStructure ZeroCostPrice() {
  SectionSummary s;
  s.annualOutput = 1000;
  s.rawMaterialCost = s.fuelCost = s.electricityCost = s.workersPayFund = s.workersExtraPayFund = 0;
  s.equipmentCost = s.specialistsPayFund = s.structuresDepreciation = s.structuresRepairCost = s.lightingCost = 0;
  s.workersHeadcount = 5;
  s.specialistsHeadcount = 1;
  return ComputeCostStructure(s);
}

// The word where no letter stands before or after it: a number printed
// as "nan", not the "nan" of "maintenance".
bool HasWord(const std::string& text, const std::string& word) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !letter(text[at - 1])) && (at + word.size() == text.size() || !letter(text[at + word.size()])))
      return true;
  return false;
}

TEST(Exports, ACostPriceOfZeroHasNoShares) {
  ResetProjectData(gProject);
  const CostStructure cost = ZeroCostPrice();
  ASSERT_FALSE(cost.sharesComputable);
  CalculationRun run;
  run.publishedBy.fill(true);
  run.results.block7.cost = cost;
  struct Case {
    const char* format;
    std::string text;
    const char* shows;  // what stands for the shares
    const char* never;  // what must not be there
  };
  const Case cases[] = {
      {"json", ResultsJson(gProject, gProject, run, gProject.errorLog, "plant.dat"), "\"share\": null", "\"share\": 0"},
      {"csv", CostStructureCsv(&cost, {}), "2.Энергия;0,00;0,00;-\r\n", "nan"},
      {"html", ReportPage("\r\nreport\r\n\f", &cost, "plant.dat", {}), "<td class=\"amount\">-</td>", "<svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_NE(c.text.find(c.shows), std::string::npos) << c.text;
    EXPECT_EQ(c.text.find(c.never), std::string::npos);
    for (const char* number : {"nan", "inf", "NaN", "Inf"}) EXPECT_FALSE(HasWord(c.text, number)) << number;
  }
}
}  // namespace
