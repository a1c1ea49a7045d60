#include "veltarok/report/batch_report.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/dirs.h"
#include "platform/system/files.h"
#include "platform/system/lookup.h"
#include "platform/system/stop_signals.h"
#include "veltarok/blocks/block7.h"
#include "veltarok/blocks/published_values.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/report/cost_csv.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/full_report.h"
#include "veltarok/report/inputs.h"
#include "veltarok/report/json_reader.h"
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

int LoadVariant(std::string_view utf8Name, std::span<const VariantSetting> settings, ProjectData& project,
                const ProgramIdentity& program) {
  if (int status = LoadData(utf8Name, project, program)) return status;
  if (std::string refused = ApplyVariantSettings(settings, project); !refused.empty())
    return ReportUsageError(program, project.dataFileName + ": " + refused);
  return 0;
}

namespace {

// A folder the user named, spelled as the file system holds it where it
// is there in another letter case.
bool FolderName(std::string_view utf8Name, std::string& folder) {
  if (!SpellInCp866(utf8Name, folder)) return false;
  if (std::string held; IsDirectory(folder) && SpellInCp866(ResolvePath(folder, PathLookup::Folders), held))
    folder = held;
  return true;
}

// A folder the user named for the files of the run, made when it is not
// there yet.
FileFault PrepareFolder(std::string_view utf8Name, std::string& folder) {
  if (!FolderName(utf8Name, folder)) return {folder, EILSEQ};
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

// What the run on the project gave, in the format asked for; the json's
// inputs are those of the record the run started from.
std::string Formatted(ReportFormat format, const ProjectData& inputs, const ProjectData& project,
                      const CalculationRun& run, std::string&& report) {
  const CostStructure* cost = CalculatedCostStructure(run);
  const ErrorLog& log = project.errorLog;
  switch (format) {
    case ReportFormat::Text: break;
    case ReportFormat::Utf8: return Cp866TextToUtf8(report);
    case ReportFormat::Json: return ResultsJson(inputs, project, run, log, project.dataFileName);
    case ReportFormat::Csv: return CostStructureCsv(cost, FaultsOfTheRun(run, log).messages);
    case ReportFormat::Html: return ReportPage(report, cost, project.dataFileName, FaultsOfTheRun(run, log));
  }
  return std::move(report);
}

// The bytes in the file, which is replaced only once it is complete: at
// once and durable, or with the others kept for later; 0 or the exit
// status, its message given.
int WriteFile(const std::string& name, std::string_view bytes, Replacements* later, const ProgramIdentity& program) {
  TextFile out;
  FileResult result = OpenText(out, name, later ? TextFileMode::ReplaceLater : TextFileMode::Replace);
  if (result.ok()) {
    WriteTextRaw(out, bytes);
    result = later ? CloseReplacement(out, name, *later) : CloseText(out);
  }
  return result.ok() ? 0 : Failed(program, FaultOf(name, result), kExitIoError);
}

}  // namespace

bool OutputIsTheData(std::string_view utf8File, std::string_view dataFileName) {
  std::string name;
  return SpellInCp866(utf8File, name) && SameFile(dataFileName, name);
}

int WriteOutput(std::string_view utf8File, std::string_view bytes, const ProgramIdentity& program) {
  if (utf8File.empty()) return PrintOutput(program, bytes);
  std::string name;
  if (!SpellInCp866(utf8File, name)) return Failed(program, {name, EILSEQ}, kExitIoError);
  return WriteFile(name, bytes, nullptr, program);
}

namespace {

// Whether one of the block files in the folder the user asked to keep
// them in is the data file (erasing it would empty the data).
bool BlocksOverTheData(std::string_view utf8Folder, std::string_view dataFile) {
  std::string folder;
  if (utf8Folder.empty() || !FolderName(utf8Folder, folder)) return false;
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
      // reads as 0); unless --set or --scale changed what loading made
      // of it, and checked the new number.
      Real number = NumberValue(value.at(project, row).number);
      const Real loaded = value.type == StoredType::Int16   ? StrToInt(text)
                          : value.type == StoredType::Int32 ? StrToLong(text)
                                                            : StrToReal(text);
      if (Real held = 0; ParseReal(text, held) == 0 && loaded == number) number = held;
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

// A plant of the run: its data file as typed and its record.
struct Plant {
  std::string_view dataFile;  // UTF-8
  ProjectData project;
  int status = 0;      // kExitUnreadableData: not loaded
  std::string output;  // CP866: its report's file in the output folder
};

std::vector<Plant> PlantsOf(std::span<const std::string> dataFiles) {
  std::vector<Plant> plants(dataFiles.size());
  for (std::size_t i = 0; i < plants.size(); ++i) plants[i].dataFile = dataFiles[i];
  return plants;
}

// "veltarok: " and, where the run has several plants, its data file.
std::string MessageHead(const ProgramIdentity& program, const Plant& plant, bool several) {
  return std::string(program.command) + ": " + (several ? plant.project.dataFileName + ": " : "");
}

// Every plant loaded and the settings applied to it, in their order. A
// plant that cannot be loaded is marked and left out; a setting refused
// ends the run at once with its usage error, before anything is written.
int LoadPlants(std::vector<Plant>& plants, std::span<const VariantSetting> settings, const ProgramIdentity& program) {
  for (Plant& plant : plants) {
    plant.status = LoadVariant(plant.dataFile, settings, plant.project, program);
    if (plant.status == kExitUsage) return kExitUsage;
  }
  return 0;
}

// Each plant's report file in the output folder: its data file's name
// without its folder and extension, and the format's extension. Two
// plants whose files would be one (in any letter case), or a report file
// that is a data file, are a usage error.
int NameOutputs(std::vector<Plant>& plants, const std::string& folder, ReportFormat format,
                const ProgramIdentity& program) {
  constexpr std::string_view kExtensions[] = {".txt", ".txt", ".json", ".csv", ".html"};
  std::vector<std::size_t> order;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < plants.size(); ++i) {
    std::string name;
    SpellInCp866(plants[i].dataFile, name);  // one CP866 cannot spell was not loaded
    name = SlashPath(name);
    name.erase(0, name.rfind('/') + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    plants[i].output =
        folder + (folder.ends_with('/') ? "" : "/") + name + std::string(kExtensions[static_cast<std::size_t>(format)]);
    // Compared in upper case.
    for (char& c : name) c = static_cast<char>(Cp866Upper(static_cast<unsigned char>(c)));
    keys.push_back(std::move(name));
    order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  for (std::size_t k = 1; k < order.size(); ++k)
    if (keys[order[k]] == keys[order[k - 1]])
      return ReportUsageError(
          program, std::string("у двух файлов данных один файл отчета: '"_cp) + plants[order[k]].output + "'");
  return 0;
}

// Whether the report of some plant would go over a data file of the run.
const Plant* OutputOverData(const std::vector<Plant>& plants) {
  std::vector<FileIdentity> data;
  for (const Plant& plant : plants)
    if (plant.status == 0) data.push_back(IdentifyFile(plant.project.dataFileName));
  std::sort(data.begin(), data.end());
  for (const Plant& plant : plants)
    if (const FileIdentity id = IdentifyFile(plant.output);
        id != FileIdentity{} && std::binary_search(data.begin(), data.end(), id))
      return &plant;
  return nullptr;
}

// The full report of the loaded plant in the format asked for, its block
// files kept where asked; 0 or the exit status, its message given.
int MakeReport(ProjectData& project, const ReportRequest& request, std::string& output,
               const ProgramIdentity& program) {
  std::string folder;
  if (!request.blockFolder.empty())
    if (FileFault fault = PrepareFolder(request.blockFolder, folder); !fault.ok())
      return Failed(program, fault, kExitIoError);
  // What the json lists as the inputs, before the blocks publish.
  std::optional<ProjectData> inputs;
  if (request.format == ReportFormat::Json) inputs = project;
  std::string report;
  BlockRun run = RunFullReport(project, project.errorLog, report, request.blockFolder.empty() ? nullptr : &folder);
  if (!run.fault.ok()) return Failed(program, run.fault, kExitIoError);
  output = Formatted(request.format, inputs ? *inputs : project, project, run.calculation, std::move(report));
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
  std::vector<Plant> plants = PlantsOf(request.dataFiles);
  const bool several = plants.size() > 1, toFolder = !request.outputFolder.empty();
  std::string folder;
  if (toFolder) {
    if (!FolderName(request.outputFolder, folder)) return Failed(program, {folder, EILSEQ}, kExitIoError);
    if (int status = NameOutputs(plants, folder, request.format, program)) return status;
  }
  if (int status = LoadPlants(plants, request.settings, program)) return status;
  if (toFolder) {
    if (const Plant* over = OutputOverData(plants))
      return ReportUsageError(program, std::string("отчет нельзя записать в файл данных: '"_cp) + over->output + "'");
  } else if (const Plant& plant = plants.front(); plant.status == 0) {
    if (OutputIsTheData(request.outputFile, plant.project.dataFileName))
      return ReportUsageError(program, "отчет нельзя записать в файл данных"_cp);
    if (BlocksOverTheData(request.blockFolder, plant.project.dataFileName))
      return ReportUsageError(program, "файл блока нельзя записать в файл данных"_cp);
  }
  // From here on files are written.
  if (toFolder && std::any_of(plants.begin(), plants.end(), [](const Plant& p) { return p.status == 0; }))
    if (FileFault fault = PrepareFolder(request.outputFolder, folder); !fault.ok())
      return Failed(program, fault, kExitIoError);
  Replacements later;
  int worst = 0;
  for (Plant& plant : plants) {
    if (StopSignal()) return StopExitCode();
    if (plant.status == 0) {
      std::string output;
      plant.status = MakeReport(plant.project, request, output, program);
      if (StopSignal()) return StopExitCode();
      if (plant.status == 0)
        plant.status = toFolder ? WriteFile(plant.output, output, &later, program)
                                : WriteOutput(request.outputFile, output, program);
      if (plant.status == 0) {
        const ErrorLog& log = plant.project.errorLog;
        for (int i = 1; i <= ErrorCountRounded(log); ++i)
          ConsoleWriteError(MessageHead(program, plant, several) + log.errorMessages[i] + "\n");
        plant.status = StatusOfTheData(log);
      }
    }
    worst = std::max(worst, plant.status);
  }
  if (StopSignal()) return StopExitCode();
  if (FileFault fault = CommitReplacements(later); !fault.ok()) return Failed(program, fault, kExitIoError);
  return worst;
}

int RunCheckCommand(std::span<const std::string> dataFiles, std::span<const VariantSetting> settings,
                    const ProgramIdentity& program) {
  CatchStopSignals();
  FolderListings listings;
  std::vector<Plant> plants = PlantsOf(dataFiles);
  if (int status = LoadPlants(plants, settings, program)) return status;
  int worst = 0;
  for (Plant& plant : plants) {
    if (StopSignal()) return StopExitCode();
    if (plant.status == 0) {
      ProjectData& project = plant.project;
      // In memory: a check writes no file.
      Calculate(project, project.errorLog);
      std::string report = ErrorReportText(project.errorLog);
      const std::string ranges = InputRangeReport(project);
      if (!report.empty() && !ranges.empty()) report += "\r\n";
      report += ranges;
      // Of several plants, each report under its data file's name.
      if (plants.size() > 1 && !report.empty()) report = project.dataFileName + ":\r\n" + report + "\r\n";
      if (StopSignal()) return StopExitCode();
      if (int status = WriteOutput({}, LocaleIsUtf8() ? Cp866TextToUtf8(report) : report, program)) return status;
      plant.status = ranges.empty() ? StatusOfTheData(project.errorLog) : kExitDataErrors;
    }
    worst = std::max(worst, plant.status);
  }
  return worst;
}

int RunInputsCommand(const ProgramIdentity& program) {
  const std::string listing = InputsListing();
  return PrintOutput(program, LocaleIsUtf8() ? Cp866ToUtf8(listing) : listing);
}

int RunImportCommand(std::string_view inputsFile, std::string_view dataFile, const ProgramIdentity& program) {
  CatchStopSignals();
  // Far more than the inputs of tables at capacity, or a whole report's json.
  constexpr std::size_t kInputsLimit = 1 << 20;
  std::string inputs, output, text;
  if (!SpellInCp866(inputsFile, inputs)) return Failed(program, {inputs, EILSEQ}, kExitUnreadableData);
  if (!SpellInCp866(dataFile, output)) return Failed(program, {output, EILSEQ}, kExitIoError);
  if (SameFile(inputs, output)) return ReportUsageError(program, "файл данных нельзя записать поверх файла JSON"_cp);
  if (!NamedFileExists(inputs)) return Failed(program, {inputs, ENOENT}, kExitUnreadableData);
  if (FileResult read = ReadFileBytes(inputs, text, kInputsLimit + 1); !read.ok())
    return Failed(program, FaultOf(inputs, read), kExitUnreadableData);
  const std::string head = std::string(program.command) + ": " + inputs + ": ";
  JsonValue json;
  std::string error = text.size() > kInputsLimit ? std::string("больше 1 МБ"_cp) : ReadJson(text, json);
  if (!error.empty()) {
    ConsoleWriteError(head + error + "\n");
    return kExitBadInputs;
  }
  ProjectData project;
  SetProductIdentity(project);
  if (const std::vector<std::string> refused = ImportInputs(json, project); !refused.empty()) {
    for (const std::string& r : refused) ConsoleWriteError(head + r + "\n");
    return kExitBadInputs;
  }
  if (StopSignal()) return StopExitCode();
  const FileResult written = WriteDataFile(output, project);
  return written.ok() ? 0 : Failed(program, FaultOf(output, written), kExitIoError);
}
