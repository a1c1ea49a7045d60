/*
 * Holds the output and error-count steps that blocks share. A block samples the error count,
 * validates, opens its file, writes its lines and closes it; titles, separators and tables all
 * pass through WriteLine. The count lives in gProject, while the open file and its name travel in
 * the BlockFile.
 */
#include "blocks/pattern.h"

#include "data/project.h"
#include "platform/cp866.h"
#include "ui/alert.h"
#include "ui/align.h"
#include "ui/convert.h"

Real CurrentErrorCount() { return gProject.errorCount; }
// The count is cumulative, so the sample must be taken before validation: 3 before and 3 after
// passes, 3 and 4 does not.
bool ValidationAddedNothing(Real errorCountBefore) { return gProject.errorCount == errorCountBefore; }

void AddBlockError(std::string_view blockNumber, std::string_view text) {
  std::string message(std::string("ОШИБКА!!! "_cp));
  if (!blockNumber.empty()) {
    message += "Блок "_cp;
    message += blockNumber;
    message += ". ";
  }
  message += text;
  AddError(message);
}

void WriteLine(BlockFile& out, std::string_view line) { WriteTextLine(out.file, line); }

void WriteTitle(BlockFile& out, std::string_view title) { WriteLine(out, AlignText(title, 76)); }

void WriteSeparator(BlockFile& out) {
  WriteLine(out, std::string(76, '='));
  WriteLine(out, "");
}

void WriteTableLines(BlockFile& out, const ReportLines& lines) {
  int n = ReportLineCount(lines);
  for (int i = 1; i <= n; ++i) WriteLine(out, lines[static_cast<std::size_t>(i)]);
  WriteLine(out, "");
}

void WriteTable(BlockFile& out, ReportTable& table, int columns, int rows, int frameStyle,
                std::string_view title) {
  ReportLines lines;
  FormatTable(table, lines, columns, rows, frameStyle, title);
  WriteTableLines(out, lines);
}

namespace {
std::string PadLeft(std::string text, int width) {
  // Text of the full width or more is kept whole; "42" at width 5 gets three spaces. The signed
  // comparison also leaves the text alone when the width is negative.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}
}  // namespace

std::string RealField(Real value, int width, int decimals) { return PadLeft(RealToStr(value, decimals), width); }
std::string LongField(long long value, int width) { return PadLeft(std::to_string(value), width); }

bool OpenBlockFile(BlockFile& out, std::string_view fileName) {
  // Kept for CloseBlockFile, whose alert needs the name.
  out.name = std::string(fileName);
  FileResult r = OpenText(out.file, fileName, TextFileMode::Create);
  if (!r.ok()) ShowFileErrorAlert(fileName, r.code);
  return r.ok();
}

bool CloseBlockFile(BlockFile& out) {
  FileResult r = CloseText(out.file);
  if (!r.ok()) ShowFileErrorAlert(out.name, r.code);
  return r.ok();
}
