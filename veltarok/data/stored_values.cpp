/*
 * Finds stored values by name and reads them from any project record. A name leads to an entry of
 * the constant table and, for a table's column, to a row number; the entry's at function then
 * turns project and row into a place. Rows count from 1, and row 0 means the whole column or a
 * value of its own.
 */
#include "veltarok/data/stored_values.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "veltarok/data/datafile.h"

namespace {
// A table's rows: what one is called, how many there are.
struct Rows {
  std::string_view label;
  int capacity = 0;
};

Rows RowsOf(StoredRecord record) {
  switch (record) {
    case StoredRecord::Project:
    case StoredRecord::Summary: break;
    case StoredRecord::Equipment: return {"Оборудование"_cp, kEquipmentCapacity};
    case StoredRecord::Lamps: return {"Лампа"_cp, kLampCapacity};
    case StoredRecord::Professions: return {"Профессия"_cp, kProfessionCapacity};
    case StoredRecord::Positions: return {"Должность"_cp, kPositionCapacity};
    case StoredRecord::Structures: return {"Сооружение"_cp, kStructureCapacity};
  }
  // An empty label and a capacity of 0 for values outside the tables; RowsInUse and RowLabel rely
  // on it.
  return {};
}

// The table's part of a column's name: "equipment" of "equipment.price".
std::string_view TableName(const StoredValue& value) { return value.name.substr(0, value.name.find('.')); }
}  // namespace

std::span<const StoredValue> StoredValues() { return kStoredValues; }

const StoredValue* FindStoredValue(std::string_view name, int& row) {
  row = 0;
  if (const StoredValue* value = FindStoredValue(name)) return value;
  // A row: table, row number (no leading zero), column.
  const std::size_t first = name.find('.');
  const std::size_t second = first == std::string_view::npos ? first : name.find('.', first + 1);
  // When a second dot exists, the character after the first one does too, so the index is in
  // range.
  if (second == std::string_view::npos || name[first + 1] == '0') return nullptr;
  int number = 0;
  const char* digits = name.data() + first + 1;
  const char* end = name.data() + second;
  // The digits must reach exactly to the second dot: "3x", an empty number or one too large for an
  // int is refused.
  if (auto [stop, error] = std::from_chars(digits, end, number); error != std::errc() || stop != end) return nullptr;
  // "equipment.3.price" gives "equipment." + "price", the name the table holds.
  const std::string column = std::string(name.substr(0, first + 1)) + std::string(name.substr(second + 1));
  const StoredValue* value = FindStoredValue(column);
  // "summary.1.fuelCost" gets this far with a real entry and is refused because the summary has no
  // rows.
  if (!value || !IsColumn(*value) || number < 1 || number > RowsOf(value->record).capacity) return nullptr;
  row = number;
  return value;
}

std::string StoredValueName(const StoredValue& value, int row) {
  if (row < 1 || !IsColumn(value)) return std::string(value.name);
  return std::string(TableName(value)) + "." + std::to_string(row) + "." + std::string(FieldName(value));
}

// Without a dot rfind gives npos, and npos + 1 wraps to 0: "daysInYear" comes back whole.
std::string_view FieldName(const StoredValue& value) { return value.name.substr(value.name.rfind('.') + 1); }

std::string_view RowLabel(const StoredValue& value) { return RowsOf(value.record).label; }

int RowsInUse(const StoredValue& value, const ProjectData& project) {
  int count = 0;
  switch (value.record) {
    case StoredRecord::Project:
    case StoredRecord::Summary: break;
    case StoredRecord::Equipment:
      count = value.standardRowsOnly ? project.mainEquipmentCount : project.equipmentCount;
      break;
    case StoredRecord::Lamps: count = project.lampCount; break;
    case StoredRecord::Professions: count = project.professionCount; break;
    case StoredRecord::Positions: count = project.positionCount; break;
    case StoredRecord::Structures: count = project.structureCount; break;
  }
  // For a value of its own the capacity is 0, and so is the result.
  return std::clamp(count, 0, RowsOf(value.record).capacity);
}

int DataFileLine(const StoredValue& value, int row, ProjectData& project) {
  // The line is found by address, so the place must come from the same project that is then
  // walked.
  const void* place = ValuePlace(value.at(project, row));
  return place ? DataFileLine(project, place) : 0;
}

Real StoredNumber(const StoredValue& value, const ProjectData& project, int row) {
  // The place is only read: the record is never written through it.
  const NumberRef n = value.at(const_cast<ProjectData&>(project), row).number;
  // NaN rather than -1, which is how an undefined number reads.
  if (!n.int16Value && !n.int32Value && !n.realValue) return std::numeric_limits<Real>::quiet_NaN();
  return NumberValue(n);
}

std::string_view StoredText(const StoredValue& value, const ProjectData& project, int row) {
  // The place is only read, as above.
  const std::string* text = value.at(const_cast<ProjectData&>(project), row).text;
  // The view looks into the project's own string and is good only while that text stays unchanged.
  return text ? std::string_view(*text) : std::string_view();
}
