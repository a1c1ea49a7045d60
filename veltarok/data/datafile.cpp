/*
 * Writes the project record as text, one value per line, and reads it back by position alone. One
 * walk over the record, VisitDataLines, fixes the order, and the visitor given to it decides what
 * happens at each line: write it, fill a field from it, or count it until a given address turns
 * up. The walk starts below the head, so its callers write, skip or count the head lines first. A
 * read fills a copy, which replaces the record only once the file has closed without an error and
 * the row counts fit their tables.
 */
#include "veltarok/data/datafile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"

namespace {
constexpr std::size_t kMaxLineLength = 255;
constexpr std::string_view kDefaultDataFile = "DEFAULT.DAT";
// The head of every data file, the version and edition in it the file
// format's, whichever version of the program writes it.
constexpr std::string_view kHeadLines[] = {"Файл данных для программы VELTAROK 2.12"_cp,
                                           "Разработка: Vatrusin Inc., редакция от 27.05.2003"_cp,
                                           "Пожалуйста не изменяйте данные в этом файле"_cp};

// Lines 4..708 in file order; the writer and the reader walk the same
// list, so the two can never disagree about a position. The writer walks
// a const record, the reader one it fills.
template <typename Project, typename Visitor>
void VisitDataLines(Project& p, Visitor& v) {
  v.Heading("Раздел 1."_cp);
  v.Int(p.daysInYear);
  v.Int(p.holidays);
  v.Long(p.maintenanceHoursPerMonth);
  v.Number(p.hourlyOutput);
  v.Long(p.hourlyOreThroughput);
  v.Number(p.mineralContent);
  v.Number(p.productPrice);
  v.Long(p.equipmentHoursPerYear);
  v.Heading("Раздел 2.1."_cp);
  v.Int(p.equipmentCount);
  v.Number(p.electricityPrice);
  v.Heading("Раздел 2.1.1."_cp);
  v.Number(p.lampEfficiency);
  v.Long(p.lampHoursPerYear);
  v.Heading("Раздел 2.2."_cp);
  v.Long(p.oreToDrying);
  v.Number(p.fuelNorm);
  v.Number(p.fuelPrice);
  v.Heading("Раздел 3.1."_cp);
  v.Int(p.daysOff);
  v.Int(p.leaveDays);
  v.Int(p.otherAbsencePercent);
  v.Int(p.shiftLength);
  v.Int(p.shiftDowntime);
  v.Number(p.listStaffCoefficient);
  v.Long(p.attendanceTimeFund);
  v.Int(p.dskCalculation);
  v.Heading("Раздел 3.2."_cp);
  v.Int(p.shiftsPerDay);
  v.Number(p.extraFundPercent);
  v.Heading("Раздел 5."_cp);
  v.Number(p.transportPercent);
  v.Number(p.installationPercent);
  v.Heading("Раздел 6."_cp);
  v.Number(p.structuresDepreciationRate);
  v.Heading("Раздел 7."_cp);
  auto& s = p.summary;
  // Pointers, so that the reader can assign through them; over a const record they are pointers to
  // const. The order of this list is the order of the lines.
  for (auto* value :
       {&s.annualOutput, &s.rawMaterialCost, &s.specialistsPayFund, &s.structuresDepreciation, &s.structuresRepairCost,
        &s.workersPayFund, &s.lightingCost, &s.fuelCost, &s.electricityCost, &s.workersExtraPayFund, &s.equipmentCost})
    v.Number(*value);
  v.Long(s.workersHeadcount);
  v.Long(s.specialistsHeadcount);

  v.Int(p.mainEquipmentCount);
  for (int i = 1; i <= kEquipmentCapacity; ++i) {
    auto& row = p.equipment[i];
    v.Name(row.name);
    v.Int(row.count);
    v.Number(row.price);
    v.Number(row.power);
    v.Number(row.efficiency);
    v.Number(row.serviceNorm);
    v.Number(row.depreciationRate);
  }
  v.Int(p.professionCount);
  for (int i = 1; i <= kProfessionCapacity; ++i) {
    // listStaff has no line here, so a read leaves it as the record had it.
    auto& row = p.professions[i];
    v.Name(row.name);
    v.Number(row.attendanceStaff);
    v.Int(row.grade);
    v.Number(row.tariffRate);
    v.Number(row.bonusPercent);
    v.Long(row.nightHours);
    v.Long(row.eveningHours);
    v.Number(row.extraPay);
  }
  v.Int(p.positionCount);
  for (int i = 1; i <= kPositionCapacity; ++i) {
    auto& row = p.positions[i];
    v.Name(row.name);
    v.Long(row.headcount);
    v.Number(row.monthlySalary);
  }
  v.Int(p.structureCount);
  for (int i = 1; i <= kStructureCapacity; ++i) {
    auto& row = p.structures[i];
    v.Name(row.name);
    v.Number(row.volume);
    v.Number(row.pricePerCubicMetre);
  }
  v.Int(p.lampCount);
  for (int i = 1; i <= kLampCapacity; ++i) {
    auto& row = p.lamps[i];
    v.Int(row.count);
    v.Number(row.power);
  }
}

struct LineWriter {
  TextFile& file;
  void Heading(std::string_view text) { WriteTextLine(file, text); }
  void Name(const std::string& name) { WriteTextLine(file, name); }
  void Int(int16 value) { WriteTextLine(file, IntToStr(value)); }
  void Long(int32 value) { WriteTextLine(file, LongToStr(value)); }
  void Number(Real value) { WriteTextLine(file, RealToStr(value, 5)); }
};

// Past the end of a shortened file every line reads as empty: numbers 0,
// names empty.
struct LineReader {
  TextFile& file;
  std::string line;
  // The result is the one shared buffer, overwritten by the next call; Name therefore copies it.
  const std::string& Next() {
    ReadTextLine(file, line, kMaxLineLength);
    return line;
  }
  void Heading(std::string_view) { Next(); }
  void Name(std::string& name) { name = Next(); }
  void Int(int16& value) { value = StrToInt(Next()); }
  void Long(int32& value) { value = StrToLong(Next()); }
  void Number(Real& value) {
    value = StrToReal(Next());
    // Keeps NaN and infinity out of the record; a NaN would also make the record unequal to
    // itself.
    if (!std::isfinite(value)) value = 0;
  }
};

// Counts the lines up to the one that holds the field.
struct LineFinder {
  const void* field;
  int line = static_cast<int>(std::size(kHeadLines));
  int found = 0;
  // Matches by address, not by value. The methods below take references of the field's exact type
  // for this reason: a parameter by value, or one that needs a conversion, would have the address
  // of a temporary and match nothing.
  void At(const void* value) {
    ++line;
    if (value == field && found == 0) found = line;
  }
  void Heading(std::string_view) { At(nullptr); }
  void Name(const std::string& name) { At(&name); }
  void Int(const int16& value) { At(&value); }
  void Long(const int32& value) { At(&value); }
  void Number(const Real& value) { At(&value); }
};

// Holds a count to 0..capacity: with a capacity of 30, 31 becomes 30 and an undefined -1 becomes
// 0.
template <typename Count>
void Clamp(Count& count, int capacity) {
  count = static_cast<Count>(std::clamp<int>(count, 0, capacity));
}
}  // namespace

FileResult WriteDataFile(std::string_view fileName, const ProjectData& p) {
  TextFile file;
  FileResult opened = OpenText(file, fileName, TextFileMode::Replace);
  if (!opened.ok()) return opened;
  for (std::string_view line : kHeadLines) WriteTextLine(file, line);
  LineWriter writer{file};
  VisitDataLines(p, writer);
  // The result of the close is the answer for the whole write.
  return CloseText(file);
}

FileResult ReadDataFile(std::string_view fileName, ProjectData& project) {
  TextFile file;
  FileResult opened = OpenText(file, fileName, TextFileMode::Read);
  if (!opened.ok()) return opened;
  // Everything is read into a copy, so a read that fails half way changes
  // nothing; fields the file does not hold keep their values in the copy.
  ProjectData loaded = project;
  LineReader reader{file, {}};
  // The head is passed over without comparing its text. How many lines it has is part of the
  // format: one more would shift every value after it.
  for (std::size_t i = 0; i < std::size(kHeadLines); ++i) reader.Next();
  VisitDataLines(loaded, reader);
  // Looked at before the project is touched, so a failure reported here still leaves the record as
  // it was.
  FileResult closed = CloseText(file);
  if (!closed.ok()) return closed;

  // Counts index the tables: none may leave them.
  Clamp(loaded.equipmentCount, kEquipmentCapacity);
  // Must follow the clamp of equipmentCount. With 40 and 35 in the file, the first becomes 30 and
  // then this one 30; in the other order 35 would pass under 40 and stay.
  Clamp(loaded.mainEquipmentCount, loaded.equipmentCount);
  Clamp(loaded.lampCount, kLampCapacity);
  Clamp(loaded.professionCount, kProfessionCapacity);
  Clamp(loaded.positionCount, kPositionCapacity);
  Clamp(loaded.structureCount, kStructureCapacity);
  project = std::move(loaded);
  return {};
}

int DataFileLine(ProjectData& project, const void* field) {
  if (!field) return 0;  // the headings' place
  LineFinder finder{field};
  VisitDataLines(std::as_const(project), finder);
  return finder.found;
}

bool LoadDefaultDataFile() {
  if (!ReadDataFile(kDefaultDataFile, gProject).ok()) return false;
  // ReadDataFile does not store the name it read from, so it is set here, and only after a
  // successful read.
  gProject.dataFileName = std::string(kDefaultDataFile);
  return true;
}
