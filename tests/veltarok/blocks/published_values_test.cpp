/*
 * Filters the table of published values by block and compares the names found with a fixed list
 * for that block. The names are also totalled and held against the stored values that count as
 * published, so a value published by a block outside the cases shows up as a difference.
 */
#include "veltarok/blocks/published_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What each block's publishing stores, by the names of the table.
TEST(PublishedValues, EachBlockPublishesItsOwn) {
  struct Case {
    BlockId block;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {BlockId::Block1,
       {"equipmentHoursPerYear", "lampHoursPerYear", "summary.annualOutput", "summary.rawMaterialCost"}},
      {BlockId::Block21, {"summary.electricityCost"}},
      {BlockId::Block211, {"summary.lightingCost"}},
      {BlockId::Block22, {"summary.fuelCost"}},
      {BlockId::Block31, {"listStaffCoefficient", "attendanceTimeFund"}},
      {BlockId::Block32, {"summary.workersPayFund", "summary.workersExtraPayFund", "summary.workersHeadcount"}},
      {BlockId::Block4, {"summary.specialistsPayFund", "summary.specialistsHeadcount"}},
      {BlockId::Block5, {"summary.equipmentCost"}},
      {BlockId::Block6, {"summary.structuresDepreciation", "summary.structuresRepairCost"}},
      {BlockId::Block7, {}},
  };
  std::size_t listed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Block(c.block).number));
    std::vector<std::string> names;
    for (const PublishedValue& v : PublishedValues())
      if (v.block == c.block) names.emplace_back(v.value->name);
    // Comparing vectors compares order too, so a case must list its names in the order
    // PublishedValues() gives them. Block7's empty list demands that no entry belongs to it.
    EXPECT_EQ(names, c.names);
    listed += names.size();
  }
  // A value the table has a block for that names none would be lost here.
  EXPECT_EQ(listed, static_cast<std::size_t>(std::count_if(StoredValues().begin(), StoredValues().end(),
                                                           [](const StoredValue& v) { return IsPublished(v); })));
}

}  // namespace
