// Variants of a plant for the work without the screen: the settings of the
// command line, a record calculated in memory (no file written, the record
// it was given left as it was), and its values as text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/command_line.h"
#include "veltarok/blocks/block7.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/data/variant.h"

// What a variant's calculation gave.
struct VariantOutcome {
  std::vector<std::string> errors;  // the run's messages (CP866)
  // Block 7's structure and the annual output, only when the run logged
  // no message: the figures of a run with errors are none of this run's.
  std::optional<CostStructure> cost;
  Real annualOutput = 0;
};

// The ten blocks on a copy of the record, without texts; on the record
// itself, which then holds what they published.
VariantOutcome CalculateVariant(const ProjectData& inputs);
VariantOutcome CalculateInPlace(ProjectData& project);

// The settings of --set and --scale in the order given; false, with the
// usage error reported, for one that is no NAME=VALUE.
bool CommandSettings(const CommandOption& set, const CommandOption& scale, std::vector<VariantSetting>& settings,
                     const ProgramIdentity& program);
// "--set NAME=VALUE" or "--scale NAME=FACTOR" (CP866), as typed.
std::string SettingText(const VariantSetting& setting);

// The shortest decimal text that reads back as the same number, without
// an exponent.
std::string ExactText(Real value);
// What a project holds for a stored value (and row): no row (one the
// table does not have in use), an undefined number, or a value.
enum class StoredState { NoRow, Undefined, Held };
StoredState StateOf(const StoredValue& value, const ProjectData& project, int row);
// A stored value of the project as text (CP866): a number exactly, a
// text as it is; "X" for an undefined number, "-" for no row.
std::string StoredValueText(const StoredValue& value, const ProjectData& project, int row);
// What the screens call it (CP866): its label, a column's with what its
// rows are ("Оборудование: Цена"), a row's with its number
// ("Оборудование 3: Цена").
std::string StoredValueLabel(const StoredValue& value, int row);
// Whether two projects hold the same for that value (and row): both
// without the row, or the same number or text.
bool SameStoredValue(const StoredValue& value, const ProjectData& a, const ProjectData& b, int row);
