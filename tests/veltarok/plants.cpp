/*
 * Builds plant records for code that calculates many of them. FillEveryTable writes one fixed
 * plant with every table full; RandomPlant walks the list of stored values, varies the numbers a
 * user enters and keeps the first draw that Calculate accepts without errors.
 */
#include "tests/veltarok/plants.h"

#include <cmath>
#include <random>
#include <string>

#include "platform/dos/cp866.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/stored_values.h"

namespace {
// A place of the record set to a number its field takes.
void Store(const NumberRef& place, Real number) {
  // The casts drop fractions, so the caller must round a whole number and bring it into range
  // first.
  if (place.int16Value) *place.int16Value = static_cast<int16>(number);
  if (place.int32Value) *place.int32Value = static_cast<int32>(number);
  if (place.realValue) *place.realValue = number;
}

bool Entered(const StoredValue& v) {
  const bool whole = v.type != StoredType::RealNumber;
  // A whole number whose maximum is 1 is taken as a switch and left alone, as are texts, published
  // results and values with a field width of 0.
  return !IsPublished(v) && v.type != StoredType::Text && v.field.width > 0 && !(whole && v.field.max == 1);
}
}  // namespace

void FillEveryTable(ProjectData& p) {
  SetProductIdentity(p);
  // Comes before the assignments, so that they have the last word.
  ResetProjectData(p);
  p.daysInYear = 365;
  p.holidays = 10;
  p.maintenanceHoursPerMonth = 24;
  p.hourlyOutput = 12.5;
  p.hourlyOreThroughput = 250;
  p.mineralContent = 4.8;
  p.productPrice = 3200;
  for (int i = 1; i <= kEquipmentCapacity; ++i) {
    EquipmentRow& r = p.equipment[i];
    r.name = std::string("Агрегат "_cp) + std::to_string(i);
    r.count = static_cast<int16>(i);
    r.price = 100000.0 * i;
    r.power = 10.0 + i;
    r.efficiency = 80;
    // Gives 0.25, 0.5, 0.75, 0 and so on, so every fourth row has a norm of zero.
    r.serviceNorm = 0.25 * (i % 4);
    r.depreciationRate = 12;
  }
  p.equipmentCount = kEquipmentCapacity;
  p.mainEquipmentCount = 20;
  p.electricityPrice = 2.45;
  for (int i = 1; i <= kLampCapacity; ++i) p.lamps[i] = {static_cast<int16>(10 * i), 0.1 * i};
  p.lampCount = kLampCapacity;
  p.lampEfficiency = 85;
  p.oreToDrying = 40;
  p.fuelNorm = 0.012;
  p.fuelPrice = 4500;
  p.daysOff = 104;
  p.leaveDays = 24;
  p.otherAbsencePercent = 3;
  p.shiftLength = 8;
  p.shiftDowntime = 0;
  p.dskCalculation = 1;
  p.shiftsPerDay = 3;
  p.extraFundPercent = 12;
  for (int i = 1; i <= kProfessionCapacity; ++i) {
    ProfessionRow& r = p.professions[i];
    r.name = std::string("Профессия "_cp) + std::to_string(i);
    // The right side is built in full, with a copy of the name, before r is overwritten. Row 1
    // gets 2.0, 4 and 26.0 after its name.
    r = {r.name, 1.0 + i % 3, static_cast<int16>(3 + i % 4), 25.0 + i, 30, 960, 960, 10, 0};
  }
  p.professionCount = kProfessionCapacity;
  for (int i = 1; i <= kPositionCapacity; ++i)
    p.positions[i] = {std::string("Должность "_cp) + std::to_string(i), 1 + i % 3, 5000.0 + 100 * i};
  p.positionCount = kPositionCapacity;
  p.transportPercent = 5;
  p.installationPercent = 8;
  for (int i = 1; i <= kStructureCapacity; ++i)
    p.structures[i] = {std::string("Корпус "_cp) + std::to_string(i), 1000.0 * i, 6000};
  p.structureCount = kStructureCapacity;
  p.structuresDepreciationRate = 2.5;
}

bool RandomPlant(const ProjectData& from, std::uint32_t seed, ProjectData& plant) {
  // The engine's numbers are the same everywhere; a distribution's are not.
  std::mt19937 draw(seed);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // Starts again from the source plant, so factors never build up over attempts. The generator
    // is not reseeded, so each attempt draws new ones.
    plant = from;
    for (const StoredValue& v : StoredValues()) {
      if (!Entered(v)) continue;
      // Table rows count from 1; a value that is no column is visited once, as row 0.
      const int first = IsColumn(v) ? 1 : 0, last = IsColumn(v) ? RowsInUse(v, plant) : 0;
      for (int row = first; row <= last; ++row) {
        const NumberRef place = v.at(plant, row).number;
        if (IsUndefined(place)) continue;
        // The quotient lies in [0, 1), so the factor lies in [0.7, 1.3); a draw of 2147483648
        // gives 0.5 and a factor of 1.0.
        Real number = NumberValue(place) * (0.7 + 0.6 * (static_cast<Real>(draw()) / 4294967296.0));
        if (v.type != StoredType::RealNumber) number = std::round(number);
        // With a maximum of 365, a 365 scaled by 1.2 to 438 is stored as 365.
        Store(place, std::fmin(std::fmax(number, v.field.min), v.field.max));
      }
    }
    // Calculated on a copy, so the plant handed back holds the drawn inputs without the results.
    ProjectData run = plant;
    ErrorLog log;
    Calculate(run, log);
    if (ErrorCountRounded(log) == 0) return true;
  }
  // The plant then still holds the last draw, which did not calculate cleanly, so callers must
  // check the result.
  return false;
}
