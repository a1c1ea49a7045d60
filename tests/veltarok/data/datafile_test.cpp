#include "veltarok/data/datafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/data/project.h"

namespace fs = std::filesystem;

namespace {
// Each test runs with a fresh project in an empty directory of its own.
using DataFileTest = BlockFileTest;

std::string ReadBytes(const std::string& path) { return ScratchDir::Get(path); }
void WriteBytes(const std::string& path, const std::string& bytes) { ScratchDir::Put(path, bytes); }

// The lines of a file written with CR LF; fails when a line end is not.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // An empty line gives end == start and is kept as "". This matters because an empty name is an
  // empty line, and dropping it would shift the number of every line after it. A final CR LF adds
  // no extra line, since start then equals the size.
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// The layout of lines 4..708 as type letters: H heading, i int16 or
// int32, r Real, c a row count, n a name.
std::string Layout() {
  std::string s =
      "H"
      "iiirirri"
      "H"
      "cr"
      "H"
      "ri"
      "H"
      "irr"
      "H"
      "iiiiirii"
      "H"
      "ir"
      "H"
      "rr"
      "H"
      "r"
      "H";
  s += std::string(11, 'r') + "ii";
  // Tables are written at full capacity whatever their row count says, so the length is fixed: 50
  // letters before this count, then 1 + 30 * 7, 1 + 30 * 8, twice 1 + 30 * 3 and 1 + 10 * 2, which
  // makes 705 in all.
  s += "c";
  for (int i = 0; i < 30; ++i) s += "nirrrrr";
  s += "c";
  for (int i = 0; i < 30; ++i) s += "nrirriir";
  s += "c";
  for (int i = 0; i < 30; ++i) s += "nir";
  s += "c";
  for (int i = 0; i < 30; ++i) s += "nrr";
  s += "c";
  for (int i = 0; i < 10; ++i) s += "ir";
  return s;
}

std::vector<std::string> SavedLines() {
  // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros need a function that
  // returns void; a failed write is recorded and the function carries on.
  EXPECT_TRUE(WriteDataFile("x.dat", gProject).ok());
  return CrLfLines(ReadBytes("x.dat"));
}

constexpr std::size_t kFirstTableLine = 54;  // line 55, 0-based

using Field = std::variant<std::string*, int16*, int32*, Real*>;

// A field of the project record and the line (from 1) of the data file
// that holds it, as the file format gives it.
struct FieldLine {
  std::string name;
  Field field;
  int line;
};

// Every field the data file holds.
std::vector<FieldLine> FieldLines(ProjectData& p) {
  SectionSummary& s = p.summary;
  // Single values with their lines; the numbers skipped up to 54 are the headings. A table's count
  // stands directly before its first row, as professionCount does on 265 with row 1 starting on
  // 266.
  std::vector<FieldLine> table = {
      {"daysInYear", &p.daysInYear, 5},
      {"holidays", &p.holidays, 6},
      {"maintenanceHoursPerMonth", &p.maintenanceHoursPerMonth, 7},
      {"hourlyOutput", &p.hourlyOutput, 8},
      {"hourlyOreThroughput", &p.hourlyOreThroughput, 9},
      {"mineralContent", &p.mineralContent, 10},
      {"productPrice", &p.productPrice, 11},
      {"equipmentHoursPerYear", &p.equipmentHoursPerYear, 12},
      {"equipmentCount", &p.equipmentCount, 14},
      {"electricityPrice", &p.electricityPrice, 15},
      {"lampEfficiency", &p.lampEfficiency, 17},
      {"lampHoursPerYear", &p.lampHoursPerYear, 18},
      {"oreToDrying", &p.oreToDrying, 20},
      {"fuelNorm", &p.fuelNorm, 21},
      {"fuelPrice", &p.fuelPrice, 22},
      {"daysOff", &p.daysOff, 24},
      {"leaveDays", &p.leaveDays, 25},
      {"otherAbsencePercent", &p.otherAbsencePercent, 26},
      {"shiftLength", &p.shiftLength, 27},
      {"shiftDowntime", &p.shiftDowntime, 28},
      {"listStaffCoefficient", &p.listStaffCoefficient, 29},
      {"attendanceTimeFund", &p.attendanceTimeFund, 30},
      {"dskCalculation", &p.dskCalculation, 31},
      {"shiftsPerDay", &p.shiftsPerDay, 33},
      {"extraFundPercent", &p.extraFundPercent, 34},
      {"transportPercent", &p.transportPercent, 36},
      {"installationPercent", &p.installationPercent, 37},
      {"structuresDepreciationRate", &p.structuresDepreciationRate, 39},
      {"annualOutput", &s.annualOutput, 41},
      {"rawMaterialCost", &s.rawMaterialCost, 42},
      {"specialistsPayFund", &s.specialistsPayFund, 43},
      {"structuresDepreciation", &s.structuresDepreciation, 44},
      {"structuresRepairCost", &s.structuresRepairCost, 45},
      {"workersPayFund", &s.workersPayFund, 46},
      {"lightingCost", &s.lightingCost, 47},
      {"fuelCost", &s.fuelCost, 48},
      {"electricityCost", &s.electricityCost, 49},
      {"workersExtraPayFund", &s.workersExtraPayFund, 50},
      {"equipmentCost", &s.equipmentCost, 51},
      {"workersHeadcount", &s.workersHeadcount, 52},
      {"specialistsHeadcount", &s.specialistsHeadcount, 53},
      {"mainEquipmentCount", &p.mainEquipmentCount, 54},
      {"professionCount", &p.professionCount, 265},
      {"positionCount", &p.positionCount, 506},
      {"structureCount", &p.structureCount, 597},
      {"lampCount", &p.lampCount, 688},
  };
  // Row i of a table whose rows start on line `first`, its fields in order.
  auto row = [&](const char* name, int first, int i, std::initializer_list<std::pair<const char*, Field>> fields) {
    // Rows follow one another, each taking one line per field. For equipment row 3, 55 + 7 * (3 -
    // 1) = 69 is the name's line, and line++ then gives 70 for the count and 71 for the price.
    int line = first + static_cast<int>(fields.size()) * (i - 1);
    // A field's line comes from its position in the list, so the list must keep the file's order.
    for (const auto& [field, value] : fields)
      table.push_back({std::string(name) + "[" + std::to_string(i) + "]." + field, value, line++});
  };
  // Rows are numbered from 1, and the loops run to the capacity rather than to the count in use,
  // because the file holds unused rows too.
  for (int i = 1; i <= kEquipmentCapacity; ++i) {
    EquipmentRow& r = p.equipment[i];
    row("equipment", 55, i,
        {{"name", &r.name},
         {"count", &r.count},
         {"price", &r.price},
         {"power", &r.power},
         {"efficiency", &r.efficiency},
         {"serviceNorm", &r.serviceNorm},
         {"depreciationRate", &r.depreciationRate}});
  }
  for (int i = 1; i <= kProfessionCapacity; ++i) {
    ProfessionRow& r = p.professions[i];
    row("professions", 266, i,
        {{"name", &r.name},
         {"attendanceStaff", &r.attendanceStaff},
         {"grade", &r.grade},
         {"tariffRate", &r.tariffRate},
         {"bonusPercent", &r.bonusPercent},
         {"nightHours", &r.nightHours},
         {"eveningHours", &r.eveningHours},
         {"extraPay", &r.extraPay}});
  }
  for (int i = 1; i <= kPositionCapacity; ++i) {
    PositionRow& r = p.positions[i];
    row("positions", 507, i, {{"name", &r.name}, {"headcount", &r.headcount}, {"monthlySalary", &r.monthlySalary}});
  }
  for (int i = 1; i <= kStructureCapacity; ++i) {
    StructureRow& r = p.structures[i];
    row("structures", 598, i,
        {{"name", &r.name}, {"volume", &r.volume}, {"pricePerCubicMetre", &r.pricePerCubicMetre}});
  }
  for (int i = 1; i <= kLampCapacity; ++i)
    row("lamps", 689, i, {{"count", &p.lamps[i].count}, {"power", &p.lamps[i].power}});
  return table;
}

// The field's value as a line of the file holds it.
std::string FieldText(const Field& field) {
  struct Text {
    std::string operator()(const std::string* v) const { return *v; }
    std::string operator()(const int16* v) const { return IntToStr(*v); }
    std::string operator()(const int32* v) const { return LongToStr(*v); }
    std::string operator()(const Real* v) const { return RealToStr(*v, 5); }
  };
  return std::visit(Text{}, field);
}

// A value of the field's type that no other line holds: made of its line
// number, or for a row count, which must fit its table, a count of its own.
std::string DistinctText(const FieldLine& f) {
  // The counts stay within what reading accepts: at most 30 rows, at most 10 lamps, and no more
  // standard rows than rows, here 17 against 29. A larger count would be cut on reading and no
  // longer match its line.
  const std::pair<std::string_view, int> counts[] = {{"equipmentCount", 29},  {"mainEquipmentCount", 17},
                                                     {"professionCount", 28}, {"positionCount", 27},
                                                     {"structureCount", 26},  {"lampCount", 9}};
  for (const auto& [name, count] : counts)
    if (f.name == name) return std::to_string(count);
  const std::string n = std::to_string(f.line);
  // index() follows the order of the alternatives in Field: 0 text, 1 int16, 2 int32, otherwise
  // Real. If Field is reordered, these cases must follow.
  switch (f.field.index()) {
    case 0: return std::string("Имя "_cp) + n;
    case 1: return std::to_string(1000 + f.line);
    // Numbers from 100000 up do not fit in 16 bits, so an int32 field passed through an int16 on
    // the way would come back changed. The int16 fields get 1708 at most.
    case 2: return std::to_string(100000 + f.line);
    default: return n + ".25000";
  }
}
}  // namespace

// A file with a value of its own on every line: each field is read from
// the line the format gives it, written back to it, and found there, so
// that two fields swapped in the file's layout fail here.
TEST_F(DataFileTest, EveryFieldIsReadFromAndWrittenToItsOwnLine) {
  const std::vector<FieldLine> fields = FieldLines(gProject);
  std::vector<std::string> lines(708), owner(708);
  auto put = [&](int line, const std::string& what, const std::string& text) {
    const auto at = static_cast<std::size_t>(line - 1);
    EXPECT_EQ(owner.at(at), "") << what << " shares line " << line << " with " << owner.at(at);
    owner[at] = what;
    lines[at] = text;
  };
  for (int line = 1; line <= 3; ++line) put(line, "the head", "head " + std::to_string(line));  // not read
  const std::pair<int, const char*> headings[] = {{4, "Раздел 1."},    {13, "Раздел 2.1."}, {16, "Раздел 2.1.1."},
                                                  {19, "Раздел 2.2."}, {23, "Раздел 3.1."}, {32, "Раздел 3.2."},
                                                  {35, "Раздел 5."},   {38, "Раздел 6."},   {40, "Раздел 7."}};
  for (const auto& [line, text] : headings) put(line, text, Utf8ToCp866(text));
  for (const FieldLine& f : fields) put(f.line, f.name, DistinctText(f));
  // Together with the check in put(), this shows that the headings and the field table cover the
  // 708 lines exactly once. A gap stops the test before the file is written.
  for (std::size_t i = 0; i < owner.size(); ++i) ASSERT_NE(owner[i], "") << "the table names nothing on line " << i + 1;
  WriteBytes("distinct.dat", JoinCrLf(lines));

  ASSERT_TRUE(ReadDataFile("distinct.dat", gProject).ok());
  for (const FieldLine& f : fields) {
    EXPECT_EQ(FieldText(f.field), lines[static_cast<std::size_t>(f.line - 1)])
        << f.name << " not read from line " << f.line;
    // The reverse lookup: DataFileLine() gets only the address of a field and must return its
    // line. The generic lambda turns whichever pointer the variant holds into a const void*.
    EXPECT_EQ(DataFileLine(gProject, std::visit([](auto* value) -> const void* { return value; }, f.field)), f.line)
        << f.name;
  }
  const std::vector<std::string> saved = SavedLines();
  ASSERT_EQ(saved.size(), lines.size());
  for (std::size_t i = 3; i < saved.size(); ++i)
    EXPECT_EQ(Cp866ToUtf8(saved[i]), Cp866ToUtf8(lines[i])) << "line " << i + 1 << ", " << owner[i];
}

TEST_F(DataFileTest, AfterResetEveryLineIsUndefinedZeroOrEmpty) {
  // This needs a fresh project: a reset leaves equipment prices as they are, so after other data
  // their lines would not be 0.00000.
  std::vector<std::string> lines = SavedLines();
  ASSERT_EQ(708u, lines.size());
  EXPECT_EQ(Cp866ToUtf8(lines[0]), "Файл данных для программы VELTAROK 2.12");
  EXPECT_NE(lines[1].find("27.05.2003"), std::string::npos);
  EXPECT_EQ(Cp866ToUtf8(lines[2]), "Пожалуйста не изменяйте данные в этом файле");

  const std::vector<std::string> headings = {"Раздел 1.",   "Раздел 2.1.", "Раздел 2.1.1.",
                                             "Раздел 2.2.", "Раздел 3.1.", "Раздел 3.2.",
                                             "Раздел 5.",   "Раздел 6.",   "Раздел 7."};
  std::string layout = Layout();
  ASSERT_EQ(705u, layout.size());
  std::size_t heading = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    std::size_t line = i + 3;
    // Single values and the summary use -1 for undefined, while table rows start at zero. The
    // bound is index 53, the line of mainEquipmentCount.
    bool inTables = line >= kFirstTableLine - 1;  // from mainEquipmentCount on
    std::string expected;
    switch (layout[i]) {
      case 'H': expected = Utf8ToCp866(headings[heading++]); break;
      case 'c': expected = "0"; break;
      case 'n': expected = ""; break;
      case 'i': expected = inTables ? "0" : "-1"; break;
      case 'r': expected = inTables ? "0.00000" : "-1.00000"; break;
    }
    EXPECT_EQ(expected, lines[line]) << "line " << line + 1;
  }
}

TEST_F(DataFileTest, SaveLoadSaveGivesTheSameBytesAndRoundsToFiveDecimals) {
  ProjectData& p = gProject;
  p.daysInYear = 365;
  // Far beyond 16 bits yet below the int32 maximum of 2147483647, so its line shows that the value
  // is kept at full width.
  p.maintenanceHoursPerMonth = 2000000000;
  p.hourlyOutput = 0.123456;
  p.summary.annualOutput = 12345.678;
  p.summary.workersHeadcount = 17;
  p.equipmentCount = 3;
  p.mainEquipmentCount = 2;
  p.equipment[1].name = Utf8ToCp866("Дробилка щековая");
  p.equipment[3].price = 100000;
  // Row 30 lies beyond equipmentCount, which is 3; the file carries such rows all the same.
  p.equipment[30].depreciationRate = 12.5;
  p.professions[30].nightHours = 1200;
  p.positions[1].name = "  leading and trailing  ";
  p.structures[2].pricePerCubicMetre = 0.000004;  // below five decimals: 0
  p.lampCount = 10;
  p.lamps[10].count = -32768;
  std::vector<std::string> first = SavedLines();
  EXPECT_EQ("0.12346", first[7]);
  EXPECT_EQ("12345.67800", first[40]);
  EXPECT_EQ("2000000000", first[6]);
  std::string before = ReadBytes("x.dat");

  ResetProjectData(gProject);
  ASSERT_TRUE(ReadDataFile("x.dat", gProject).ok());
  EXPECT_EQ(0.12346, p.hourlyOutput);
  EXPECT_EQ(12345.678, p.summary.annualOutput);
  EXPECT_EQ(Utf8ToCp866("Дробилка щековая"), p.equipment[1].name);
  EXPECT_EQ("  leading and trailing  ", p.positions[1].name);
  EXPECT_EQ(100000.0, p.equipment[3].price);
  EXPECT_EQ(0.0, p.structures[2].pricePerCubicMetre);
  EXPECT_EQ(-32768, p.lamps[10].count);
  // The first save has already rounded the values, so the second has nothing left to round and
  // must match byte for byte. The blanks around the position's name have to survive for this too.
  EXPECT_TRUE(WriteDataFile("y.dat", gProject).ok());
  EXPECT_EQ(before, ReadBytes("y.dat"));
}

TEST_F(DataFileTest, LoadLeavesShellStateLogAndListStaffAlone) {
  ASSERT_TRUE(WriteDataFile("x.dat", gProject).ok());
  gProject.dataFileName = "keep.dat";
  gProject.reportBaseName = "Rep";
  gProject.professions[4].listStaff = 3.5;
  AddError(gProject.errorLog, "message");
  // Changed after the save, so finding -1 again proves that the load took place and that the other
  // values were kept by it, not by a read that did nothing.
  gProject.daysInYear = 200;
  ASSERT_TRUE(ReadDataFile("x.dat", gProject).ok());
  EXPECT_EQ(-1, gProject.daysInYear);
  EXPECT_EQ("keep.dat", gProject.dataFileName);
  EXPECT_EQ("Rep", gProject.reportBaseName);
  EXPECT_EQ(3.5, gProject.professions[4].listStaff);
  EXPECT_EQ(1.0, gProject.errorLog.errorCount);
  EXPECT_EQ("VELTAROK", gProject.productName);
}

// Files of the DOS program and files edited by hand: what each changed
// line reads as.
TEST_F(DataFileTest, ReadingByPositionToleratesWhatUsersAndOtherSystemsWrite) {
  // Non-zero counts in the base file make the cap visible: with equipmentCount at 5, a standard
  // count of 7 has to come down to 5.
  gProject.equipmentCount = 5;
  gProject.mainEquipmentCount = 2;
  std::vector<std::string> base = SavedLines();
  struct Case {
    const char* what;
    std::size_t line;  // from 1
    std::string text;
    void (*check)();
  };
  // Text that does not convert as a whole, or is too large for Real, reads as 0 and not as the
  // undefined -1. A count out of range is brought to the nearest bound: 99 rows become 30, and -3
  // becomes 0.
  const Case cases[] = {
      {"a trailing blank", 14, "12 ", [] { EXPECT_EQ(0, gProject.equipmentCount); }},
      {"a leading blank", 14, " 4", [] { EXPECT_EQ(4, gProject.equipmentCount); }},
      {"a comma decimal", 15, "1,5", [] { EXPECT_EQ(0.0, gProject.electricityPrice); }},
      {"an exponent", 15, "1.5E2", [] { EXPECT_EQ(150.0, gProject.electricityPrice); }},
      {"beyond Real's range", 15, "1e999", [] { EXPECT_EQ(0.0, gProject.electricityPrice); }},
      {"an empty value", 5, "", [] { EXPECT_EQ(0, gProject.daysInYear); }},
      {"too many rows", 14, "99", [] { EXPECT_EQ(30, gProject.equipmentCount); }},
      {"negative rows", 265, "-3", [] { EXPECT_EQ(0, gProject.professionCount); }},
      {"too many lamps", 688, "11", [] { EXPECT_EQ(10, gProject.lampCount); }},
      {"more standard rows than rows", 54, "7",
       [] {
         EXPECT_EQ(5, gProject.equipmentCount);
         EXPECT_EQ(5, gProject.mainEquipmentCount);
       }},
      {"a 300-character name", 55, std::string(300, 'a'),
       [] {
         EXPECT_EQ(std::string(255, 'a'), gProject.equipment[1].name);
         EXPECT_EQ(0, gProject.equipment[1].count);  // the next line is still the count
       }},
      {"a Cyrillic name", 507, Utf8ToCp866("Главный инженер"),
       [] { EXPECT_EQ(Utf8ToCp866("Главный инженер"), gProject.positions[1].name); }},
      {"a changed heading", 4, "anything", [] { EXPECT_EQ(-1, gProject.daysInYear); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = base;
    lines[c.line - 1] = c.text;
    WriteBytes("case.dat", JoinCrLf(lines));
    ResetProjectData(gProject);
    ASSERT_TRUE(ReadDataFile("case.dat", gProject).ok());
    c.check();
  }
}

TEST_F(DataFileTest, LfLinesCtrlZAndShortFilesLoad) {
  gProject.daysInYear = 250;
  gProject.equipment[30].depreciationRate = 7;
  gProject.lamps[10].power = 0.25;
  std::vector<std::string> lines = SavedLines();

  std::string lf;
  for (const std::string& l : lines) lf += l + "\n";
  WriteBytes("lf.dat", lf + "\x1A");
  ResetProjectData(gProject);
  ASSERT_TRUE(ReadDataFile("lf.dat", gProject).ok());
  EXPECT_EQ(250, gProject.daysInYear);
  EXPECT_EQ(7.0, gProject.equipment[30].depreciationRate);
  EXPECT_EQ(0.25, gProject.lamps[10].power);

  // Past the end of a shortened file numbers read 0 and names empty.
  gProject.equipment[2].name = "old";
  lines.resize(60);
  WriteBytes("short.dat", JoinCrLf(lines));
  ASSERT_TRUE(ReadDataFile("short.dat", gProject).ok());
  EXPECT_EQ(250, gProject.daysInYear);
  EXPECT_EQ("", gProject.equipment[2].name);
  EXPECT_EQ(0.0, gProject.lamps[10].power);
  EXPECT_EQ(0, gProject.lampCount);
}

TEST_F(DataFileTest, AFailedReadChangesNothing) {
  gProject.daysInYear = 123;
  EXPECT_FALSE(ReadDataFile("missing.dat", gProject).ok());
  fs::create_directory("dir.dat");
  EXPECT_FALSE(ReadDataFile("dir.dat", gProject).ok());
  EXPECT_EQ(123, gProject.daysInYear);
}

TEST_F(DataFileTest, AFailedWriteReportsAndLeavesNoTemporary) {
  ASSERT_TRUE(WriteDataFile("x.dat", gProject).ok());
  std::string before = ReadBytes("x.dat");
  EXPECT_FALSE(WriteDataFile("no/such/dir/x.dat", gProject).ok());
  fs::create_directory("dir.dat");
  EXPECT_FALSE(WriteDataFile("dir.dat", gProject).ok());
  EXPECT_TRUE(fs::is_directory("dir.dat"));
  EXPECT_EQ(before, ReadBytes("x.dat"));
  // x.dat is the one file expected. A temporary left by either failed write would raise the count,
  // while the directory dir.dat does not add to it.
  EXPECT_EQ(1, dir_.FileCount());
}

TEST_F(DataFileTest, DefaultDataFileAtStartUp) {
  // The directory starts empty, so there is no default file yet. The return value reports this,
  // and dataFileName stays empty.
  EXPECT_FALSE(LoadDefaultDataFile());
  EXPECT_EQ("", gProject.dataFileName);

  gProject.daysInYear = 300;
  ASSERT_TRUE(WriteDataFile("default.dat", gProject).ok());  // found whatever its case
  ResetProjectData(gProject);
  EXPECT_TRUE(LoadDefaultDataFile());
  EXPECT_EQ(300, gProject.daysInYear);
  EXPECT_EQ("DEFAULT.DAT", gProject.dataFileName);
}
