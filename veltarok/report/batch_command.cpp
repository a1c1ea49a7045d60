#include "veltarok/report/batch_command.h"

#include <array>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "veltarok/report/batch_report.h"

namespace {
enum OptionIndex { kReport, kCheck, kOutput, kFormat, kBlocks };

// Every one of them takes a value.
std::array<CommandOption, 5> BatchOptions() {
  std::array<CommandOption, 5> options;
  constexpr std::string_view kNames[] = {"--report", "--check", "--output", "--format", "--blocks"};
  for (std::size_t i = 0; i < options.size(); ++i) options[i].name = kNames[i];
  return options;
}
}  // namespace

bool AsksForBatchWork(std::string_view firstArgument) { return IsOneOf(firstArgument, BatchOptions()); }

int RunBatchWork(std::span<const std::string_view> arguments, const ProgramIdentity& program) {
  std::array<CommandOption, 5> options = BatchOptions();
  if (!ParseOptions(arguments, options, program)) return kExitUsage;
  const CommandOption &report = options[kReport], &check = options[kCheck], &output = options[kOutput],
                      &format = options[kFormat], &blocks = options[kBlocks];
  if (report.given == check.given) return ReportUsageError(program, "нужен один ключ: --report или --check"_cp);
  for (const CommandOption& o : options)
    if (o.given && o.value.empty())
      return ReportUsageError(program, std::string("пустое значение ключа "_cp) + std::string(o.name));
  if (check.given) {
    if (output.given || format.given || blocks.given)
      return ReportUsageError(program, "ключ --check не сочетается с --output, --format и --blocks"_cp);
    return RunCheckCommand(check.value, program);
  }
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
  return RunReportCommand(request, program);
}
