// Pages of text beside the full report, for the viewer and the printer:
// CP866 lines ended by CR LF, a form feed between pages, no line wider
// and no page longer than the report's own, so that a print set up for
// the report fits them too. Tables are framed as the report frames them.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The widest line of the full report (block 3.2's pay fund table) and
// about its longest page.
inline constexpr int kPageWidth = 89;
inline constexpr int kPageLength = 60;

struct TextPages {
  std::string text;
  int lines = 0;  // on the current page
};

// The lines kept together: on the next page when they do not fit on this
// one (unless this one is empty); a longer block goes on over pages.
void AddLines(TextPages& pages, std::span<const std::string> lines);
// CP866 text of CR LF lines (a framed heading of the report) kept together.
void AddText(TextPages& pages, std::string_view text);
// The text, one paragraph, wrapped at its blanks to the page width.
std::vector<std::string> WrappedLines(std::string_view text);
// The next lines start a page of their own.
void StartPage(TextPages& pages);

// A column of a table: its heading and a cell in each row, numbers
// aligned right, other texts left.
struct TextColumn {
  std::string heading;
  std::vector<std::string> cells;
  bool left = false;
};
// The width a column takes: its widest text.
int TextColumnWidth(const TextColumn& column);
// The table's width with these columns.
int TableWidth(std::span<const int> columnWidths);
// How many of the columns, from the first, fit the page beside columns
// already this wide; at least one.
std::size_t ColumnsThatFit(int widthTaken, std::span<const int> columnWidths);

// The table under its title: framed, the headings, a rule, the rows (a
// rule also after each row in ruleAfter, counted from 0). Rows that do not
// fit the page go on on the next one under the title and headings again.
void AddTable(TextPages& pages, std::string_view title, std::span<const TextColumn> columns,
              std::span<const std::size_t> ruleAfter = {});
// A table of key columns and more value columns than one page is wide:
// the key columns on every page, with as many value columns as fit.
void AddWideTable(TextPages& pages, std::string_view title, std::span<const TextColumn> keys,
                  std::span<const TextColumn> values);
