// The sensitivity of the cost price: which inputs it moves, and every
// point against the full report's own path (the data file loaded afresh,
// the point's --scale applied, the ten blocks with their block files).
#include "veltarok/report/sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/convert.h"
#include "tests/veltarok/blockfile.h"
#include "tests/veltarok/plants.h"
#include "veltarok/data/datafile.h"
#include "veltarok/report/full_report.h"

namespace {
constexpr ProgramIdentity kProgram = {"veltarok", "VELTAROK 2.12", ""};

class SensitivityTest : public BlockFileTest {
 protected:
  void SetUp() override { ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", example_).ok()); }
  ProjectData example_;
};

const SensitivityDriver* Driver(const Sensitivity& s, std::string_view name) {
  for (const SensitivityDriver& d : s.drivers)
    if (d.value->name == name) return &d;
  return nullptr;
}

// The plant of the file with the setting, as --report makes it: loaded,
// the setting applied, the blocks run into their files.
struct Report {
  std::string refused;
  bool complete = false;
  Real perUnit = 0;
  ProjectData inputs;  // what the blocks were given
};
Report ReportWith(const std::string& file, const VariantSetting& setting) {
  Report r;
  EXPECT_EQ(LoadData(file, r.inputs, kProgram), 0);
  r.refused = ApplyVariantSettings(std::span(&setting, 1), r.inputs);
  if (!r.refused.empty()) return r;
  ProjectData project = r.inputs;
  const BlockRun run = RunAllBlocks(project, project.errorLog, ".");
  EXPECT_TRUE(run.fault.ok());
  r.complete = ErrorCountRounded(project.errorLog) == 0;
  if (const CostStructure* cost = CalculatedCostStructure(run.calculation)) r.perUnit = cost->unitCost;
  return r;
}

// Every point of every driver of the plant in the file equals what the
// report gives for --scale NAME=FACTOR; a whole number at the rounded
// value the report's setting gives it.
void ExpectTheReportsFigures(const std::string& file, Real range, int steps) {
  ProjectData plant;
  ASSERT_EQ(LoadData(file, plant, kProgram), 0);
  const Sensitivity s = ComputeSensitivity(plant, range, steps);
  ASSERT_TRUE(s.base.cost);
  ASSERT_FALSE(s.drivers.empty());
  for (const SensitivityDriver& d : s.drivers) {
    std::vector<Report> reports;
    for (const SensitivityPoint& p : d.points) reports.push_back(ReportWith(file, p.setting));
    for (std::size_t i = 0; i < d.points.size(); ++i) {
      const SensitivityPoint& p = d.points[i];
      const Report& r = reports[i];
      SCOPED_TRACE(file + ": --scale " + p.setting.name + "=" + p.setting.text);
      ASSERT_EQ(p.status == PointStatus::OutOfRange, !r.refused.empty()) << r.refused;
      if (p.status == PointStatus::OutOfRange) continue;
      EXPECT_EQ(p.status == PointStatus::Errors, !r.complete);
      if (p.status == PointStatus::Calculated) {
        EXPECT_EQ(p.perUnit, r.perUnit);
      } else if (p.status == PointStatus::Unchanged) {
        // As the point before it on its side, the base for the first.
        const std::size_t first = static_cast<std::size_t>(steps);
        const bool nextToBase = i + 1 == first || i == first;
        EXPECT_EQ(r.perUnit, nextToBase ? s.base.cost->unitCost : reports[i < first ? i + 1 : i - 1].perUnit);
      }
      Real value = 0, rounded = 0, factor = 0;
      ASSERT_EQ(ParseReal(p.setting.text, factor), 0);
      for (int row = d.rows > 0 ? 1 : 0; row <= d.rows; ++row) {
        value += StoredNumber(*d.value, r.inputs, row);
        const Real scaled = StoredNumber(*d.value, plant, row) * factor;
        rounded += d.value->type == StoredType::RealNumber ? scaled : std::round(scaled);
      }
      EXPECT_EQ(p.value, value);
      EXPECT_EQ(p.value, rounded);
    }
  }
}
}  // namespace

TEST_F(SensitivityTest, EveryPointIsWhatTheReportGivesForItsVariant) {
  ExpectTheReportsFigures(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", kDefaultRange, kDefaultSteps);
  // Points that leave the field's range and runs that log errors.
  ExpectTheReportsFigures(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", kWidestRange, 1);
  // A plant of other figures, and steps that are no round numbers.
  ProjectData random;
  ASSERT_TRUE(RandomPlant(example_, 21, random));
  ASSERT_TRUE(WriteDataFile("RANDOM.DAT", random).ok());
  ExpectTheReportsFigures("RANDOM.DAT", 30, 3);
}

// Published values are the blocks' to replace, row counts and switches
// change what the plant is; an undefined value or a table without rows
// has nothing to move.
TEST_F(SensitivityTest, MovesTheEnteredInputsThatNoBlockOverwrites) {
  ProjectData plant = example_;
  plant.lampCount = 0;
  plant.holidays = UNDEFINED;
  std::set<std::string> moved;
  for (const StoredValue& v : StoredValues())
    if (MovesInSensitivity(v, plant)) moved.insert(std::string(v.name));
  for (const char* name :
       {"equipmentHoursPerYear", "lampHoursPerYear", "listStaffCoefficient", "attendanceTimeFund", "summary.fuelCost",
        "summary.workersHeadcount", "equipmentCount", "mainEquipmentCount", "professionCount", "lampCount",
        "dskCalculation", "equipment.name", "lamps.count", "holidays"})
    EXPECT_EQ(moved.count(name), 0u) << name;
  for (const char* name : {"daysInYear", "electricityPrice", "fuelNorm", "equipment.price", "equipment.power",
                           "professions.grade", "positions.headcount", "structures.pricePerCubicMetre"})
    EXPECT_EQ(moved.count(name), 1u) << name;

  // What the blocks write back is marked published: a calculation leaves
  // every input it moves as it was.
  ProjectData calculated = example_;
  ErrorLog log;
  Calculate(calculated, log);
  for (const StoredValue& v : StoredValues()) {
    if (IsPublished(v)) continue;
    for (int row = 0; row <= (IsColumn(v) ? RowsInUse(v, example_) : 0); ++row)
      if (v.type != StoredType::Text && (row > 0 || !IsColumn(v))) {
        EXPECT_EQ(StoredNumber(v, calculated, row), StoredNumber(v, example_, row)) << StoredValueName(v, row);
      }
  }
}

TEST_F(SensitivityTest, MarksThePointsThatHaveNoFigure) {
  const Sensitivity s = ComputeSensitivity(example_, 100, 10);
  struct Case {
    std::string_view name;
    Real percent;
    PointStatus status;
  };
  const Case cases[] = {
      {"daysInYear", -10, PointStatus::Calculated},   {"daysInYear", 10, PointStatus::OutOfRange},  // 365 days at most
      {"shiftsPerDay", -10, PointStatus::Unchanged},  // 3 shifts less 10% is still 3
      {"shiftsPerDay", -20, PointStatus::Calculated}, {"hourlyOutput", -100, PointStatus::Errors},  // no output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.percent));
    const SensitivityDriver* d = Driver(s, c.name);
    ASSERT_NE(d, nullptr);
    const auto p = std::find_if(d->points.begin(), d->points.end(),
                                [&](const SensitivityPoint& point) { return point.percent == c.percent; });
    ASSERT_NE(p, d->points.end());
    EXPECT_EQ(p->status, c.status);
    EXPECT_EQ(p->errors.empty(), c.status != PointStatus::Errors);
  }
  // By swing, largest first; the inputs that move nothing at the end.
  for (std::size_t i = 1; i < s.drivers.size(); ++i)
    if (s.drivers[i].swing) {
      EXPECT_GE(*s.drivers[i - 1].swing, *s.drivers[i].swing);
    }
  EXPECT_FALSE(Driver(s, "shiftDowntime")->swing);  // 0 hours, at every point
}

TEST_F(SensitivityTest, MovesNothingWhenThePlantItselfHasErrors) {
  ProjectData plant = example_;
  plant.daysInYear = UNDEFINED;
  const Sensitivity s = ComputeSensitivity(plant, kDefaultRange, kDefaultSteps);
  EXPECT_FALSE(s.base.cost);
  EXPECT_FALSE(s.base.errors.empty());
  EXPECT_TRUE(s.drivers.empty());
}
