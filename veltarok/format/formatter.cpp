/*
 * Draws a table of cell texts as framed lines of single-byte CP866 text. FormatTable takes the
 * column widths from row 0, adds an optional title box, and has BuildTableLine make each border,
 * data and separator line with the characters FrameStyle gives. The finished lines go into the
 * list from element 1, with their count in element 0.
 */
#include "veltarok/format/formatter.h"

#include <algorithm>

#include "platform/dos/align.h"
#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {
constexpr std::string_view kOverlayCode = "\\i";

// A width as the table gives it; a negative or absurd one cannot make a
// line any longer than it is allowed to be.
int ColumnWidth(const TableRow& widths, int column) { return std::clamp<int>(StrToInt(widths[column]), 0, 255); }

std::string Repeat(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}
}  // namespace

std::string_view FrameStyle(int frameStyle, int kind) {
  static constexpr std::string_view styles[4][4] = {
      {"┌─┬┐"_cp, "├─┼┤"_cp, "│░││"_cp, "└─┴┘"_cp},
      {"╔═╦╗"_cp, "╠═╬╣"_cp, "║░║║"_cp, "╚═╩╝"_cp},
      {"┌─┬╖"_cp, "├─┼╢"_cp, "│░│║"_cp, "╘═╧╝"_cp},
      {"╔═╤╗"_cp, "╟─┼╢"_cp, "║░│║"_cp, "╚═╧╝"_cp},
  };
  // An unknown kind is drawn as a data line, and an unknown style gives four blanks, so a caller
  // can index characters 0 to 3 whatever it passed.
  if (kind < kTopBorder || kind > kBottomBorder) kind = kDataLine;
  if (frameStyle < 1 || frameStyle > 4) return "    ";
  return styles[frameStyle - 1][kind - 1];
}

void SetCell(ReportTable& table, int row, int cell, std::string_view text) {
  if (row < 0 || row > kTableRows || cell < 0 || cell > kTableCells) return;
  table.cells[row][cell] = std::string(text.substr(0, kCellLength));
}

// Row 0 is cleared too, so the widths must be stored again before formatting.
void ClearTable(ReportTable& table) {
  for (auto& row : table.cells)
    for (auto& cell : row) cell.clear();
}

std::string BuildTableLine(int columns, const TableRow& widths, TableRow& row, int kind, int frameStyle) {
  columns = std::clamp(columns, 0, kTableCells);
  std::string_view frame = FrameStyle(frameStyle, kind);
  const char left = frame[0], fill = frame[1], junction = frame[2], right = frame[3];
  for (auto& cell : row)
    if (cell.size() > static_cast<std::size_t>(kCellLength)) cell.resize(kCellLength);

  std::string line(1, left);
  for (int i = 1; i <= columns; ++i) {
    int w = ColumnWidth(widths, i);
    if (kind == kDataLine)
      line += AlignText(row[i], w);
    else
      line.append(static_cast<std::size_t>(w), fill);
    if (i < columns) line += junction;
  }
  line += right;

  // Overlays need this second pass because a long text may run across later columns, which have to
  // be in the line already. Positions count from 1: with widths 5 and 8 the second column starts
  // at 2 + 5 + 1 = 8.
  if (kind == kDataLine) {
    int start = 2;  // column 1 begins after the left edge
    for (int i = 1; i <= columns; ++i) {
      std::string& cell = row[i];
      std::size_t code = cell.find(kOverlayCode);
      if (code != std::string::npos) {
        cell.erase(code, kOverlayCode.size());
        OverwriteAt(line, cell, start);
      }
      start += ColumnWidth(widths, i) + 1;
    }
  }
  return line;
}

void FormatTable(ReportTable& table, ReportLines& lines, int columns, int rows, int frameStyle,
                 std::string_view title) {
  columns = std::clamp(columns, 0, kTableCells);
  rows = std::clamp(rows, 0, kTableRows);
  const TableRow& widths = table.cells[0];
  // Two edges and columns - 1 junctions, to which the widths are added: widths 5 and 8 give 3 + 13
  // = 16.
  int total = columns + 1;
  for (int i = 1; i <= columns; ++i) total += ColumnWidth(widths, i);

  int count = 0;
  auto put = [&](std::string line) {
    if (count >= kReportLineCount) return;
    if (line.size() > static_cast<std::size_t>(kReportLineLength)) line.resize(kReportLineLength);
    lines[++count] = std::move(line);
  };

  if (!title.empty()) {
    int inner = std::max(0, total - 2);
    put(std::string("╔"_cp) + Repeat("═"_cp, inner) + std::string("╗"_cp));
    put(std::string("║"_cp) + AlignText(title, inner) + std::string("║"_cp));
    put(std::string("╚"_cp) + Repeat("═"_cp, inner) + std::string("╝"_cp));
    put("");
  }
  TableRow none{};
  put(BuildTableLine(columns, widths, none, kTopBorder, frameStyle));
  for (int j = 1; j <= rows; ++j) {
    TableRow& row = table.cells[j];
    put(BuildTableLine(columns, widths, row, kDataLine, frameStyle));
    // The last row gets no separator, as the bottom border follows it directly.
    if (row[0] == "1" && j < rows) put(BuildTableLine(columns, widths, none, kSeparatorLine, frameStyle));
  }
  put(BuildTableLine(columns, widths, none, kBottomBorder, frameStyle));
  // Elements beyond the count keep whatever they held before, so readers must stop at
  // ReportLineCount.
  lines[0] = std::to_string(count);
}

int ReportLineCount(const ReportLines& lines) { return std::clamp<int>(StrToInt(lines[0]), 0, kReportLineCount); }
