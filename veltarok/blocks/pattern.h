// What every calculation block shares: validation against the error log,
// the block file with its one empty line whatever happens, and publishing
// only when the block found nothing wrong and its file was written.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/files.h"
#include "veltarok/format/formatter.h"
#include "platform/dos/types.h"

struct BlockFile {
  TextFile file;
  std::string name;
};

// "ОШИБКА!!! " + the text; with a block number, "ОШИБКА!!! Блок N. " + text.
void AddBlockError(std::string_view blockNumber, std::string_view text);

void WriteLine(BlockFile& out, std::string_view line);
// A title centred in 76 columns (the text starts with "\c").
void WriteTitle(BlockFile& out, std::string_view title);
// 76 "=" and an empty line.
void WriteSeparator(BlockFile& out);
// A value line between two lines of 76 "=", then an empty line.
void WriteRuledLine(BlockFile& out, std::string_view line);
// Lines 1..n of a formatted table, then an empty line.
void WriteTableLines(BlockFile& out, const ReportLines& lines);
// FormatTable, then WriteTableLines.
void WriteTable(BlockFile& out, ReportTable& table, int columns, int rows, int frameStyle,
                std::string_view title);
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
void CheckInputsDefined(std::string_view blockNumber, std::span<const RequiredInput> inputs);
bool AllDefined(std::initializer_list<InputValue> values);

// Results that no field can hold or no report can print (only a damaged
// data file leads there) are a fault of the block: logged with its number,
// neither written nor published. True when they fit.
bool CheckResultsFit(std::string_view blockNumber, bool fit);
bool AllFinite(std::initializer_list<Real> values);

// The rates, and the months of a year, that every block computes with.
// One social-insurance rate for every pay fund, so that the printed items
// add up to the printed totals.
inline constexpr Real kSocialInsuranceRate = 0.358;
inline constexpr Real kRegionalCoefficient = 0.15;
inline constexpr Real kMonthsPerYear = 12;

// Opening and closing a block file; a failure is the caller's to present.
FileFault OpenBlockFile(BlockFile& out, std::string_view fileName);
FileFault CloseBlockFile(BlockFile& out);

// How many messages the blocks have logged so far, counted apart from
// the error log, which stops at 100 entries.
long BlockErrorsLogged();

// The block pattern. validate() adds messages through AddBlockError;
// calculate() writes the report lines and fills the results; publish()
// stores them into the project record, only when neither validation nor
// calculation added a message and the file was written. Returns the fault
// of the block file, if it failed.
template <typename Results>
FileFault RunBlock(std::string_view fileName, void (*validate)(), void (*calculate)(BlockFile&, Results&),
                   void (*publish)(const Results&)) {
  long before = BlockErrorsLogged();
  validate();
  bool calculates = BlockErrorsLogged() == before;
  BlockFile out;
  if (FileFault fault = OpenBlockFile(out, fileName); !fault.ok()) return fault;
  WriteLine(out, "");
  Results results{};
  if (calculates) calculate(out, results);
  if (FileFault fault = CloseBlockFile(out); !fault.ok()) return fault;
  // A calculation that found its results out of range logged that too.
  if (calculates && BlockErrorsLogged() == before) publish(results);
  return {};
}
