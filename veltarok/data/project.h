// The one project record of VELTAROK: shell state, the error log, the
// product identity, the inputs and tables of sections 1-6 and the results
// the blocks publish for section 7.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/dos/types.h"
#include "veltarok/data/error_log.h"

inline constexpr int32 UNDEFINED = -1;
inline constexpr Real UNDEFINED_REAL = -1.0;
// The text of an undefined value: a field given it opens empty.
inline constexpr std::string_view kUndefinedText = "-1";

inline constexpr int kEquipmentCapacity = 30;
inline constexpr int kLampCapacity = 10;
inline constexpr int kProfessionCapacity = 30;
inline constexpr int kPositionCapacity = 30;
inline constexpr int kStructureCapacity = 30;

struct EquipmentRow {
  std::string name;
  int16 count = 0;
  Real price = 0;
  Real power = 0;
  Real efficiency = 0;
  Real serviceNorm = 0;
  Real depreciationRate = 0;
  bool operator==(const EquipmentRow&) const = default;
};

struct LampRow {
  int16 count = 0;
  Real power = 0;
  bool operator==(const LampRow&) const = default;
};

struct ProfessionRow {
  std::string name;
  Real attendanceStaff = 0;
  int16 grade = 0;
  Real tariffRate = 0;
  Real bonusPercent = 0;
  int32 nightHours = 0;
  int32 eveningHours = 0;
  Real extraPay = 0;
  Real listStaff = 0;  // written by block 3.2, never entered
  bool operator==(const ProfessionRow&) const = default;
};

struct PositionRow {
  std::string name;
  int32 headcount = 0;
  Real monthlySalary = 0;
  bool operator==(const PositionRow&) const = default;
};

struct StructureRow {
  std::string name;
  Real volume = 0;
  Real pricePerCubicMetre = 0;
  bool operator==(const StructureRow&) const = default;
};

struct SectionSummary {
  Real annualOutput = UNDEFINED_REAL;
  Real rawMaterialCost = UNDEFINED_REAL;
  Real specialistsPayFund = UNDEFINED_REAL;
  Real structuresDepreciation = UNDEFINED_REAL;
  Real structuresRepairCost = UNDEFINED_REAL;
  Real workersPayFund = UNDEFINED_REAL;
  Real lightingCost = UNDEFINED_REAL;
  Real fuelCost = UNDEFINED_REAL;
  Real electricityCost = UNDEFINED_REAL;
  Real workersExtraPayFund = UNDEFINED_REAL;
  Real equipmentCost = UNDEFINED_REAL;
  int32 workersHeadcount = UNDEFINED;
  int32 specialistsHeadcount = UNDEFINED;
  bool operator==(const SectionSummary&) const = default;
};

struct ProjectData {
  // Shell state. The menu's items live with the menu, the printer device
  // in the printer stand-in.
  int16 mainMenuChoice = 1;
  std::string dataFileName;
  std::string reportBaseName;

  // The screens' error log, of the last calculation they ran.
  ErrorLog errorLog;

  // Product identity.
  std::string productVersion;
  std::string productName;
  std::string editionDate;

  // Section 1, production programme.
  int16 daysInYear = UNDEFINED;
  int32 maintenanceHoursPerMonth = UNDEFINED;
  Real hourlyOutput = UNDEFINED_REAL;
  int32 hourlyOreThroughput = UNDEFINED;
  Real mineralContent = UNDEFINED_REAL;
  Real productPrice = UNDEFINED_REAL;
  int32 equipmentHoursPerYear = UNDEFINED;
  int16 holidays = UNDEFINED;

  // Section 2, fuel and energy.
  RecordTable<EquipmentRow, kEquipmentCapacity> equipment;
  int16 mainEquipmentCount = 0;
  int16 equipmentCount = 0;
  Real electricityPrice = UNDEFINED_REAL;
  RecordTable<LampRow, kLampCapacity> lamps;
  int16 lampCount = 0;
  Real lampEfficiency = UNDEFINED_REAL;
  int32 lampHoursPerYear = UNDEFINED;
  int32 oreToDrying = UNDEFINED;
  Real fuelNorm = UNDEFINED_REAL;
  Real fuelPrice = UNDEFINED_REAL;

  // Section 3, workers.
  int16 daysOff = UNDEFINED;
  int16 leaveDays = UNDEFINED;
  int16 otherAbsencePercent = UNDEFINED;
  int16 shiftLength = UNDEFINED;
  int16 shiftDowntime = UNDEFINED;
  Real listStaffCoefficient = UNDEFINED_REAL;
  int32 attendanceTimeFund = UNDEFINED;
  int16 dskCalculation = UNDEFINED;
  int16 shiftsPerDay = UNDEFINED;
  Real extraFundPercent = UNDEFINED_REAL;
  int16 professionCount = 0;
  RecordTable<ProfessionRow, kProfessionCapacity> professions;

  // Section 4, specialists.
  RecordTable<PositionRow, kPositionCapacity> positions;
  int16 positionCount = 0;

  // Section 5, equipment depreciation and repair.
  Real transportPercent = UNDEFINED_REAL;
  Real installationPercent = UNDEFINED_REAL;

  // Section 6, capital structures.
  RecordTable<StructureRow, kStructureCapacity> structures;
  int16 structureCount = 0;
  Real structuresDepreciationRate = UNDEFINED_REAL;

  SectionSummary summary;

  // Field by field: two records that hold the same.
  bool operator==(const ProjectData&) const = default;
};

extern ProjectData gProject;

void ResetProjectData(ProjectData& project);
void SetProductIdentity(ProjectData& project);
