// What every calculation block shares. A block is three steps: it
// computes from the inputs it is given into its results and logs what is
// wrong (Compute), formats its text from those results (Write), and
// stores them into the project record (Publish). The block list runs the
// steps and decides whether a block publishes.
#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/types.h"
#include "veltarok/data/error_log.h"
#include "veltarok/format/formatter.h"

// The error log as one block writes to it: every message with the
// block's number where its list entry numbers them, and counted apart
// from the log, which stops at 100 entries. A block computes only when
// its checks logged nothing, and publishes only when nothing was logged.
struct BlockLog {
  ErrorLog& log;
  std::string_view number;  // empty: the messages name no block
  int logged = 0;
};

// "ОШИБКА!!! " + the text; with a block number, "ОШИБКА!!! Блок N. " + text.
void AddBlockError(BlockLog& log, std::string_view text);

// A block's text as its file holds it after its first, empty line: CP866
// lines, each ended by CR LF.
struct BlockText {
  std::string bytes;
};

void WriteLine(BlockText& out, std::string_view line);
// A title centred in 76 columns (the text starts with "\c").
void WriteTitle(BlockText& out, std::string_view title);
// 76 "=" and an empty line.
void WriteSeparator(BlockText& out);
// A value line between two lines of 76 "=", then an empty line.
void WriteRuledLine(BlockText& out, std::string_view line);
// Lines 1..n of a formatted table, then an empty line.
void WriteTableLines(BlockText& out, const ReportLines& lines);
// FormatTable, then WriteTableLines.
void WriteTable(BlockText& out, ReportTable& table, int columns, int rows, int frameStyle, std::string_view title);
// Row 0 of a table: the widths of columns 1..n.
void SetColumnWidths(ReportTable& table, std::initializer_list<int> widths);
// A fixed row of a table's header, laid out as the report shows it: the
// separator mark ("1": a separator line follows) and the cells from
// column 1; an empty cell is left as it is.
struct HeaderRow {
  std::string_view mark;
  std::array<std::string_view, kTableCells> cells;
};
// The header as rows 1, 2, ... of the table.
void SetHeaderRows(ReportTable& table, std::span<const HeaderRow> rows);
// An amount right-aligned in a field of at least width characters, as
// value lines print them.
std::string RealField(Real value, int width, int decimals);

// Right-aligned table cells ("\r" + the text).
std::string RightText(std::string_view text);
std::string RightReal(Real value, int decimals);
// In full: sums of many counts do not fit their 16- or 32-bit fields.
std::string RightWhole(long long value);

// The rows of a table in use: its count held to 0..capacity, whatever a
// loaded record says.
int RowsInUse(int count, int capacity);

// An input of the project record as a check sees it: an integer is
// undefined at UNDEFINED, a Real at UNDEFINED_REAL.
struct InputValue {
  InputValue(int32 value);
  InputValue(Real value);
  bool defined;
};
// An input a block requires and the message it logs when it is undefined.
struct RequiredInput {
  InputValue value;
  std::string_view text;
};
// The message of every undefined input, in the order of the list.
void CheckInputsDefined(BlockLog& log, std::span<const RequiredInput> inputs);
bool AllDefined(std::initializer_list<InputValue> values);

// Results that no field can hold or no report can print (only a damaged
// data file leads there) are a fault of the block: logged, and never
// published. True when they fit.
bool CheckResultsFit(BlockLog& log, bool fit);
bool AllFinite(std::initializer_list<Real> values);

// The rates, and the months of a year, that every block computes with.
// One social-insurance rate for every pay fund, so that the printed items
// add up to the printed totals.
inline constexpr Real kSocialInsuranceRate = 0.358;
inline constexpr Real kRegionalCoefficient = 0.15;
inline constexpr Real kMonthsPerYear = 12;
