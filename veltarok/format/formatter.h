// The report text formatter: framed tables built from a grid of cell texts.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/dos/types.h"

inline constexpr int kTableRows = 40;   // data rows 1..40, row 0 the widths
inline constexpr int kTableCells = 15;  // cells 1..15, cell 0 the separator mark
inline constexpr int kCellLength = 60;
inline constexpr int kReportLineCount = 50;
inline constexpr int kReportLineLength = 120;

// One row of the grid: cell 0 and cells 1..15.
using TableRow = RecordTable<std::string, kTableCells>;

// Row 0 holds the column widths as decimal texts; rows 1..R the data rows,
// cell 0 of a data row "1" when a separator line follows it. Cells are cut
// to 60 characters when stored with SetCell (and when formatted).
struct ReportTable {
  RecordTable<TableRow, kTableRows> cells;
};
// Element 0 holds the number of lines as decimal text; lines 1..n follow,
// each at most 120 characters.
using ReportLines = RecordTable<std::string, kReportLineCount>;

enum TableLineKind { kTopBorder = 1, kSeparatorLine = 2, kDataLine = 3, kBottomBorder = 4 };

// Frame styles 1..4 (single, double, single with a double right edge and
// bottom, double outline with single inside); any other draws blanks.
// The four characters of a line kind: left edge, fill, junction, right edge.
std::string_view FrameStyle(int frameStyle, int kind);

// Stores a cell, cut to 60 characters; a place outside the grid is ignored.
void SetCell(ReportTable& table, int row, int cell, std::string_view text);
void ClearTable(ReportTable& table);
// One table line of the given kind. A data line lays each "\i" cell over
// the line from the start of its column; the "\i" is removed from the cell.
std::string BuildTableLine(int columns, const TableRow& widths, TableRow& row, int kind, int frameStyle);
// Rows 1..rows of the table, with a double-lined title box when the title
// is not empty. Columns are clamped to 0..15 and rows to 0..40; lines
// beyond the 50 the list holds are dropped.
void FormatTable(ReportTable& table, ReportLines& lines, int columns, int rows, int frameStyle, std::string_view title);
// The number of lines held in element 0.
int ReportLineCount(const ReportLines& lines);
