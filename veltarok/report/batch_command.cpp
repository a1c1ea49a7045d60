/*
 * Turns a command line into one kind of work without the screen. AsksForBatchWork tests the first
 * argument against the option names, and RunBatchWork parses the whole line, finds the one action
 * asked for, rejects options that do not go with it, and then calls the matching Run...Command.
 * The option enum ties it together: its values index the option array and number the bits of the
 * table of permitted companions.
 */
#include "veltarok/report/batch_command.h"

#include <array>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "veltarok/data/variant.h"
#include "veltarok/report/batch_report.h"
#include "veltarok/report/compare.h"
#include "veltarok/report/sensitivity.h"
#include "veltarok/report/variants.h"

namespace {
// Each value is both an array index and a bit number, so kCount stays last and the options must
// fit the bits of an unsigned.
enum OptionIndex {
  kReport,
  kCheck,
  kImport,
  kInputs,
  kCompare,
  kSensitivity,
  kOutput,
  kFormat,
  kBlocks,
  kOutputDir,
  kRange,
  kSteps,
  kSet,
  kScale,
  kCount
};

// Built anew on each call because ParseOptions fills the array in. A new enumerator needs its
// entry here, at its own index.
std::array<CommandOption, kCount> BatchOptions() {
  std::array<CommandOption, kCount> o;
  o[kReport] = {.name = "--report", .takesList = true};
  o[kCheck] = {.name = "--check", .takesList = true};
  o[kImport] = {.name = "--import"};
  o[kInputs] = {.name = "--inputs", .takesValue = false};
  o[kCompare] = {.name = "--compare", .takesList = true};
  o[kSensitivity] = {.name = "--sensitivity"};
  o[kOutput] = {.name = "--output"};
  o[kFormat] = {.name = "--format"};
  o[kBlocks] = {.name = "--blocks"};
  o[kOutputDir] = {.name = "--output-dir"};
  o[kRange] = {.name = "--range"};
  o[kSteps] = {.name = "--steps"};
  o[kSet] = {.name = "--set", .repeatable = true};
  o[kScale] = {.name = "--scale", .repeatable = true};
  return o;
}

// kCheck is 1, so its bit is 2; kOutput is 6, so its bit is 64.
constexpr unsigned Bit(OptionIndex i) { return 1u << i; }
constexpr unsigned kVariant = Bit(kSet) | Bit(kScale);

// Each kind of work and the options that go with it.
struct BatchAction {
  OptionIndex option;
  unsigned companions;
};
// The order here is also the order in which the usage error lists the keys.
constexpr BatchAction kActions[] = {
    {kReport, Bit(kOutput) | Bit(kFormat) | Bit(kBlocks) | Bit(kOutputDir) | kVariant},
    {kCheck, kVariant},
    {kImport, Bit(kOutput)},
    {kInputs, 0},
    {kCompare, Bit(kOutput) | Bit(kFormat) | kVariant},
    {kSensitivity, Bit(kOutput) | Bit(kFormat) | Bit(kRange) | Bit(kSteps) | kVariant},
};
}  // namespace

bool AsksForBatchWork(std::string_view firstArgument) { return IsOneOf(firstArgument, BatchOptions()); }

int RunBatchWork(std::span<const std::string_view> arguments, const ProgramIdentity& program) {
  std::array<CommandOption, kCount> options = BatchOptions();
  if (!ParseOptions(arguments, options, program)) return kExitUsage;
  const BatchAction* action = nullptr;
  std::string actions;  // "--report, --check ... или --inputs"
  int given = 0;
  // Runs through the whole table even after a match: the message needs every name, and a second
  // match must be counted.
  for (const BatchAction& a : kActions) {
    if (!actions.empty()) actions += &a == std::end(kActions) - 1 ? std::string(" или "_cp) : std::string(", ");
    actions += options[a.option].name;
    if (options[a.option].given) {
      action = &a;
      ++given;
    }
  }
  // No action and two actions both end here, so action is not null below.
  if (given != 1) return ReportUsageError(program, std::string("нужен один ключ: "_cp) + actions);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto option = static_cast<OptionIndex>(i);
    // With --check the companions are bits 12 and 13, 4096 + 8192 = 12288. --output has bit 64,
    // which is not among them, so the pair is refused.
    if (options[i].given && option != action->option && !(action->companions & Bit(option)))
      return ReportUsageError(program, std::string("ключ "_cp) + std::string(options[action->option].name) +
                                           std::string(" не сочетается с "_cp) + std::string(options[i].name));
  }
  // An empty value must stop here, since further on an empty name means the option was left out:
  // an empty output file stands for standard output.
  for (const CommandOption& o : options)
    for (const OptionValue& v : o.values)
      if (v.text.empty())
        return ReportUsageError(program, std::string("пустое значение ключа "_cp) + std::string(o.name));
  std::vector<VariantSetting> settings;
  if (!CommandSettings(options[kSet], options[kScale], settings, program)) return kExitUsage;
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
  // The file the menu writes when there are files; UTF-8 for a reader of
  // today's terminal.
  ReportFormat chosen = !output.given && !outputDir.given && LocaleIsUtf8() ? ReportFormat::Utf8 : ReportFormat::Text;
  // ReportFormatNamed sets chosen only when it knows the name, so without --format the default
  // picked above stays.
  if (format.given && !ReportFormatNamed(format.value, chosen))
    return ReportUsageError(program, std::string("неизвестный формат '"_cp) + Utf8ToCp866(format.value) + "' " +
                                         std::string("(text, utf8, json, csv, html)"));
  if (action->option == kCompare)
    return RunCompareCommand({std::move(dataFiles), settings, std::string(output.value), chosen}, program);
  if (action->option == kSensitivity)
    return RunSensitivityCommand({dataFiles.front(), settings, std::string(output.value), chosen,
                                  std::string(options[kRange].value), std::string(options[kSteps].value)},
                                 program);
  // The other actions have returned by now; the remaining checks concern --report alone.
  if (output.given && outputDir.given)
    return ReportUsageError(program, "ключ --output не сочетается с --output-dir"_cp);
  if (dataFiles.size() > 1 && (output.given || blocks.given))
    return ReportUsageError(program, "ключи --output и --blocks - только для одного файла данных"_cp);
  // Several reports cannot share one file or standard output, so they need a folder.
  if (dataFiles.size() > 1 && !outputDir.given)
    return ReportUsageError(program, "для нескольких файлов данных нужен ключ --output-dir"_cp);
  ReportRequest request;
  request.dataFiles = std::move(dataFiles);
  request.outputFile = output.value;
  request.blockFolder = blocks.value;
  request.outputFolder = outputDir.value;
  request.settings = std::move(settings);
  request.format = chosen;
  return RunReportCommand(request, program);
}
