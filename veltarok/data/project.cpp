/*
 * Holds the one project record and sets up its two parts separately: the product identity, and the
 * inputs, tables and results. Resetting the second part leaves the identity, the file names and
 * the menu choice alone.
 */
#include "veltarok/data/project.h"

#include "veltarok/version.h"

ProjectData gProject;

void SetProductIdentity(ProjectData& project) {
  project.productName = "VELTAROK";
  project.productVersion = std::string(kVeltarokVersion);
  project.editionDate = "27.05.2003";
  // Only the count goes to 0 here; ResetProjectData drops the old texts as well.
  ClearErrorLog(project.errorLog);
}

void ResetProjectData(ProjectData& p) {
  p.errorLog = ErrorLog{};

  p.daysInYear = p.holidays = UNDEFINED;
  p.maintenanceHoursPerMonth = p.hourlyOreThroughput = p.equipmentHoursPerYear = UNDEFINED;
  p.hourlyOutput = p.mineralContent = p.productPrice = UNDEFINED_REAL;

  p.mainEquipmentCount = p.equipmentCount = p.lampCount = 0;
  for (int i = 1; i <= kEquipmentCapacity; ++i) {
    EquipmentRow& row = p.equipment[i];
    Real price = row.price;  // the reset leaves prices as they were
    row = EquipmentRow{};
    // Because prices survive, two records that were both reset can still compare unequal, though
    // neither has a row in use.
    row.price = price;
  }
  for (int i = 1; i <= kLampCapacity; ++i) p.lamps[i] = LampRow{};
  p.electricityPrice = p.lampEfficiency = p.fuelNorm = p.fuelPrice = UNDEFINED_REAL;
  p.lampHoursPerYear = p.oreToDrying = UNDEFINED;

  p.professionCount = 0;
  for (int i = 1; i <= kProfessionCapacity; ++i) {
    ProfessionRow& row = p.professions[i];
    Real listStaff = row.listStaff;  // written by block 3.2, kept
    row = ProfessionRow{};
    row.listStaff = listStaff;
  }
  p.daysOff = p.leaveDays = p.otherAbsencePercent = p.shiftLength = p.shiftDowntime = UNDEFINED;
  p.dskCalculation = p.shiftsPerDay = UNDEFINED;
  p.attendanceTimeFund = UNDEFINED;
  p.listStaffCoefficient = p.extraFundPercent = UNDEFINED_REAL;

  p.positionCount = 0;
  for (int i = 1; i <= kPositionCapacity; ++i) p.positions[i] = PositionRow{};

  p.transportPercent = p.installationPercent = UNDEFINED_REAL;

  p.structureCount = 0;
  for (int i = 1; i <= kStructureCapacity; ++i) p.structures[i] = StructureRow{};
  p.structuresDepreciationRate = UNDEFINED_REAL;

  // The defaults of a summary are -1, not 0, so its values count as undefined until a block
  // publishes them again.
  p.summary = SectionSummary{};
}
