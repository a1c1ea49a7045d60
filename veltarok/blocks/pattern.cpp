#include "veltarok/blocks/pattern.h"

#include <algorithm>
#include <cmath>

#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/dos/align.h"
#include "platform/dos/convert.h"

namespace {

// Titles and rules of the value lines span this many columns.
constexpr int kLineWidth = 76;

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

namespace {
long gBlockErrors = 0;
}

long BlockErrorsLogged() { return gBlockErrors; }

void AddBlockError(std::string_view blockNumber, std::string_view text) {
  ++gBlockErrors;
  std::string message(std::string("ОШИБКА!!! "_cp));
  if (!blockNumber.empty()) {
    message += "Блок "_cp;
    message += blockNumber;
    message += ". ";
  }
  message += text;
  AddError(gProject.errorLog, message);
}

void WriteLine(BlockFile& out, std::string_view line) { WriteTextLine(out.file, line); }

void WriteTitle(BlockFile& out, std::string_view title) { WriteLine(out, AlignText(title, kLineWidth)); }

void WriteSeparator(BlockFile& out) {
  WriteLine(out, std::string(kLineWidth, '='));
  WriteLine(out, "");
}

void WriteRuledLine(BlockFile& out, std::string_view line) {
  WriteLine(out, std::string(kLineWidth, '='));
  WriteLine(out, line);
  WriteSeparator(out);
}

void WriteTableLines(BlockFile& out, const ReportLines& lines) {
  int n = ReportLineCount(lines);
  for (int i = 1; i <= n; ++i) WriteLine(out, lines[i]);
  WriteLine(out, "");
}

void WriteTable(BlockFile& out, ReportTable& table, int columns, int rows, int frameStyle,
                std::string_view title) {
  ReportLines lines;
  FormatTable(table, lines, columns, rows, frameStyle, title);
  WriteTableLines(out, lines);
}

void SetColumnWidths(ReportTable& table, std::initializer_list<int> widths) {
  int column = 0;
  for (int width : widths) SetCell(table, 0, ++column, std::to_string(width));
}

void SetHeaderRows(ReportTable& table, std::span<const HeaderRow> rows) {
  int row = 0;
  for (const HeaderRow& header : rows) {
    ++row;
    if (!header.mark.empty()) SetCell(table, row, 0, header.mark);
    for (int cell = 1; cell <= kTableCells; ++cell)
      if (std::string_view text = header.cells[static_cast<std::size_t>(cell - 1)]; !text.empty())
        SetCell(table, row, cell, text);
  }
}

std::string RealField(Real value, int width, int decimals) { return PadLeft(RealToStr(value, decimals), width); }

std::string RightText(std::string_view text) { return "\\r" + std::string(text); }
std::string RightReal(Real value, int decimals) { return RightText(RealToStr(value, decimals)); }
std::string RightWhole(long long value) { return RightText(std::to_string(value)); }

InputValue::InputValue(int32 value) : defined(value != UNDEFINED) {}
InputValue::InputValue(Real value) : defined(value != UNDEFINED_REAL) {}

void CheckInputsDefined(std::string_view blockNumber, std::span<const RequiredInput> inputs) {
  for (const RequiredInput& input : inputs)
    if (!input.value.defined) AddBlockError(blockNumber, input.text);
}

bool AllDefined(std::initializer_list<InputValue> values) {
  for (InputValue v : values)
    if (!v.defined) return false;
  return true;
}

int RowsInUse(int count, int capacity) { return std::clamp(count, 0, capacity); }

bool CheckResultsFit(std::string_view blockNumber, bool fit) {
  if (!fit) AddBlockError(blockNumber, "Результаты расчета вне допустимого диапазона"_cp);
  return fit;
}

bool AllFinite(std::initializer_list<Real> values) {
  for (Real v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

FileFault OpenBlockFile(BlockFile& out, std::string_view fileName) {
  out.name = std::string(fileName);
  return FaultOf(fileName, OpenText(out.file, fileName, TextFileMode::Create));
}

FileFault CloseBlockFile(BlockFile& out) { return FaultOf(out.name, CloseText(out.file)); }
