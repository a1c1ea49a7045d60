/*
 * Runs single variant settings, written "name=value", through ParseVariantSetting and then
 * ApplyVariantSetting against the example plant. The fixture loads that plant afresh for each
 * test, and the tests alter copies of it, so plant_ stays the yardstick for what a refusal must
 * leave alone. An empty string from ApplyVariantSetting means the setting was applied; other text
 * is the reason for refusal, in CP866.
 */
#include "veltarok/data/variant.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/data/datafile.h"

namespace {
class VariantTest : public BlockFileTest {
 protected:
  void SetUp() override { ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", plant_).ok()); }
  ProjectData plant_;
};

// For arguments that must parse. EXPECT_TRUE does not stop the test, so a failed parse is reported
// with its argument and s is still returned.
VariantSetting Setting(VariantChange change, const std::string& argument) {
  VariantSetting s;
  EXPECT_TRUE(ParseVariantSetting(change, argument, s)) << argument;
  return s;
}
}  // namespace

TEST_F(VariantTest, SetsAndScalesByNameAsTheScreenFieldTakesIt) {
  ProjectData p = plant_;
  const Real price = p.electricityPrice;
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Scale, "electricityPrice=1.1"), p), "");
  EXPECT_DOUBLE_EQ(p.electricityPrice, price * 1.1);
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Set, "daysInYear=300"), p), "");
  EXPECT_EQ(p.daysInYear, 300);
  // A whole number scaled is rounded to the nearest one.
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Scale, "daysInYear=1.0049"), p), "");
  // 300 * 1.0049 = 301.47, which rounds to 301.
  EXPECT_EQ(p.daysInYear, 301);
  // A row, and a whole column over the rows in use.
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Set, "equipment.2.price=1234.5"), p), "");
  EXPECT_DOUBLE_EQ(p.equipment[2].price, 1234.5);
  // Both volumes are read before the scaling, since the column form "structures.volume" overwrites
  // every row in use at once.
  const Real volume1 = p.structures[1].volume, volume2 = p.structures[2].volume;
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Scale, "structures.volume=2"), p), "");
  EXPECT_DOUBLE_EQ(p.structures[1].volume, volume1 * 2);
  EXPECT_DOUBLE_EQ(p.structures[2].volume, volume2 * 2);
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Set, "structures.1.name=Склад"), p), "");
  EXPECT_EQ(p.structures[1].name, "Склад"_cp);
}

TEST_F(VariantTest, RefusesWhatTheScreenWouldAndChangesNothing) {
  struct Case {
    VariantChange change;
    std::string argument;
    std::string said;  // UTF-8, a part of the refusal
  };
  // Each argument parses; the refusal comes on applying it. The limits hold for the result, not
  // the factor: 2 is a fine factor, but 365 days doubled is 730, above 365.
  const Case cases[] = {
      {VariantChange::Set, "daysInYaer=300", "может быть, daysInYear"},
      {VariantChange::Set, "equipment.3.prise=5", "equipment.price"},
      {VariantChange::Set, "nothingLikeIt=5", "нет значения с именем 'nothingLikeIt'"},
      {VariantChange::Set, "daysInYear=40000", "допустимо от 0 до 365"},
      {VariantChange::Set, "daysInYear=3.5", "не целое число"},
      {VariantChange::Set, "electricityPrice=cheap", "не число"},
      {VariantChange::Scale, "daysInYear=2", "допустимо от 0 до 365"},
      {VariantChange::Set, "equipment.31.price=1", "нет значения"},
      {VariantChange::Set, "professions.29.tariffRate=1", "строки 29 нет"},
      {VariantChange::Scale, "structures.volume=-1", "строка 1"},
      {VariantChange::Scale, "structures.name=2", "текст нельзя умножить"},
      {VariantChange::Set, "structures.1.name=Склад\r\n5", "управляющие знаки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ProjectData p = plant_;
    const std::string refused = Cp866ToUtf8(ApplyVariantSetting(Setting(c.change, c.argument), p));
    EXPECT_NE(refused.find(c.said), std::string::npos) << refused;
    // Compares the whole record, so a column refused at one of its rows must leave the other rows
    // unscaled too.
    EXPECT_EQ(p, plant_) << "a refused setting changes nothing";
  }
  // These two fail earlier, in the parser: one has no "=", the other no name before it. Setting()
  // would report them as failures.
  VariantSetting s;
  EXPECT_FALSE(ParseVariantSetting(VariantChange::Set, "daysInYear", s));
  EXPECT_FALSE(ParseVariantSetting(VariantChange::Set, "=5", s));
}

TEST_F(VariantTest, AnUndefinedValueCannotBeScaled) {
  ProjectData p = plant_;
  p.fuelPrice = UNDEFINED_REAL;
  // A factor needs a number to work on, while Set replaces whatever is there, so the same field
  // then takes 2.
  EXPECT_NE(ApplyVariantSetting(Setting(VariantChange::Scale, "fuelPrice=2"), p), "");
  EXPECT_EQ(ApplyVariantSetting(Setting(VariantChange::Set, "fuelPrice=2"), p), "");
  EXPECT_EQ(p.fuelPrice, 2);
}
