// A variant of a plant without editing its data file: stored values set
// (--set NAME=VALUE) or scaled (--scale NAME=FACTOR) by name, each checked
// as its screen field checks what the user types.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"

enum class VariantChange { Set, Scale };

struct VariantSetting {
  VariantChange change = VariantChange::Set;
  std::string name;  // as typed: "electricityPrice", "equipment.3.price", "structures.volume"
  std::string text;  // the value or the factor, UTF-8 as typed
};

// "NAME=TEXT"; false when there is no "=" or no name before it.
bool ParseVariantSetting(VariantChange change, std::string_view argument, VariantSetting& setting);

// Sets or scales the value in the project: a column's name changes every
// row in use, a row's name that row. A value takes the type and range of
// its screen field; a scaled whole number is rounded to the nearest one.
// Empty when done, else what is wrong (CP866): an unknown name with the
// nearest names, a row the table does not have in use, a text that is no
// number, a value outside the field's range, an undefined value scaled.
// Nothing is changed when something is wrong.
std::string ApplyVariantSetting(const VariantSetting& setting, ProjectData& project);
// Applies the settings in the order given; the first refusal, or empty.
std::string ApplyVariantSettings(std::span<const VariantSetting> settings, ProjectData& project);

// The names of the table nearest to a name that is none (a typo), at most
// three, the nearest first; none when nothing is near.
std::vector<std::string> NearestStoredNames(std::string_view name);
// The refusal of a name that is none, with the nearest names (CP866).
std::string NoSuchStoredValue(std::string_view name);
