/*
 * Lists the stored values as a text table and fills a project from a JSON tree. An import resets
 * the project, sorts the object's members into slots, one per table entry, and then stores them in
 * a second pass in table order, so a column may stand before its row count in the JSON. Store
 * turns each value other than null into a setting for ApplyVariantSetting. Refusals are collected
 * as messages and do not stop the values after them.
 */
#include "veltarok/report/inputs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/dos/cp866.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/data/variant.h"
#include "veltarok/report/variants.h"

namespace {
std::string_view TypeName(StoredType type) {
  switch (type) {
    case StoredType::Int16:
    case StoredType::Int32: return "integer";
    case StoredType::RealNumber: return "real";
    case StoredType::Text: return "text";
  }
  return {};
}

std::string RangeText(const StoredValue& value) {
  if (value.type == StoredType::Text) return "<=" + std::to_string(value.field.width);
  return std::to_string(value.field.min) + ".." + std::to_string(value.field.max);
}

std::string Padded(std::string text, std::size_t width) {
  // The larger of the two sizes keeps a text longer than its column whole; resizing to the width
  // alone would cut it.
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

std::string Named(const StoredValue& value, int row, std::string_view what) {
  return "'" + StoredValueName(value, row) + "': " + std::string(what);
}

// A whole number as --set takes one, where the json's number is one: 365
// written as 365.0 or 3.65e2 too.
std::string WholeText(const JsonValue& number) {
  const double n = number.number;
  // The size is tested before the cast, so the cast is always in range: 3.65e2 becomes "365",
  // while 2.5 and 1e300 keep their written form and are left for ApplyVariantSetting to judge.
  if (std::trunc(n) == n && std::fabs(n) < 2147483648.0) return std::to_string(static_cast<long long>(n));
  return number.text;
}

// One value of the json stored at its place (row 0: a value of its own),
// or the reason it was not.
std::string Store(const StoredValue& value, int row, const JsonValue& json, ProjectData& project) {
  const bool text = value.type == StoredType::Text;
  VariantSetting setting{VariantChange::Set, StoredValueName(value, row), {}};
  switch (json.type) {
    case JsonType::String:
      if (!text) return Named(value, row, "нужно число, а не текст"_cp);
      setting.text = json.text;
      break;
    case JsonType::Number:
      if (text) return Named(value, row, "нужен текст, а не число"_cp);
      // A real is passed on with the digits of the JSON, not printed again from the double, so no
      // digit is changed on the way.
      setting.text = value.type == StoredType::RealNumber ? json.text : WholeText(json);
      break;
    case JsonType::Null:
      // A row count always has a value.
      if (text || value.field.width == 0) return Named(value, row, "значение не может быть null"_cp);
      // Null does not go through ApplyVariantSetting: the undefined marker is written straight
      // into the number.
      SetNumber(value.at(project, row).number, UNDEFINED_REAL);
      return {};
    default: return Named(value, row, text ? "нужен текст"_cp : "нужно число"_cp);
  }
  std::string refused = ApplyVariantSetting(setting, project);
  // This bound is tested after the value is stored, so a refused count has to be taken back: with
  // 5 in equipmentCount, a 7 here leaves 0 and a message.
  if (refused.empty() && value.name == "mainEquipmentCount" && project.mainEquipmentCount > project.equipmentCount) {
    project.mainEquipmentCount = 0;
    return Named(value, row, "больше, чем equipmentCount"_cp);
  }
  return refused;
}
}  // namespace

std::string InputsListing() {
  std::size_t width = 0;
  // The longest name is measured first, so that the columns after it line up.
  for (const StoredValue& value : StoredValues()) width = std::max(width, value.name.size());
  std::string listing;
  for (const StoredValue& value : StoredValues()) {
    const std::string label = StoredValueLabel(value, 0);
    listing += Padded(std::string(value.name), width + 2) + Padded(IsPublished(value) ? "published" : "entered", 11) +
               Padded(std::string(TypeName(value.type)), 9) + Padded(RangeText(value), 15) + label + "\n";
  }
  return listing;
}

std::vector<std::string> ImportInputs(const JsonValue& json, ProjectData& project) {
  ResetProjectData(project);
  const JsonValue* inputs = &json;
  // An "inputs" that is not an object is not unwrapped; it is then looked up like any other name
  // of the outer object.
  if (const JsonValue* inner = JsonMember(json, "inputs"); inner && inner->type == JsonType::Object) inputs = inner;
  if (inputs->type != JsonType::Object) return {std::string("нужен объект JSON: имена значений и их значения"_cp)};

  std::vector<std::string> refused;
  // One slot per table entry, null until a member names it. The slots point into the caller's tree
  // and copy nothing.
  const JsonValue* given[std::size(kStoredValues)] = {};
  for (std::size_t member = 0; member < inputs->names.size(); ++member) {
    const std::string& name = inputs->names[member];
    const JsonValue& value = inputs->elements[member];
    int row = 0;
    const StoredValue* stored = FindStoredValue(name, row);
    if (!stored) {
      refused.push_back(NoSuchStoredValue(name));
    } else if (row > 0) {
      // A name that leads to a single row is refused, and the message gives the column whose array
      // should be used.
      refused.push_back("'" + Utf8ToCp866(name) + std::string("': строка таблицы; столбец - массив '"_cp) +
                        std::string(stored->name) + "'");
    } else if (const JsonValue*& place = given[stored - kStoredValues]; place) {
      // The first value of a repeated name keeps its slot and is still stored; only the later ones
      // are refused.
      refused.push_back("'" + Utf8ToCp866(name) + std::string("': указано дважды"_cp));
    } else {
      place = &value;
    }
  }
  // In the table's order, which puts each row count before its columns.
  for (std::size_t i = 0; i < std::size(kStoredValues); ++i) {
    const StoredValue& value = kStoredValues[i];
    const JsonValue* held = given[i];
    if (!held) continue;
    if (!IsColumn(value)) {
      if (std::string r = Store(value, 0, *held, project); !r.empty()) refused.push_back(std::move(r));
      continue;
    }
    // Read from the project, where the first entries of this loop have already put the row counts.
    // An array of 3 values for 4 rows is refused whole, so no column is filled in part.
    const int rows = RowsInUse(value, project);
    if (held->type != JsonType::Array) {
      refused.push_back(Named(value, 0, "нужен массив значений строк таблицы"_cp));
    } else if (held->elements.size() != static_cast<std::size_t>(rows)) {
      refused.push_back(Named(value, 0, "значений "_cp) + std::to_string(held->elements.size()) +
                        std::string(", а строк в таблице "_cp) + std::to_string(rows));
    } else {
      // Rows count from 1 and the array's elements from 0. A refused element does not stop the
      // rows after it.
      for (int row = 1; row <= rows; ++row)
        if (std::string r = Store(value, row, held->elements[static_cast<std::size_t>(row - 1)], project); !r.empty())
          refused.push_back(std::move(r));
    }
  }
  return refused;
}
