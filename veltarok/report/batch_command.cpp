#include "veltarok/report/batch_command.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "veltarok/report/batch_report.h"
#include "veltarok/report/compare.h"
#include "veltarok/report/sensitivity.h"
#include "veltarok/report/variants.h"

namespace {
enum OptionIndex { kReport, kCheck, kOutput, kFormat, kBlocks, kCompare, kSensitivity, kRange, kSteps, kSet, kScale };
constexpr std::size_t kOptionCount = 11;

// Every one of them takes a value; a variant's settings may be many.
std::array<CommandOption, kOptionCount> BatchOptions() {
  std::array<CommandOption, kOptionCount> options;
  constexpr std::string_view kNames[] = {"--report",      "--check", "--output", "--format", "--blocks", "--compare",
                                         "--sensitivity", "--range", "--steps",  "--set",    "--scale"};
  for (std::size_t i = 0; i < options.size(); ++i) options[i].name = kNames[i];
  options[kSet].repeatable = options[kScale].repeatable = true;
  return options;
}
}  // namespace

bool AsksForBatchWork(std::string_view firstArgument) { return IsOneOf(firstArgument, BatchOptions()); }

int RunBatchWork(std::span<const std::string_view> arguments, const ProgramIdentity& program) {
  std::array<CommandOption, kOptionCount> options = BatchOptions();
  std::vector<std::string_view> operands;
  if (!ParseOptions(arguments, options, program, &operands)) return kExitUsage;
  const CommandOption &report = options[kReport], &check = options[kCheck], &output = options[kOutput],
                      &format = options[kFormat], &blocks = options[kBlocks], &compare = options[kCompare],
                      &sensitivity = options[kSensitivity], &range = options[kRange], &steps = options[kSteps];
  if (report.given + check.given + compare.given + sensitivity.given != 1)
    return ReportUsageError(program, "нужен один ключ: --report, --check, --compare или --sensitivity"_cp);
  for (const CommandOption& o : options)
    if (std::any_of(o.values.begin(), o.values.end(), [](const CommandValue& v) { return v.text.empty(); }))
      return ReportUsageError(program, std::string("пустое значение ключа "_cp) + std::string(o.name));
  if (!operands.empty() && !compare.given)
    return ReportUsageError(program, std::string("лишний параметр '"_cp) + Utf8ToCp866(operands[0]) + "'");
  if ((range.given || steps.given) && !sensitivity.given)
    return ReportUsageError(program, "ключи --range и --steps - только с --sensitivity"_cp);
  std::vector<VariantSetting> settings;
  if (!CommandSettings(options[kSet], options[kScale], settings, program)) return kExitUsage;
  if (!settings.empty() && (report.given || check.given))
    return ReportUsageError(program, "ключи --set и --scale - только с --compare и --sensitivity"_cp);
  if (check.given) {
    if (output.given || format.given || blocks.given)
      return ReportUsageError(program, "ключ --check не сочетается с --output, --format и --blocks"_cp);
    return RunCheckCommand(check.value, program);
  }
  if (blocks.given && !report.given) return ReportUsageError(program, "ключ --blocks - только с --report"_cp);
  ReportRequest request;
  request.dataFile = report.value;
  request.outputFile = output.value;
  request.blockFolder = blocks.value;
  // The file the menu writes when there is a file; UTF-8 for a reader of
  // today's terminal.
  request.format = !output.given && LocaleIsUtf8() ? ReportFormat::Utf8 : ReportFormat::Text;
  if (format.given && !ReportFormatNamed(format.value, request.format))
    return ReportUsageError(program, std::string("неизвестный формат '"_cp) + Utf8ToCp866(format.value) + "' " +
                                         std::string("(text, utf8, json, csv, html)"));
  if (compare.given) {
    CompareRequest variants{{std::string(compare.value)}, settings, request.outputFile, request.format};
    variants.dataFiles.insert(variants.dataFiles.end(), operands.begin(), operands.end());
    return RunCompareCommand(variants, program);
  }
  if (sensitivity.given)
    return RunSensitivityCommand({std::string(sensitivity.value), settings, request.outputFile, request.format,
                                  std::string(range.value), std::string(steps.value)},
                                 program);
  return RunReportCommand(request, program);
}
