#include "veltarok/report/batch_report.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/dirs.h"
#include "platform/system/files.h"
#include "platform/system/lookup.h"
#include "platform/system/stop_signals.h"
#include "platform/system/temp_folder.h"
#include "veltarok/blocks/block7.h"
#include "veltarok/blocks/published_values.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/report/cost_csv.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/full_report.h"
#include "veltarok/report/joined_report.h"
#include "veltarok/report/report_page.h"
#include "veltarok/report/results_json.h"

namespace {

struct FormatName {
  std::string_view name;
  ReportFormat format;
};
constexpr FormatName kFormats[] = {
    {"text", ReportFormat::Text}, {"utf8", ReportFormat::Utf8}, {"json", ReportFormat::Json},
    {"csv", ReportFormat::Csv},   {"html", ReportFormat::Html},
};

// The message of a failed file and the exit status that goes with it.
int Failed(const ProgramIdentity& program, const FileFault& fault, int status) {
  ReportFileError(program, fault.fileName, fault.code);
  return status;
}

}  // namespace

int LoadData(std::string_view utf8Name, ProjectData& project, const ProgramIdentity& program) {
  std::string name;
  if (!SpellInCp866(utf8Name, name)) return Failed(program, {name, EILSEQ}, kExitUnreadableData);
  SetProductIdentity(project);
  ResetProjectData(project);
  if (!NamedFileExists(name)) return Failed(program, {name, ENOENT}, kExitUnreadableData);
  if (FileResult read = ReadDataFile(name, project); !read.ok())
    return Failed(program, FaultOf(name, read), kExitUnreadableData);
  project.dataFileName = name;
  return 0;
}

namespace {

// The folder the user asked to keep the block files in, spelled as the
// file system holds it where it is there in another letter case.
bool KeptFolderName(std::string_view utf8Name, std::string& folder) {
  if (!SpellInCp866(utf8Name, folder)) return false;
  if (std::string held; IsDirectory(folder) && SpellInCp866(ResolvePath(folder, PathLookup::Folders), held))
    folder = held;
  return true;
}

// The folder the user asked to keep the block files in, made when it is
// not there yet.
FileFault PrepareBlockFolder(std::string_view utf8Name, std::string& folder) {
  if (!KeptFolderName(utf8Name, folder)) return {folder, EILSEQ};
  if (IsDirectory(folder)) return {};
  if (EntryExists(folder)) return {folder, ENOTDIR};
  return FaultOf(folder, MakeDirectory(folder));
}

// The error messages of the run and, for every block that did not
// calculate, the figures it would have published (named as the forms
// name them); block 7 publishes none,
// its cost price is told apart.
RunFaults FaultsOfTheRun(const CalculationRun& run, const ErrorLog& log) {
  RunFaults faults;
  for (int i = 1; i <= ErrorCountRounded(log); ++i) faults.messages.push_back(log.errorMessages[i]);
  for (const BlockEntry& b : ReportBlocks()) {
    if (run.published(b.id)) continue;
    std::string figures;
    for (const PublishedValue& v : PublishedValues())
      if (v.block == b.id) {
        if (!figures.empty()) figures += ", ";
        figures += v.value->label;
      }
    if (!figures.empty())
      faults.notCalculated.push_back(std::string("Блок "_cp) + std::string(b.number) + ": " + figures);
  }
  return faults;
}

// What the run on the project gave, in the format asked for.
std::string Formatted(ReportFormat format, const ProjectData& project, const CalculationRun& run,
                      const std::string& report) {
  const CostStructure* cost = CalculatedCostStructure(run);
  const ErrorLog& log = project.errorLog;
  switch (format) {
    case ReportFormat::Text: return report;
    case ReportFormat::Utf8: return Cp866TextToUtf8(report);
    case ReportFormat::Json: return ResultsJson(project, run, log, project.dataFileName);
    case ReportFormat::Csv: return CostStructureCsv(cost, FaultsOfTheRun(run, log).messages);
    case ReportFormat::Html: return ReportPage(report, cost, project.dataFileName, FaultsOfTheRun(run, log));
  }
  return report;
}

}  // namespace

bool OutputIsTheData(std::string_view utf8File, std::string_view dataFileName) {
  std::string name;
  return SpellInCp866(utf8File, name) && SameFile(dataFileName, name);
}

int WriteOutput(std::string_view utf8File, const std::string& bytes, const ProgramIdentity& program) {
  if (utf8File.empty()) return PrintOutput(program, bytes);
  std::string name;
  if (!SpellInCp866(utf8File, name)) return Failed(program, {name, EILSEQ}, kExitIoError);
  TextFile out;
  FileResult result = OpenText(out, name, TextFileMode::Replace);
  if (result.ok()) {
    WriteTextRaw(out, bytes);
    result = CloseText(out);
  }
  return result.ok() ? 0 : Failed(program, FaultOf(name, result), kExitIoError);
}

namespace {

// Whether one of the block files in the folder the user asked to keep
// them in is the data file (erasing it would empty the data).
bool BlocksOverTheData(std::string_view utf8Folder, std::string_view dataFile) {
  std::string folder;
  if (utf8Folder.empty() || !KeptFolderName(utf8Folder, folder)) return false;
  for (const BlockEntry& b : ReportBlocks())
    if (SameFile(dataFile, BlockFilePath(b, folder))) return true;
  return false;
}

int StatusOfTheData(const ErrorLog& log) { return ErrorCountRounded(log) > 0 ? kExitDataErrors : 0; }

// Line n (from 1) of a text, without its line end; empty past its end.
std::string_view LineOfText(std::string_view text, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n && start < text.size(); ++i) {
    std::size_t end = text.find('\n', start);
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
  std::string_view line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether its screen's field would refuse that value for it. A value of
// its own that is undefined has not been entered, and so is not outside;
// a table row has no undefined values.
bool OutOfRange(const StoredValue& value, int row, Real number) {
  if (row == 0 && number == UNDEFINED_REAL) return false;
  return number < value.field.min || number > value.field.max;
}

// Every input of the loaded data that its screen's field would refuse,
// with its line as the data file holds it, under its heading; empty when
// there is none. What the blocks publish is no input.
std::string InputRangeReport(ProjectData& project) {
  std::string file;
  ReadFileBytes(project.dataFileName, file);         // just loaded: at worst the texts are missing
  std::vector<std::pair<int, std::string>> refused;  // by their lines
  for (const StoredValue& value : StoredValues()) {
    if (IsPublished(value) || value.type == StoredType::Text || value.field.width == 0) continue;
    const auto check = [&](int row) {
      const int line = DataFileLine(value, row, project);
      const std::string_view text = LineOfText(file, line).substr(0, 255);
      // The number the line holds, which loading may not have kept (a
      // 16-bit value keeps its low bits, a number beyond Real's range
      // reads as 0).
      Real number = NumberValue(value.at(project, row).number);
      if (Real held = 0; ParseReal(text, held) == 0) number = held;
      if (!OutOfRange(value, row, number)) return;
      std::string entry = std::string("строка "_cp) + std::to_string(line) + ", ";
      if (row > 0) entry += std::string(RowLabel(value)) + " " + std::to_string(row) + ", ";
      entry += std::string(value.label) + ": " + std::string(text) + std::string(" (допустимо от "_cp) +
               std::to_string(value.field.min) + std::string(" до "_cp) + std::to_string(value.field.max) + ")";
      refused.emplace_back(line, std::move(entry));
    };
    if (!IsColumn(value)) check(0);
    for (int row = 1; row <= RowsInUse(value, project); ++row) check(row);
  }
  if (refused.empty()) return {};
  std::sort(refused.begin(), refused.end());
  std::vector<std::string> lines;
  for (auto& [line, entry] : refused) lines.push_back(std::move(entry));
  return FramedReportText("\\cЗНАЧЕНИЯ ВНЕ ДОПУСТИМЫХ ПРЕДЕЛОВ"_cp, lines);
}

// The ten blocks on the project, their files in the temporary folder or
// in the folder the user asked to keep them in; 0 or the exit status,
// its message given.
int RunBlocks(TemporaryFolder& temp, std::string_view keptFolder, ProjectData& project, std::string& folder,
              BlockRun& run, const ProgramIdentity& program) {
  if (FileFault fault = MakeTemporaryFolder(temp, "veltarok"); !fault.ok()) return Failed(program, fault, kExitIoError);
  folder = temp.path;
  if (!keptFolder.empty())
    if (FileFault fault = PrepareBlockFolder(keptFolder, folder); !fault.ok())
      return Failed(program, fault, kExitIoError);
  run = RunAllBlocks(project, project.errorLog, folder);
  if (StopSignal()) return StopExitCode();
  if (!run.fault.ok()) return Failed(program, run.fault, kExitIoError);
  return 0;
}

}  // namespace

bool ReportFormatNamed(std::string_view name, ReportFormat& format) {
  for (const FormatName& f : kFormats)
    if (f.name == name) {
      format = f.format;
      return true;
    }
  return false;
}

int RunReportCommand(const ReportRequest& request, const ProgramIdentity& program) {
  CatchStopSignals();
  // The output's folder and the block folder may hold many files.
  FolderListings listings;
  ProjectData project;
  if (int status = LoadData(request.dataFile, project, program)) return status;
  if (OutputIsTheData(request.outputFile, project.dataFileName))
    return ReportUsageError(program, "отчет нельзя записать в файл данных"_cp);
  if (BlocksOverTheData(request.blockFolder, project.dataFileName))
    return ReportUsageError(program, "файл блока нельзя записать в файл данных"_cp);
  std::string output;
  {
    // Gone, with whatever the run put in it, before anything is written
    // out: a reader that stops reading the output leaves nothing behind.
    TemporaryFolder temp;
    std::string blocks;
    BlockRun run;
    if (int status = RunBlocks(temp, request.blockFolder, project, blocks, run, program)) return status;
    const std::string report = temp.path + "/report.txt";
    std::string text;
    // Read back at once and removed: written in place, not made durable.
    FileFault fault = WriteJoinedReport(report, blocks, TextFileMode::Create);
    if (fault.ok()) fault = AppendErrorReport(report, project.errorLog);
    if (fault.ok()) fault = FaultOf(report, ReadFileBytes(report, text));
    if (!fault.ok()) return Failed(program, fault, kExitIoError);
    output = Formatted(request.format, project, run.calculation, text);
  }
  if (StopSignal()) return StopExitCode();
  if (int status = WriteOutput(request.outputFile, output, program)) return status;
  const ErrorLog& log = project.errorLog;
  for (int i = 1; i <= ErrorCountRounded(log); ++i)
    ConsoleWriteError(std::string(program.command) + ": " + log.errorMessages[i] + "\n");
  return StatusOfTheData(log);
}

int RunCheckCommand(std::string_view dataFile, const ProgramIdentity& program) {
  CatchStopSignals();
  FolderListings listings;
  ProjectData project;
  if (int status = LoadData(dataFile, project, program)) return status;
  // In memory: a check writes no file.
  Calculate(project, project.errorLog);
  if (StopSignal()) return StopExitCode();
  std::string report = ErrorReportText(project.errorLog);
  const std::string ranges = InputRangeReport(project);
  if (!report.empty() && !ranges.empty()) report += "\r\n";
  report += ranges;
  if (int status = WriteOutput({}, LocaleIsUtf8() ? Cp866TextToUtf8(report) : report, program)) return status;
  return ranges.empty() ? StatusOfTheData(project.errorLog) : kExitDataErrors;
}
