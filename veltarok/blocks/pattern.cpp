/*
 * Gives the calculation blocks their shared steps: checking inputs and results, logging errors,
 * filling tables and appending text. AddBlockError raises the count by which blocks 6 and 7 stop
 * early and RunBlock withholds publishing. Text reaches the buffer through WriteLine, and a table
 * is filled cell by cell before WriteTable formats and appends it.
 */
#include "veltarok/blocks/pattern.h"

#include <algorithm>
#include <cmath>

#include "platform/dos/align.h"
#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"

namespace {

// Titles and rules of the value lines span this many columns.
constexpr int kLineWidth = 76;

std::string PadLeft(std::string text, int width) {
  // The size is compared as an int, so a negative width adds nothing, and text wider than the
  // field stays whole. "12.50" in a width of 8 gets three spaces.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

void AddBlockError(BlockLog& log, std::string_view text) {
  ++log.logged;
  std::string message(std::string("ОШИБКА!!! "_cp));
  // Block 6 puts "Блок 6. " before its text; an empty number, as block 1 has, names no block.
  if (!log.number.empty()) {
    message += "Блок "_cp;
    message += log.number;
    message += ". ";
  }
  message += text;
  AddError(log.log, message);
}

void WriteLine(BlockText& out, std::string_view line) {
  out.bytes += line;
  out.bytes += "\r\n";
}

void WriteTitle(BlockText& out, std::string_view title) { WriteLine(out, AlignText(title, kLineWidth)); }

void WriteSeparator(BlockText& out) {
  WriteLine(out, std::string(kLineWidth, '='));
  WriteLine(out, "");
}

void WriteRuledLine(BlockText& out, std::string_view line) {
  WriteLine(out, std::string(kLineWidth, '='));
  WriteLine(out, line);
  WriteSeparator(out);
}

void WriteTableLines(BlockText& out, const ReportLines& lines) {
  int n = ReportLineCount(lines);
  for (int i = 1; i <= n; ++i) WriteLine(out, lines[i]);
  WriteLine(out, "");
}

void WriteTable(BlockText& out, ReportTable& table, int columns, int rows, int frameStyle, std::string_view title) {
  ReportLines lines;
  FormatTable(table, lines, columns, rows, frameStyle, title);
  WriteTableLines(out, lines);
}

void SetColumnWidths(ReportTable& table, std::initializer_list<int> widths) {
  int column = 0;
  // Row 0 holds the widths as text: {50, 17} puts "50" in cell 1 and "17" in cell 2, so the
  // headers start at row 1.
  for (int width : widths) SetCell(table, 0, ++column, std::to_string(width));
}

void SetHeaderRows(ReportTable& table, std::span<const HeaderRow> rows) {
  int row = 0;
  for (const HeaderRow& header : rows) {
    ++row;
    if (!header.mark.empty()) SetCell(table, row, 0, header.mark);
    // Table cells count from 1 but header.cells from 0; an empty text leaves its cell untouched.
    for (int cell = 1; cell <= kTableCells; ++cell)
      if (std::string_view text = header.cells[static_cast<std::size_t>(cell - 1)]; !text.empty())
        SetCell(table, row, cell, text);
  }
}

std::string RealField(Real value, int width, int decimals) { return PadLeft(RealToStr(value, decimals), width); }

// The prefix is two characters, a backslash and the letter r, not a carriage return.
std::string RightText(std::string_view text) { return "\\r" + std::string(text); }
std::string RightReal(Real value, int decimals) { return RightText(RealToStr(value, decimals)); }
std::string RightWhole(long long value) { return RightText(std::to_string(value)); }

// Each type is compared with its own marker and only the outcome is kept, so counts and amounts
// can share one list.
InputValue::InputValue(int32 value) : defined(value != UNDEFINED) {}
InputValue::InputValue(Real value) : defined(value != UNDEFINED_REAL) {}

void CheckInputsDefined(BlockLog& log, std::span<const RequiredInput> inputs) {
  // Goes on after a missing input, so one run names them all.
  for (const RequiredInput& input : inputs)
    if (!input.value.defined) AddBlockError(log, input.text);
}

bool AllDefined(std::initializer_list<InputValue> values) {
  for (InputValue v : values)
    if (!v.defined) return false;
  return true;
}

// With a capacity of 30, a count of 45 gives 30 and a count of -1 gives 0.
int RowsInUse(int count, int capacity) { return std::clamp(count, 0, capacity); }

bool CheckResultsFit(BlockLog& log, bool fit) {
  if (!fit) AddBlockError(log, "Результаты расчета вне допустимого диапазона"_cp);
  // Handed back for the caller to return: false holds back the text, and the logged message holds
  // back publishing.
  return fit;
}

bool AllFinite(std::initializer_list<Real> values) {
  // Infinity and NaN both fail. Either one persists through later additions, so testing a sum also
  // covers its addends.
  for (Real v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
