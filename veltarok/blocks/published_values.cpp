#include "veltarok/blocks/published_values.h"

#include <algorithm>

namespace {
using RealPlace = const Real* (*)(const ProjectData&);
using WholePlace = const int32* (*)(const ProjectData&);

constexpr PublishedValue Outside(BlockId block, std::string_view key, RealPlace value) { return {block, key, value}; }
constexpr PublishedValue Outside(BlockId block, std::string_view key, WholePlace value) {
  return {block, key, nullptr, value};
}
constexpr PublishedValue Summary(BlockId block, std::string_view key, RealPlace value) {
  return {block, key, value, nullptr, true};
}
constexpr PublishedValue Summary(BlockId block, std::string_view key, WholePlace value) {
  return {block, key, nullptr, value, true};
}

using P = const ProjectData&;
constexpr PublishedValue kValues[] = {
    Outside(BlockId::Block1, "equipmentHoursPerYear", [](P p) { return &p.equipmentHoursPerYear; }),
    Outside(BlockId::Block1, "lampHoursPerYear", [](P p) { return &p.lampHoursPerYear; }),
    Outside(BlockId::Block31, "attendanceTimeFund", [](P p) { return &p.attendanceTimeFund; }),
    Outside(BlockId::Block31, "listStaffCoefficient", [](P p) { return &p.listStaffCoefficient; }),
    Summary(BlockId::Block1, "annualOutput", [](P p) { return &p.summary.annualOutput; }),
    Summary(BlockId::Block1, "rawMaterialCost", [](P p) { return &p.summary.rawMaterialCost; }),
    Summary(BlockId::Block4, "specialistsPayFund", [](P p) { return &p.summary.specialistsPayFund; }),
    Summary(BlockId::Block6, "structuresDepreciation", [](P p) { return &p.summary.structuresDepreciation; }),
    Summary(BlockId::Block6, "structuresRepairCost", [](P p) { return &p.summary.structuresRepairCost; }),
    Summary(BlockId::Block32, "workersPayFund", [](P p) { return &p.summary.workersPayFund; }),
    Summary(BlockId::Block211, "lightingCost", [](P p) { return &p.summary.lightingCost; }),
    Summary(BlockId::Block22, "fuelCost", [](P p) { return &p.summary.fuelCost; }),
    Summary(BlockId::Block21, "electricityCost", [](P p) { return &p.summary.electricityCost; }),
    Summary(BlockId::Block32, "workersExtraPayFund", [](P p) { return &p.summary.workersExtraPayFund; }),
    Summary(BlockId::Block5, "equipmentCost", [](P p) { return &p.summary.equipmentCost; }),
    Summary(BlockId::Block32, "workersHeadcount", [](P p) { return &p.summary.workersHeadcount; }),
    Summary(BlockId::Block4, "specialistsHeadcount", [](P p) { return &p.summary.specialistsHeadcount; }),
};
}  // namespace

std::span<const PublishedValue> PublishedValues() { return kValues; }

const void* PublishedPlace(const PublishedValue& value, const ProjectData& project) {
  if (value.real) return value.real(project);
  return value.whole(project);
}

bool IsPublished(const ProjectData& project, const void* place) {
  return place != nullptr && std::any_of(std::begin(kValues), std::end(kValues),
                                         [&](const PublishedValue& v) { return PublishedPlace(v, project) == place; });
}
