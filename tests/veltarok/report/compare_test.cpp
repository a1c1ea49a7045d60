// Variants side by side: the inputs in which they differ, the items a
// variant's table lacks, and a variant whose run logged errors.
#include "veltarok/report/compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/data/datafile.h"

namespace {
class CompareTest : public BlockFileTest {
 protected:
  void SetUp() override { ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", example_).ok()); }

  // The example, then the example with the settings, as --compare
  // calculates them.
  Comparison WithSettings(const std::vector<std::string>& settings) {
    std::vector<ComparedVariant> variants(2);
    variants[0].inputs = variants[1].inputs = example_;
    for (const std::string& text : settings) {
      VariantSetting s;
      EXPECT_TRUE(ParseVariantSetting(text.starts_with("*") ? VariantChange::Scale : VariantChange::Set,
                                      text.starts_with("*") ? text.substr(1) : text, s));
      variants[1].settings.push_back(s);
    }
    EXPECT_EQ(ApplyVariantSettings(variants[1].settings, variants[1].inputs), "");
    for (ComparedVariant& v : variants) v.outcome = CalculateVariant(v.inputs);
    return CompareVariants(std::move(variants));
  }
  ProjectData example_;
};

std::vector<std::string> Names(const Comparison& c) {
  std::vector<std::string> names;
  for (const DifferingInput& input : c.inputs) names.push_back(StoredValueName(*input.value, input.row));
  return names;
}

std::string Text(const Comparison& c) { return Cp866TextToUtf8(ComparisonIn(ReportFormat::Text, c, "VELTAROK")); }

// The cells after the first of the row of that name in the first table
// under the title (UTF-8), trimmed.
std::vector<std::string> Row(const std::string& text, const std::string& title, const std::string& name) {
  std::size_t at = text.find("\n" + title + "\n");
  at = at == std::string::npos ? at : text.find("│" + name + " ", at);
  if (at == std::string::npos) at = text.find("│" + name + "│", text.find("\n" + title + "\n"));
  if (at == std::string::npos) return {};
  std::string line = text.substr(at, text.find("\n", at) - at);
  std::vector<std::string> cells;
  for (std::size_t start = 0; (start = line.find("│", start)) != std::string::npos;) {
    start += std::string("│").size();
    const std::size_t end = line.find("│", start);
    if (end == std::string::npos) break;
    std::string cell = line.substr(start, end - start);
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
  }
  cells.erase(cells.begin());
  return cells;
}
using Cells = std::vector<std::string>;
}  // namespace

TEST_F(CompareTest, ListsExactlyTheInputsInWhichTheVariantsDiffer) {
  struct Case {
    std::vector<std::string> settings;  // "*" before a factor
    std::vector<std::string> differing;
  };
  const Case cases[] = {
      {{}, {}},
      {{"electricityPrice=2.7"}, {"electricityPrice"}},
      {{"equipment.3.price=1234.5"}, {"equipment.3.price"}},
      {{"professions.1.name=Другая"}, {"professions.1.name"}},
      {{"*structures.volume=1.1"},
       {"structures.1.volume", "structures.2.volume", "structures.3.volume", "structures.4.volume"}},
      // What the blocks publish is no input, whatever the data held.
      {{"summary.fuelCost=5", "lampHoursPerYear=7"}, {}},
      // A table cut short: its count, and the rows one variant lacks.
      {{"lampCount=2"}, {"lampCount", "lamps.3.count", "lamps.3.power"}},
      // Set to what it held.
      {{"daysInYear=365"}, {}},
  };
  ASSERT_EQ(example_.structureCount, 4);
  ASSERT_EQ(example_.lampCount, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.empty() ? "the example with itself" : c.settings[0]);
    const Comparison comparison = WithSettings(c.settings);
    EXPECT_EQ(Names(comparison), c.differing);
    const std::string text = Text(comparison);
    EXPECT_EQ(text.find("Варианты не отличаются исходными данными.") != std::string::npos, c.differing.empty());
  }
}

TEST_F(CompareTest, AVariantWithoutAnItemCountsItAsNothing) {
  // No fuel: block 7's table has no fuel item.
  const Comparison c = WithSettings({"fuelPrice=0"});
  ASSERT_TRUE(c.variants[0].outcome.cost && c.variants[1].outcome.cost);
  ASSERT_EQ(c.variants[1].outcome.cost->count + 1, c.variants[0].outcome.cost->count);
  ASSERT_EQ(c.items.size(), c.variants[0].outcome.cost->count);
  EXPECT_EQ(Cp866ToUtf8(c.items[1]), "1.Топливо");
  // Its row: the first's fuel, nothing for the second, the difference all of it.
  const std::string text = Text(c);
  EXPECT_EQ(Row(text, "Затраты на весь объем (руб)", "1.Топливо"), (Cells{"17779500.00", "-"})) << text;
  EXPECT_EQ(Row(text, "Отличие от варианта 1 на весь объем (руб)", "1.Топливо"), (Cells{"", "-17779500.00"}));
  EXPECT_EQ(Row(text, "Отличие от варианта 1 на весь объем (%)", "1.Топливо"), (Cells{"", "-100.00"}));
}

TEST_F(CompareTest, AVariantWithErrorsShowsNoFigure) {
  struct Case {
    const char* name;
    std::size_t failed;
  };
  for (const Case& c : {Case{"the second", 1}, Case{"the first", 0}}) {
    SCOPED_TRACE(c.name);
    std::vector<ComparedVariant> variants(2);
    variants[0].inputs = variants[1].inputs = example_;
    variants[c.failed].inputs.daysInYear = UNDEFINED;
    for (ComparedVariant& v : variants) v.outcome = CalculateVariant(v.inputs);
    const Comparison comparison = CompareVariants(std::move(variants));
    EXPECT_FALSE(comparison.variants[c.failed].outcome.cost);
    EXPECT_FALSE(comparison.variants[c.failed].outcome.errors.empty());
    const std::string text = Text(comparison);
    // Every figure of the variant, and every difference, is none.
    Cells cost = {"3615.43", "3615.43"};
    cost[c.failed] = "нет расчета";
    EXPECT_EQ(Row(text, "Себестоимость продукции", "Себестоимость 1 тонны (руб)"), cost) << text;
    EXPECT_EQ(Row(text, "Себестоимость продукции", "Отличие от варианта 1 (руб)"), (Cells{"", "нет расчета"}));
    for (const char* item : {"1. Сырье и материалы", "ИТОГО"}) {
      Cells figures = {"316108800.00", "316108800.00"};
      if (std::string(item) == "ИТОГО") figures = {"372027249.72", "372027249.72"};
      figures[c.failed] = "нет расчета";
      EXPECT_EQ(Row(text, "Затраты на весь объем (руб)", item), figures);
      EXPECT_EQ(Row(text, "Отличие от варианта 1 на единицу (%)", item), (Cells{"", "нет расчета"}));
    }
    EXPECT_NE(text.find("Ошибки расчета: Вариант " + std::to_string(c.failed + 1)), std::string::npos);
    EXPECT_NE(text.find("ОШИБКА!!!"), std::string::npos);
  }
}
