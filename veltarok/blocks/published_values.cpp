#include "veltarok/blocks/published_values.h"

#include <algorithm>

#include "veltarok/data/project.h"

namespace {
constexpr PublishedValue Outside(BlockId block, std::string_view key, Real* value) { return {block, key, value}; }
constexpr PublishedValue Outside(BlockId block, std::string_view key, int32* value) {
  return {block, key, nullptr, value};
}
constexpr PublishedValue Summary(BlockId block, std::string_view key, Real* value) {
  return {block, key, value, nullptr, true};
}
constexpr PublishedValue Summary(BlockId block, std::string_view key, int32* value) {
  return {block, key, nullptr, value, true};
}

const PublishedValue kValues[] = {
    Outside(BlockId::Block1, "equipmentHoursPerYear", &gProject.equipmentHoursPerYear),
    Outside(BlockId::Block1, "lampHoursPerYear", &gProject.lampHoursPerYear),
    Outside(BlockId::Block31, "attendanceTimeFund", &gProject.attendanceTimeFund),
    Outside(BlockId::Block31, "listStaffCoefficient", &gProject.listStaffCoefficient),
    Summary(BlockId::Block1, "annualOutput", &gProject.summary.annualOutput),
    Summary(BlockId::Block1, "rawMaterialCost", &gProject.summary.rawMaterialCost),
    Summary(BlockId::Block4, "specialistsPayFund", &gProject.summary.specialistsPayFund),
    Summary(BlockId::Block6, "structuresDepreciation", &gProject.summary.structuresDepreciation),
    Summary(BlockId::Block6, "structuresRepairCost", &gProject.summary.structuresRepairCost),
    Summary(BlockId::Block32, "workersPayFund", &gProject.summary.workersPayFund),
    Summary(BlockId::Block211, "lightingCost", &gProject.summary.lightingCost),
    Summary(BlockId::Block22, "fuelCost", &gProject.summary.fuelCost),
    Summary(BlockId::Block21, "electricityCost", &gProject.summary.electricityCost),
    Summary(BlockId::Block32, "workersExtraPayFund", &gProject.summary.workersExtraPayFund),
    Summary(BlockId::Block5, "equipmentCost", &gProject.summary.equipmentCost),
    Summary(BlockId::Block32, "workersHeadcount", &gProject.summary.workersHeadcount),
    Summary(BlockId::Block4, "specialistsHeadcount", &gProject.summary.specialistsHeadcount),
};
}  // namespace

std::span<const PublishedValue> PublishedValues() { return kValues; }

bool IsPublished(const void* value) {
  return std::any_of(std::begin(kValues), std::end(kValues), [&](const PublishedValue& v) {
    return value != nullptr && (value == v.real || value == v.whole);
  });
}
