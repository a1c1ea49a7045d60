#include "veltarok/report/batch_command.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "veltarok/data/variant.h"
#include "veltarok/report/batch_report.h"

namespace {
enum OptionIndex { kReport, kCheck, kImport, kInputs, kOutput, kFormat, kBlocks, kOutputDir, kSet, kScale, kCount };

std::array<CommandOption, kCount> BatchOptions() {
  std::array<CommandOption, kCount> o;
  o[kReport] = {.name = "--report", .takesList = true};
  o[kCheck] = {.name = "--check", .takesList = true};
  o[kImport] = {.name = "--import"};
  o[kInputs] = {.name = "--inputs", .takesValue = false};
  o[kOutput] = {.name = "--output"};
  o[kFormat] = {.name = "--format"};
  o[kBlocks] = {.name = "--blocks"};
  o[kOutputDir] = {.name = "--output-dir"};
  o[kSet] = {.name = "--set", .repeatable = true};
  o[kScale] = {.name = "--scale", .repeatable = true};
  return o;
}

constexpr unsigned Bit(OptionIndex i) { return 1u << i; }
constexpr unsigned kVariant = Bit(kSet) | Bit(kScale);

// Each kind of work and the options that go with it.
struct BatchAction {
  OptionIndex option;
  unsigned companions;
};
constexpr BatchAction kActions[] = {
    {kReport, Bit(kOutput) | Bit(kFormat) | Bit(kBlocks) | Bit(kOutputDir) | kVariant},
    {kCheck, kVariant},
    {kImport, Bit(kOutput)},
    {kInputs, 0},
};

// The --set and --scale settings in the order typed, for any work that
// takes them; false, after the usage error, for one that is no NAME=VALUE.
bool GatherVariantSettings(const CommandOption& set, const CommandOption& scale, std::vector<VariantSetting>& settings,
                           const ProgramIdentity& program) {
  struct Given {
    VariantChange change;
    const CommandOption* option;
    OptionValue value;
  };
  std::vector<Given> given;
  for (const OptionValue& v : set.values) given.push_back({VariantChange::Set, &set, v});
  for (const OptionValue& v : scale.values) given.push_back({VariantChange::Scale, &scale, v});
  std::sort(given.begin(), given.end(), [](const Given& a, const Given& b) { return a.value.place < b.value.place; });
  for (const Given& g : given) {
    VariantSetting setting;
    if (!ParseVariantSetting(g.change, g.value.text, setting)) {
      ReportUsageError(program, std::string("после ключа "_cp) + std::string(g.option->name) +
                                    std::string(" нужно ИМЯ=ЗНАЧЕНИЕ, а не '"_cp) + Utf8ToCp866(g.value.text) + "'");
      return false;
    }
    settings.push_back(std::move(setting));
  }
  return true;
}
}  // namespace

bool AsksForBatchWork(std::string_view firstArgument) { return IsOneOf(firstArgument, BatchOptions()); }

int RunBatchWork(std::span<const std::string_view> arguments, const ProgramIdentity& program) {
  std::array<CommandOption, kCount> options = BatchOptions();
  if (!ParseOptions(arguments, options, program)) return kExitUsage;
  const BatchAction* action = nullptr;
  std::string actions;  // "--report, --check ... или --inputs"
  int given = 0;
  for (const BatchAction& a : kActions) {
    if (!actions.empty()) actions += &a == std::end(kActions) - 1 ? std::string(" или "_cp) : std::string(", ");
    actions += options[a.option].name;
    if (options[a.option].given) {
      action = &a;
      ++given;
    }
  }
  if (given != 1) return ReportUsageError(program, std::string("нужен один ключ: "_cp) + actions);
  for (int i = 0; i < kCount; ++i)
    if (options[i].given && i != action->option && !(action->companions & Bit(static_cast<OptionIndex>(i))))
      return ReportUsageError(program, std::string("ключ "_cp) + std::string(options[action->option].name) +
                                           std::string(" не сочетается с "_cp) + std::string(options[i].name));
  for (const CommandOption& o : options)
    for (const OptionValue& v : o.values)
      if (v.text.empty())
        return ReportUsageError(program, std::string("пустое значение ключа "_cp) + std::string(o.name));
  std::vector<VariantSetting> settings;
  if (!GatherVariantSettings(options[kSet], options[kScale], settings, program)) return kExitUsage;
  const CommandOption &output = options[kOutput], &format = options[kFormat], &blocks = options[kBlocks],
                      &outputDir = options[kOutputDir];
  std::vector<std::string> dataFiles;
  for (const OptionValue& v : options[action->option].values) dataFiles.emplace_back(v.text);

  switch (action->option) {
    case kInputs: return RunInputsCommand(program);
    case kImport:
      if (!output.given) return ReportUsageError(program, "ключ --import нужен с ключом --output"_cp);
      return RunImportCommand(options[kImport].value, output.value, program);
    case kCheck: return RunCheckCommand(dataFiles, settings, program);
    default: break;
  }
  if (output.given && outputDir.given)
    return ReportUsageError(program, "ключ --output не сочетается с --output-dir"_cp);
  if (dataFiles.size() > 1 && (output.given || blocks.given))
    return ReportUsageError(program, "ключи --output и --blocks - только для одного файла данных"_cp);
  if (dataFiles.size() > 1 && !outputDir.given)
    return ReportUsageError(program, "для нескольких файлов данных нужен ключ --output-dir"_cp);
  ReportRequest request;
  request.dataFiles = std::move(dataFiles);
  request.outputFile = output.value;
  request.blockFolder = blocks.value;
  request.outputFolder = outputDir.value;
  request.settings = std::move(settings);
  // The file the menu writes when there are files; UTF-8 for a reader of
  // today's terminal.
  request.format = !output.given && !outputDir.given && LocaleIsUtf8() ? ReportFormat::Utf8 : ReportFormat::Text;
  if (format.given && !ReportFormatNamed(format.value, request.format))
    return ReportUsageError(program, std::string("неизвестный формат '"_cp) + Utf8ToCp866(format.value) + "' " +
                                         std::string("(text, utf8, json, csv, html)"));
  return RunReportCommand(request, program);
}
