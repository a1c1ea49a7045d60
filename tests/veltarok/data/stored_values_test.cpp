/*
 * Checks the table of stored values against the lines of the data file, the names used for lookup
 * and the number of rows in use. ForEachPlace() walks the table in a fixed order over gProject;
 * Set() fills each place with a running number, and Distinct() later gives the text which that
 * number must have in the saved file. The other tests look entries up by dotted name or go through
 * the table itself, and where they need a project they make their own.
 */
#include "veltarok/data/stored_values.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/veltarok/blockfile.h"
#include "veltarok/data/datafile.h"

namespace {
using StoredValuesTest = BlockFileTest;

// Every value of the project and every row of every column, each once.
template <typename Visit>
void ForEachPlace(Visit visit) {
  for (const StoredValue& value : StoredValues()) {
    // Row 0 stands for a single value, and the rows of a column begin at 1. No row count is used:
    // the loop ends when ValuePlace() finds nothing for the row after the last, so at() has to
    // accept that row.
    if (!IsColumn(value)) visit(value, 0);
    for (int row = 1; IsColumn(value) && ValuePlace(value.at(gProject, row)); ++row) visit(value, row);
  }
}

// A number the value's type writes exactly; a text for a text.
std::string Distinct(const StoredValue& value, int n) {
  // This must match what Set() stores for the same n once it is written to the file: 102 becomes
  // "t102", "102" or, with the file's five decimals, "102.00000".
  if (value.type == StoredType::Text) return "t" + std::to_string(n);
  if (value.type == StoredType::RealNumber) return std::to_string(n) + ".00000";
  return std::to_string(n);
}

void Set(const ValueRef& ref, int n) {
  // Null pointers in the reference are skipped, so the caller need not know the value's type. The
  // cast to int16 loses nothing because the numbers used here stay below 1000.
  if (ref.text) *ref.text = "t" + std::to_string(n);
  if (ref.number.int16Value) *ref.number.int16Value = static_cast<int16>(n);
  if (ref.number.int32Value) *ref.number.int32Value = n;
  if (ref.number.realValue) *ref.number.realValue = n;
}

// With a distinct value in every place of the table, each line of the
// data file but the headings holds exactly one of them, written as its
// type is, on the line the data file gives it; the table follows the
// file's order.
TEST_F(StoredValuesTest, EveryLineOfTheDataFileIsOneStoredValueOnItsLine) {
  int n = 100;
  // The 708 lines less three at the head and nine headings leave 696 places, numbered 100 to 795.
  // Row counts get such numbers too, beyond the size of their tables; writing keeps them, whereas
  // reading would cut them.
  ForEachPlace([&](const StoredValue& value, int row) { Set(value.at(gProject, row), n++); });
  ASSERT_TRUE(WriteDataFile("every.dat", gProject).ok());
  const std::vector<std::string> lines = FileLines("every.dat");
  ASSERT_EQ(lines.size(), 708u);

  std::map<int, std::string> claimed;  // line: the name there
  int lastFirstLine = 0;
  // The second walk visits the places in the same order, so counting from 100 again gives each
  // place the number it was filled with.
  n = 100;
  ForEachPlace([&](const StoredValue& value, int row) {
    const std::string name = StoredValueName(value, row);
    SCOPED_TRACE(name);
    const int line = DataFileLine(value, row, gProject);
    ASSERT_GE(line, 4);
    ASSERT_LE(line, 708);
    EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], Distinct(value, n++));
    EXPECT_TRUE(claimed.emplace(line, name).second) << "line " << line << " is " << claimed[line] << "'s too";
    if (row <= 1) {
      EXPECT_GT(line, lastFirstLine) << "out of the file's order";
      lastFirstLine = line;
    }
  });
  for (int line = 4; line <= 708; ++line) {
    if (claimed.count(line)) continue;
    EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)].rfind("Раздел ", 0), 0u) << "line " << line << " is no value's";
  }
}

// Values of each kind and record, their rows named as the data file's
// layout places them, with the fields their screens give them.
TEST(StoredValues, NameLineLabelFieldAndKindOfValuesOfEachKind) {
  struct Case {
    const char* name;
    int line;
    const char* label;  // UTF-8
    NumberInput field;
    int decimals;
    const char* publishedBy;
  };
  const Case cases[] = {
      {"daysInYear", 5, "Количество дней в году", {4, 0, 365}, 2, ""},
      {"equipmentHoursPerYear", 12, "Время работы оборудования за год", {7, 0, 999999}, 2, "1"},
      {"fuelNorm", 21, "Норма расхода топлива на ед.обор.", {10, 0, 999}, 5, ""},
      {"shiftLength", 27, "Продолжительность смены", {3, 0, 24}, 2, ""},
      {"attendanceTimeFund", 30, "Явочный фонд рабочего времени", {7, 0, 999999}, 2, "3.1"},
      {"dskCalculation", 31, "Расчет по ДСК", {2, 0, 1}, 2, ""},
      {"summary.annualOutput", 41, "Годовой объем продукции", {11, 0, 2000000000}, 2, "1"},
      {"summary.lightingCost", 47, "Расходы на освещение", {14, 0, 2000000000}, 2, "2.1.1"},
      {"summary.specialistsHeadcount", 53, "Численность специалистов", {7, 0, 999999}, 2, "4"},
      {"mainEquipmentCount", 54, "Количество стандартных типов оборудования", {0, 0, 30}, 2, ""},
      {"equipment.1.name", 55, "Наименование", {21, 0, 0}, 2, ""},
      {"equipment.3.price", 71, "Цена", {12, 0, 90100100}, 2, ""},
      {"equipment.6.power", 93, "Мощность", {7, 0, 999}, 2, ""},
      {"equipment.30.depreciationRate", 264, "Норма амортизации", {6, 0, 99}, 2, ""},
      {"professions.1.grade", 268, "Разряд", {4, 0, 999}, 2, ""},
      {"professions.30.extraPay", 505, "Размер доплат", {8, 0, 9999}, 2, ""},
      {"positions.2.monthlySalary", 512, "Должностной оклад", {10, 0, 999999}, 2, ""},
      {"structures.1.volume", 599, "Объем", {12, 0, 99999999}, 1, ""},
      {"lampCount", 688, "Количество видов ламп", {0, 0, 10}, 2, ""},
      {"lamps.10.power", 708, "Мощность, кВт", {7, 0, 999}, 2, ""},
  };
  ProjectData project;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1, which is no row, so the checks below depend on FindStoredValue() setting it.
    int row = -1;
    const StoredValue* value = FindStoredValue(c.name, row);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(StoredValueName(*value, row), c.name);
    // The line follows from row and field, whatever the counts in use: equipment.6.power is on 55
    // + 7 * (6 - 1) + 3 = 93.
    EXPECT_EQ(DataFileLine(*value, row, project), c.line);
    EXPECT_EQ(Cp866ToUtf8(value->label), c.label);
    EXPECT_EQ(value->field.width, c.field.width);
    EXPECT_EQ(value->field.min, c.field.min);
    EXPECT_EQ(value->field.max, c.field.max);
    EXPECT_EQ(value->decimals, c.decimals);
    EXPECT_EQ(value->publishedBy, c.publishedBy);
  }
}

TEST(StoredValues, OnlyExactNamesAndRowsOfTheTableAreFound) {
  struct Case {
    const char* name;
    const char* found;  // the entry's name; null: none
    int row;
  };
  // A column is found without a row, which gives row 0, or with one from 1 to its table's
  // capacity. The row must be plain digits without a leading zero, sign or letter, and a summary
  // value needs its prefix.
  const Case cases[] = {
      {"electricityPrice", "electricityPrice", 0},
      {"structures.pricePerCubicMetre", "structures.pricePerCubicMetre", 0},
      {"structures.30.pricePerCubicMetre", "structures.pricePerCubicMetre", 30},
      {"lamps.1.count", "lamps.count", 1},
      {"ElectricityPrice", nullptr, 0},
      {"electricityPrice ", nullptr, 0},
      {"", nullptr, 0},
      {"equipment", nullptr, 0},
      {"equipment.0.price", nullptr, 0},
      {"equipment.31.price", nullptr, 0},
      {"lamps.11.power", nullptr, 0},
      {"equipment.03.price", nullptr, 0},
      {"equipment.-1.price", nullptr, 0},
      {"equipment.3x.price", nullptr, 0},
      {"equipment.3.", nullptr, 0},
      {"equipment.3.cost", nullptr, 0},
      {"lamps.1.name", nullptr, 0},
      {"summary.1.fuelCost", nullptr, 0},
      {"fuelCost", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int row = -1;
    const StoredValue* value = FindStoredValue(c.name, row);
    if (!c.found) {
      EXPECT_EQ(value, nullptr);
      continue;
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->name, c.found);
    EXPECT_EQ(row, c.row);
  }
}

// A name is its place in the record: the project's own have no point, the
// rest begin with their record's name; each is there once.
TEST(StoredValues, EachNameOnceAndNamedAfterItsRecord) {
  const std::map<StoredRecord, std::string> prefix = {{StoredRecord::Project, ""},
                                                      {StoredRecord::Summary, "summary."},
                                                      {StoredRecord::Equipment, "equipment."},
                                                      {StoredRecord::Lamps, "lamps."},
                                                      {StoredRecord::Professions, "professions."},
                                                      {StoredRecord::Positions, "positions."},
                                                      {StoredRecord::Structures, "structures."}};
  std::set<std::string_view> names;
  for (const StoredValue& value : StoredValues()) {
    const std::string name(value.name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(value.name).second) << "twice";
    EXPECT_EQ(name.rfind(prefix.at(value.record), 0), 0u);
    // No further point may follow the prefix, because a row number goes between record and field,
    // as in equipment.3.price.
    EXPECT_EQ(name.find('.', prefix.at(value.record).size()), std::string::npos);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ."), std::string::npos);
    EXPECT_FALSE(value.label.empty());
    EXPECT_EQ(IsColumn(value), !RowLabel(value).empty());
  }
}

TEST(StoredValues, AColumnHasTheRowsItsTableCountsWithinTheTable) {
  struct Case {
    const char* column;
    int16 standard, all;
    int rows;
  };
  // Which count applies depends on the column: with 2 standard rows out of 5, price has 5 rows in
  // use but power and efficiency have 2. Counts are held between 0 and the capacity, so 99 gives
  // 30 and -4 gives 0. A value that is no column has 0 rows.
  const Case cases[] = {
      {"equipment.price", 2, 5, 5},   {"equipment.power", 2, 5, 2},  {"equipment.efficiency", 2, 5, 2},
      {"equipment.count", 0, 99, 30}, {"equipment.power", -4, 3, 0}, {"daysInYear", 2, 5, 0},
  };
  ProjectData project;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    project.mainEquipmentCount = c.standard;
    project.equipmentCount = c.all;
    EXPECT_EQ(RowsInUse(*FindStoredValue(c.column), project), c.rows);
  }
  project.lampCount = 11;
  EXPECT_EQ(RowsInUse(Stored("lamps.power"), project), 10);
  project.professionCount = 7;
  EXPECT_EQ(RowsInUse(Stored("professions.grade"), project), 7);
}

}  // namespace
