/*
 * Calculates a project record and gathers the outcome, turns command line options into variant
 * settings, and shows or compares stored values. CalculateVariant is CalculateInPlace on a private
 * copy, so both give outcomes by the same path. StoredValueText and SameStoredValue ask StateOf
 * first, because a table row must be known to be in use before its value is read.
 */
#include "veltarok/report/variants.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/dos/cp866.h"
#include "veltarok/blocks/block_list.h"

VariantOutcome CalculateVariant(const ProjectData& inputs) {
  ProjectData project = inputs;
  return CalculateInPlace(project);
}

VariantOutcome CalculateInPlace(ProjectData& project) {
  ErrorLog log;
  const CalculationRun run = Calculate(project, log);
  VariantOutcome outcome;
  // The log's messages are numbered from 1. They are collected before the cost is looked at, since
  // the next test relies on the list being complete.
  for (int i = 1; i <= ErrorCountRounded(log); ++i) outcome.errors.push_back(log.errorMessages[i]);
  if (const CostStructure* cost = CalculatedCostStructure(run); cost && outcome.errors.empty()) {
    // The structure is copied because the run it was obtained from ends with this function.
    outcome.cost = *cost;
    outcome.annualOutput = project.summary.annualOutput;
  }
  return outcome;
}

bool CommandSettings(const CommandOption& set, const CommandOption& scale, std::vector<VariantSetting>& settings,
                     const ProgramIdentity& program) {
  // The option is kept beside its value so that an error can name the key it was given with.
  struct Given {
    VariantChange change;
    const CommandOption* option;
    OptionValue value;
  };
  std::vector<Given> given;
  for (const OptionValue& v : set.values) given.push_back({VariantChange::Set, &set, v});
  for (const OptionValue& v : scale.values) given.push_back({VariantChange::Scale, &scale, v});
  // The two options keep separate lists, so their common order is restored from the places: for
  // "--scale A=2 --set B=1" the set value is gathered first but must come second.
  std::sort(given.begin(), given.end(), [](const Given& a, const Given& b) { return a.value.place < b.value.place; });
  for (const Given& g : given) {
    VariantSetting setting;
    // The first bad setting ends the work. Those before it are already in the caller's list, which
    // is to be used only after true.
    if (!ParseVariantSetting(g.change, g.value.text, setting)) {
      ReportUsageError(program, std::string("после ключа "_cp) + std::string(g.option->name) +
                                    std::string(" нужно ИМЯ=ЗНАЧЕНИЕ, а не '"_cp) + Utf8ToCp866(g.value.text) + "'");
      return false;
    }
    settings.push_back(std::move(setting));
  }
  return true;
}

std::string SettingText(const VariantSetting& setting) {
  return std::string(setting.change == VariantChange::Set ? "--set " : "--scale ") + Utf8ToCp866(setting.name) + "=" +
         Utf8ToCp866(setting.text);
}

std::string ExactText(Real value) {
  if (!std::isfinite(value)) return "-";
  // Without an exponent, very large and very small numbers take hundreds of characters. A text
  // that did not fit would set the error and give "-".
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer, end) : "-";
}

StoredState StateOf(const StoredValue& value, const ProjectData& project, int row) {
  // Row numbers start at 1, so row 0 of a column is no row. This test comes before any reading, as
  // the row is used to find the value.
  if (IsColumn(value) && (row < 1 || row > RowsInUse(value, project))) return StoredState::NoRow;
  // A table row has no undefined values: its -1 is a number.
  if (IsColumn(value) || value.type == StoredType::Text) return StoredState::Held;
  const Real number = StoredNumber(value, project, row);
  // Real and integer values have different markers for undefined, so the type decides which one to
  // compare with.
  const bool undefined = value.type == StoredType::RealNumber ? number == UNDEFINED_REAL : number == UNDEFINED;
  return undefined ? StoredState::Undefined : StoredState::Held;
}

std::string StoredValueText(const StoredValue& value, const ProjectData& project, int row) {
  switch (StateOf(value, project, row)) {
    case StoredState::NoRow: return "-";
    case StoredState::Undefined: return "X";
    case StoredState::Held: break;
  }
  if (value.type == StoredType::Text) return std::string(StoredText(value, project, row));
  return ExactText(StoredNumber(value, project, row));
}

std::string StoredValueLabel(const StoredValue& value, int row) {
  if (!IsColumn(value)) return std::string(value.label);
  return std::string(RowLabel(value)) + (row > 0 ? " " + std::to_string(row) : "") + ": " + std::string(value.label);
}

bool SameStoredValue(const StoredValue& value, const ProjectData& a, const ProjectData& b, int row) {
  const bool inA = StateOf(value, a, row) != StoredState::NoRow, inB = StateOf(value, b, row) != StoredState::NoRow;
  // If just one project has the row, the values differ; if neither has it, they are the same.
  if (!inA || !inB) return inA == inB;
  if (value.type == StoredType::Text) return StoredText(value, a, row) == StoredText(value, b, row);
  // Undefined numbers are compared by their marker: two undefined values are equal, and an
  // undefined one differs from a number.
  return StoredNumber(value, a, row) == StoredNumber(value, b, row);
}
