/*
 * Builds paged text by appending to the text of a TextPages and counting the lines of its current
 * page. All output goes through AddLines or StartPage, which keep text and count in step; the
 * other functions measure columns or prepare lines for them. AddTable composes each page's share
 * of a table before handing it to AddLines, so borders are closed before a page ends. AddWideTable
 * splits a table by columns first and calls AddTable for each group, which then splits by rows.
 */
#include "veltarok/report/text_pages.h"

#include <algorithm>

#include "platform/dos/convert.h"
#include "platform/dos/wrap.h"
#include "veltarok/format/formatter.h"

namespace {
constexpr std::string_view kLineEnd = "\r\n";

// A border or rule of the table in the report's single frame.
std::string Rule(std::span<const int> widths, int kind) {
  // The four characters used are, in order, the left end, the fill, the crossing between columns
  // and the right end.
  const std::string_view frame = FrameStyle(1, kind);
  std::string line(1, frame[0]);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    line.append(static_cast<std::size_t>(widths[i]), frame[1]);
    line += i + 1 < widths.size() ? frame[2] : frame[3];
  }
  return line;
}

std::string Row(std::span<const int> widths, std::span<const std::string> cells, const std::vector<bool>& left) {
  const char edge = FrameStyle(1, kDataLine)[0];
  std::string line(1, edge);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const std::string& cell = cells[i];
    // A cell longer than its width gets no padding and is not cut, so it would push the edges
    // after it to the right. Widths from TextColumnWidth prevent this, since they cover the
    // heading and the cells.
    const int pad = std::max(0, widths[i] - static_cast<int>(cell.size()));
    line += left[i] ? cell + Spaces(pad) : Spaces(pad) + cell;
    line += edge;
  }
  return line;
}
}  // namespace

void AddLines(TextPages& pages, std::span<const std::string> lines) {
  // With 50 lines on the page a block of 10 still fits (60), while one of 11 goes to the next
  // page. The test below then breaks a block that is longer than a page.
  if (pages.lines > 0 && pages.lines + static_cast<int>(lines.size()) > kPageLength) StartPage(pages);
  for (const std::string& line : lines) {
    if (pages.lines >= kPageLength) StartPage(pages);
    pages.text += line;
    pages.text += kLineEnd;
    ++pages.lines;
  }
}

void AddText(TextPages& pages, std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    // Without a further CR LF the rest of the text is the last line. A CR LF at the very end adds
    // no empty line: "a", CR LF, "b" and "b" with its own CR LF both end in the line "b".
    const std::size_t end = std::min(text.find(kLineEnd, at), text.size());
    lines.emplace_back(text.substr(at, end - at));
    at = end + kLineEnd.size();
  }
  AddLines(pages, lines);
}

std::vector<std::string> WrappedLines(std::string_view text) {
  std::vector<std::string> lines = WrapAtBlanks(text, kPageWidth);
  // An empty paragraph is an empty line.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void StartPage(TextPages& pages) {
  // An empty page gets no form feed, so the text never begins with a blank page.
  if (pages.lines == 0) return;
  // As the joined report breaks its pages: a form feed on a line of its own.
  pages.text += "\f";
  pages.text += kLineEnd;
  // The form feed's own line counts toward the new page.
  pages.lines = 1;
}

int TextColumnWidth(const TextColumn& column) {
  std::size_t width = column.heading.size();
  for (const std::string& cell : column.cells) width = std::max(width, cell.size());
  return static_cast<int>(width);
}

int TableWidth(std::span<const int> columnWidths) {
  // The 1 is the left edge; each column adds its width and the edge to its right. Widths 5 and 8
  // give 1 + 6 + 9 = 16.
  int width = 1;
  for (int w : columnWidths) width += w + 1;
  return width;
}

std::size_t ColumnsThatFit(int widthTaken, std::span<const int> columnWidths) {
  std::size_t n = 0;
  int width = widthTaken;
  // The first column is taken even when it is too wide, because AddWideTable advances by this
  // count and would loop forever on 0. With 21 taken and columns of 20, the width grows to 42, 63
  // and 84; a fourth would make 105, over 89, so the answer is 3.
  while (n < columnWidths.size() && (n == 0 || width + columnWidths[n] + 1 <= kPageWidth))
    width += columnWidths[n++] + 1;
  return n;
}

void AddTable(TextPages& pages, std::string_view title, std::span<const TextColumn> columns,
              std::span<const std::size_t> ruleAfter) {
  std::vector<int> widths;
  std::vector<bool> left;
  std::vector<std::string> headings;
  for (const TextColumn& c : columns) {
    widths.push_back(TextColumnWidth(c));
    left.push_back(c.left);
    headings.push_back(c.heading);
  }
  // The first column sets the number of rows. The others must have at least as many cells, as they
  // are indexed without a check.
  const std::size_t rows = columns.empty() ? 0 : columns[0].cells.size();
  const std::vector<bool> leftHeadings(columns.size(), true);
  const auto head = [&] {
    return std::vector<std::string>{std::string(title), Rule(widths, kTopBorder), Row(widths, headings, leftHeadings),
                                    Rule(widths, kSeparatorLine)};
  };
  // A table that a page holds whole is not split; a longer one starts
  // where its head and a few rows still fit.
  constexpr int kRowsWithHead = 3;
  std::vector<std::string> lines = head();
  // The 2 is for the bottom border and the blank line after it. Ten rows without rules need 4 + 10
  // + 2 = 16 lines, so they start on this page only if it has at most 44 lines. A table of 60 rows
  // needs just 4 + 3 + 1 = 8 free lines to begin.
  const int whole = static_cast<int>(lines.size() + rows + ruleAfter.size()) + 2;
  const int least = whole < kPageLength ? whole : static_cast<int>(lines.size()) + kRowsWithHead + 1;
  if (pages.lines + least > kPageLength) StartPage(pages);
  for (std::size_t r = 0; r < rows; ++r) {
    std::vector<std::string> cells;
    for (const TextColumn& c : columns) cells.push_back(c.cells[r]);
    lines.push_back(Row(widths, cells, left));
    // No rule follows the last row, where the bottom border comes anyway.
    const bool rule = std::find(ruleAfter.begin(), ruleAfter.end(), r) != ruleAfter.end() && r + 1 < rows;
    if (rule) lines.push_back(Rule(widths, kSeparatorLine));
    // The page is full: its part of the table closed, the rest under the head again.
    if (r + 1 < rows && pages.lines + static_cast<int>(lines.size()) + 1 >= kPageLength) {
      if (rule) lines.pop_back();
      lines.push_back(Rule(widths, kBottomBorder));
      AddLines(pages, lines);
      StartPage(pages);
      lines = head();
    }
  }
  lines.push_back(Rule(widths, kBottomBorder));
  lines.emplace_back();
  AddLines(pages, lines);
}

void AddWideTable(TextPages& pages, std::string_view title, std::span<const TextColumn> keys,
                  std::span<const TextColumn> values) {
  std::vector<int> keyWidths, valueWidths;
  for (const TextColumn& c : keys) keyWidths.push_back(TextColumnWidth(c));
  for (const TextColumn& c : values) valueWidths.push_back(TextColumnWidth(c));
  // Each pass repeats the title and the key columns beside the next group of values. Without value
  // columns nothing is printed, not even the keys.
  for (std::size_t first = 0; first < values.size();) {
    const std::size_t n = ColumnsThatFit(TableWidth(keyWidths), std::span<const int>(valueWidths).subspan(first));
    std::vector<TextColumn> columns(keys.begin(), keys.end());
    columns.insert(columns.end(), values.begin() + static_cast<std::ptrdiff_t>(first),
                   values.begin() + static_cast<std::ptrdiff_t>(first + n));
    AddTable(pages, title, columns);
    first += n;
  }
}
