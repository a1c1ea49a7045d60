// What moves the cost price most: every input the user enters in
// sections 1-6 that no block overwrites, a table's column over all its
// rows, moved alone from -range to +range percent in steps, the cost price
// per tonne calculated in memory at every point, the inputs listed by the
// swing of the cost price, largest first, with their elasticity.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/command_line.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/data/variant.h"
#include "veltarok/report/batch_report.h"
#include "veltarok/report/variants.h"

inline constexpr Real kDefaultRange = 20;  // percent
inline constexpr int kDefaultSteps = 2;    // each side
inline constexpr Real kWidestRange = 100;
inline constexpr int kMostSteps = 10;

struct SensitivityRequest {
  std::string dataFile;                  // UTF-8, as typed
  std::vector<VariantSetting> settings;  // applied to the plant before it is moved
  std::string outputFile;                // UTF-8; empty: standard output
  ReportFormat format = ReportFormat::Text;
  std::string range;  // UTF-8, as typed; empty: the default
  std::string steps;
};

enum class PointStatus {
  Calculated,
  OutOfRange,  // its screen's field would refuse the value: left out
  Unchanged,   // a whole number that the step does not move by one from the point before
  Errors,      // the run logged messages: no figure
};

struct SensitivityPoint {
  Real percent = 0;        // the step: -20 ... +20
  VariantSetting setting;  // --scale NAME=FACTOR, as --report takes it
  PointStatus status = PointStatus::Calculated;
  Real value = 0;                   // the input there: the value, a column's sum over its rows
  Real perUnit = 0;                 // the cost price per tonne, where calculated
  std::string refusal;              // why it is out of range (CP866)
  std::vector<std::string> errors;  // the run's messages
};

struct SensitivityDriver {
  const StoredValue* value = nullptr;
  int rows = 0;                          // of a column, moved together; 0 for a value of its own
  Real base = 0;                         // the value, a column's sum
  std::vector<SensitivityPoint> points;  // from -range to +range, the base left out
  // The highest less the lowest cost price of its points and the base;
  // the percent change of the cost price per percent of the input between
  // its outermost calculated points (the base where a side has none).
  std::optional<Real> swing;
  std::optional<Real> elasticity;
};

struct Sensitivity {
  Real range = kDefaultRange;
  int steps = kDefaultSteps;
  VariantOutcome base;  // of the plant as given
  // By swing, largest first; those without a calculated point last. None
  // when the plant itself does not calculate.
  std::vector<SensitivityDriver> drivers;
};

// Whether the value is moved: a number the user enters (no block
// publishes it), neither a row count nor a switch (a field of 0 or 1),
// defined, and for a column one with rows in use.
bool MovesInSensitivity(const StoredValue& value, const ProjectData& project);
// Every such value of the plant moved alone; each point calculated on a
// copy of the plant.
Sensitivity ComputeSensitivity(const ProjectData& plant, Real range, int steps);

// In the format asked for; the plant named by its file and settings.
std::string SensitivityIn(ReportFormat format, const Sensitivity& sensitivity, std::string_view dataFile,
                          const std::vector<VariantSetting>& settings, std::string_view program);

// Loads the plant, applies the settings and moves every input; nothing
// is written when the file cannot be read or an option or setting is
// refused. 0, or 1 when the plant itself logs errors (no input is moved
// then).
int RunSensitivityCommand(const SensitivityRequest& request, const ProgramIdentity& program);
