// Every stored value by name: the report's json lists them, and a data
// file made from that list is the data file they came from; what cannot
// be stored is named.
#include "veltarok/report/inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/report/results_json.h"

namespace {
// EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
// value.
ProjectData Example() {
  ProjectData p;
  SetProductIdentity(p);
  EXPECT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", p).ok());
  return p;
}

// The refusals of an import of that json, in UTF-8.
std::vector<std::string> Refusals(const std::string& json, ProjectData& project) {
  JsonValue value;
  // The json has to be well formed, so that the messages collected below come from the import and
  // not from the reader.
  EXPECT_EQ(ReadJson(json, value), "") << json;
  std::vector<std::string> refused;
  for (const std::string& r : ImportInputs(value, project)) refused.push_back(Cp866ToUtf8(r));
  return refused;
}
}  // namespace

// The json of a report, and its inputs alone, give the example's data
// file byte for byte, the results it stores included.
TEST(Inputs, TheReportsInputsGiveBackTheDataFile) {
  ScratchDir dir;
  const ProjectData example = Example();
  // The calculation runs on a copy, so example keeps the results stored in the file, which the
  // byte comparison needs.
  ProjectData run = example;
  const CalculationRun calculation = Calculate(run, run.errorLog);
  const std::string json = ResultsJson(example, run, calculation, run.errorLog, "DEFAULT.DAT");
  JsonValue whole;
  ASSERT_EQ(ReadJson(json, whole), "");
  // Points into whole, which therefore has to stay alive and unchanged while inputs is used.
  const JsonValue* inputs = JsonMember(whole, "inputs");
  ASSERT_NE(inputs, nullptr);
  // The import takes either the whole report or the bare object of inputs. The cast gives both
  // pointers one type, without which the list's type could not be deduced.
  for (const JsonValue* given : {static_cast<const JsonValue*>(&whole), inputs}) {
    ProjectData imported;
    SetProductIdentity(imported);
    EXPECT_TRUE(ImportInputs(*given, imported).empty());
    ASSERT_TRUE(WriteDataFile("NEW.DAT", imported).ok());
    EXPECT_EQ(ScratchDir::Get("NEW.DAT"), ScratchDir::Get(TEST_SOURCE_DIR "/examples/DEFAULT.DAT"));
  }
  // Every entry of the table is there, a column with its rows in use.
  ASSERT_EQ(inputs->names.size(), StoredValues().size());
  for (std::size_t i = 0; i < StoredValues().size(); ++i) {
    const StoredValue& value = StoredValues()[i];
    EXPECT_EQ(inputs->names[i], value.name);
    if (IsColumn(value)) {
      // The array has one element for each row in use, not for the table's full capacity.
      EXPECT_EQ(inputs->elements[i].elements.size(), static_cast<std::size_t>(RowsInUse(value, example))) << value.name;
    }
  }
}

// A name left out is undefined, as after /R; a null number is undefined.
TEST(Inputs, WhatIsLeftOutIsUndefined) {
  // Starts from the filled example, so the undefined values below show that the import clears what
  // the json leaves out and does not merely leave it untouched.
  ProjectData p = Example();
  EXPECT_TRUE(Refusals(R"({"daysInYear": 300, "holidays": null, "professionCount": 1,
                           "professions.name": ["Дробильщик"], "professions.grade": [365.0]})",
                       p)
                  .empty());
  EXPECT_EQ(p.daysInYear, 300);
  EXPECT_EQ(p.holidays, UNDEFINED);
  EXPECT_EQ(p.electricityPrice, UNDEFINED_REAL);
  // A row count left out becomes 0, not UNDEFINED.
  EXPECT_EQ(p.equipmentCount, 0);
  // Tables count their rows from 1, so element 0 of the json array lands in row 1.
  EXPECT_EQ(p.professions[1].name, "Дробильщик"_cp);
  // 365.0 has no fraction and is accepted for a whole number; 7.5 is refused in the next test.
  EXPECT_EQ(p.professions[1].grade, 365);
  EXPECT_EQ(p.professions[2].name, "");
  EXPECT_EQ(p.summary.fuelCost, UNDEFINED_REAL);
}

TEST(Inputs, EveryValueThatCannotBeStoredIsNamed) {
  struct Case {
    const char* json;
    std::vector<std::string> refused;  // a part of each refusal, in order
  };
  // Refusals do not follow the order of the json: lampCount comes first in its text but is named
  // after equipment.name. Rows are named from 1, so the -1 at index 1 is structures.2.volume. The
  // rows of equipment.power follow mainEquipmentCount, hence two values for one row although
  // equipmentCount is 2. A null is refused for a row count but accepted in lamps.count. 1e3 is
  // read as 1000 before its range is checked, and 2147483648 is one more than a 32-bit int holds.
  const Case cases[] = {
      {"[1]", {"нужен объект JSON"}},
      {R"({"daysInYaer": 1, "daysInYear": 400, "holidays": "10", "shiftLength": 7.5})",
       {"нет значения с именем 'daysInYaer'; может быть, daysInYear",
        "'daysInYear': значение 400 (допустимо от 0 до 365)", "'holidays': нужно число, а не текст",
        "'shiftLength': не целое число: '7.5'"}},
      {R"({"fuelPrice": 1, "fuelPrice": 2})", {"'fuelPrice': указано дважды"}},
      {R"({"equipment.1.price": 1})", {"'equipment.1.price': строка таблицы; столбец - массив 'equipment.price'"}},
      {R"({"lampCount": null, "equipmentCount": 2, "equipment.name": "a"})",
       {"'equipment.name': нужен массив значений строк таблицы", "'lampCount': значение не может быть null"}},
      {R"({"equipmentCount": 2, "mainEquipmentCount": 3})", {"'mainEquipmentCount': больше, чем equipmentCount"}},
      {R"({"equipmentCount": 2, "mainEquipmentCount": 1, "equipment.power": [1, 2]})",
       {"'equipment.power': значений 2, а строк в таблице 1"}},
      {R"({"structureCount": 2, "structures.name": ["Склад", 5], "structures.volume": [1, -1]})",
       {"'structures.2.name': нужен текст, а не число", "'structures.2.volume': значение -1"}},
      {R"({"positionCount": 1, "positions.name": ["a\u0001"], "positions.headcount": [true]})",
       {"'positions.1.name': управляющие знаки в тексте", "'positions.1.headcount': нужно число"}},
      {R"({"lampCount": 1, "lamps.count": [null], "lamps.power": [{}]})", {"'lamps.1.power': нужно число"}},
      {R"({"fuelNorm": 1e3, "oreToDrying": 2147483648})",
       {"'oreToDrying': не целое число: '2147483648'", "'fuelNorm': значение 1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ProjectData p;
    const std::vector<std::string> refused = Refusals(c.json, p);
    // The exact number is required, so an unexpected extra refusal fails too, and the index into
    // c.refused below stays in range.
    ASSERT_EQ(refused.size(), c.refused.size()) << (refused.empty() ? "" : refused.front());
    for (std::size_t i = 0; i < refused.size(); ++i)
      EXPECT_NE(refused[i].find(c.refused[i]), std::string::npos) << refused[i];
  }
}

TEST(Inputs, TheListingHasALineForEveryNameAndColumn) {
  const std::string listing = InputsListing();
  std::size_t lines = 0, at = 0;
  for (const StoredValue& value : StoredValues()) {
    // The blank after the name is compared as well, so a longer name with the same beginning does
    // not pass.
    ASSERT_EQ(listing.compare(at, value.name.size() + 1, std::string(value.name) + " "), 0) << value.name;
    // Moves to the start of the next line. If no newline is left, npos + 1 wraps to 0 and a later
    // comparison fails.
    at = listing.find('\n', at) + 1;
    ++lines;
  }
  // The last line ends with a newline and nothing follows the last value.
  EXPECT_EQ(at, listing.size());
  EXPECT_EQ(lines, StoredValues().size());
  // Two whole lines fix the layout: a published real with its range, and below it an entered text
  // with its greatest length. The listing is in CP866, hence the _cp literals.
  EXPECT_NE(listing.find("summary.fuelCost                published  real     0..2000000000  Затраты на топливо\n"_cp),
            std::string::npos);
  EXPECT_NE(listing.find(
                "equipment.name                  entered    text     <=21           Оборудование: Наименование\n"_cp),
            std::string::npos);
}
