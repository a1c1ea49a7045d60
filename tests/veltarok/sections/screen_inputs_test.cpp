/*
 * Checks the list of screen inputs against a real data file. Each input is given its own number,
 * the project is written out, and the line the input names must read back that number. The lines
 * claimed this way are then compared with all the numeric lines of the file, less a list of known
 * non-inputs, so neither a forgotten input nor a surplus one gets through.
 */
#include "veltarok/sections/screen_inputs.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "veltarok/data/datafile.h"
#include "platform/dos/convert.h"
#include "tests/veltarok/sections/section_test_support.h"

namespace {

// Writes through whichever pointers are set, so the caller need not know the number's type.
void SetNumber(const NumberRef& n, int value) {
  if (n.int16Value) *n.int16Value = static_cast<int16>(value);
  if (n.int32Value) *n.int32Value = value;
  if (n.realValue) *n.realValue = value;
}

// Splits at the line feed and cuts at the carriage return; a line without one is kept whole, since
// find then gives npos.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  return lines;
}

// With every table full, every number of the data file is an input of a
// screen, but for the row counts, the summary of section 7 and what the
// blocks publish; each is listed once, on the line that holds it.
TEST_F(SectionTest, EveryInputOfTheDataFileIsListedOnItsLine) {
  ProjectData& p = gProject;
  // The counts are set before the inputs are requested, so that the list covers the last row of
  // each table.
  p.mainEquipmentCount = p.equipmentCount = kEquipmentCapacity;
  p.lampCount = kLampCapacity;
  p.professionCount = kProfessionCapacity;
  p.positionCount = kPositionCapacity;
  p.structureCount = kStructureCapacity;
  const std::vector<ScreenInput> inputs = ScreenInputs();
  // Input 5 gets 105, input 6 gets 106, and so on; a wrong line number therefore reads another
  // input's number and fails.
  for (std::size_t i = 0; i < inputs.size(); ++i) SetNumber(inputs[i].value, 100 + static_cast<int>(i));
  ASSERT_TRUE(WriteDataFile("full.dat", gProject).ok());
  const std::vector<std::string> lines = Lines(ScratchDir::Get("full.dat"));
  ASSERT_EQ(lines.size(), 708u);

  std::set<int> listed;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const ScreenInput& input = inputs[i];
    SCOPED_TRACE(Utf8(std::string(input.table) + " " + std::to_string(input.row) + " " + std::string(input.label)));
    ASSERT_GE(input.dataFileLine, 1);
    EXPECT_EQ(StrToReal(lines[static_cast<std::size_t>(input.dataFileLine - 1)]), 100 + static_cast<int>(i));
    EXPECT_TRUE(listed.insert(input.dataFileLine).second) << "listed twice";
    EXPECT_FALSE(input.label.empty());
    EXPECT_LT(input.input.min, input.input.max);
  }

  std::set<int> notInputs = {DataFileLine(&p.equipmentHoursPerYear),
                             DataFileLine(&p.lampHoursPerYear),
                             DataFileLine(&p.listStaffCoefficient),
                             DataFileLine(&p.attendanceTimeFund),
                             DataFileLine(&p.equipmentCount),
                             DataFileLine(&p.mainEquipmentCount),
                             DataFileLine(&p.lampCount),
                             DataFileLine(&p.professionCount),
                             DataFileLine(&p.positionCount),
                             DataFileLine(&p.structureCount)};
  // Takes the summary as one unbroken run of lines between these two fields. A summary number
  // written outside that run would count as a missing input below.
  for (int line = DataFileLine(&p.summary.annualOutput); line <= DataFileLine(&p.summary.specialistsHeadcount); ++line)
    notInputs.insert(line);
  std::set<int> numbers;  // the names are empty, the headings words
  for (int line = 4; line <= static_cast<int>(lines.size()); ++line) {
    Real value = 0;
    // ParseReal gives 0 on success, so lines that do not parse as numbers drop out here.
    if (ParseReal(lines[static_cast<std::size_t>(line - 1)], value) == 0 && !notInputs.count(line))
      numbers.insert(line);
  }
  EXPECT_EQ(listed, numbers);
}

}  // namespace
