// What every calculation block shares: validation against the error log,
// the block file with its one empty line whatever happens, and publishing
// only when the block found nothing wrong and its file was written.
#pragma once
#include <string>
#include <string_view>

#include "platform/files.h"
#include "report/formatter.h"
#include "ui/types.h"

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
// Lines 1..n of a formatted table, then an empty line.
void WriteTableLines(BlockFile& out, const ReportLines& lines);
// FormatTable, then WriteTableLines.
void WriteTable(BlockFile& out, ReportTable& table, int columns, int rows, int frameStyle,
                std::string_view title);
// A number right-aligned in a field of at least width characters, as
// value lines print them.
std::string RealField(Real value, int width, int decimals);
std::string LongField(long long value, int width);

// Opening and closing a block file; a failure shows the file alert.
bool OpenBlockFile(BlockFile& out, std::string_view fileName);
bool CloseBlockFile(BlockFile& out);

// The block pattern. validate() adds messages through AddBlockError;
// calculate() writes the report lines and fills the results; publish()
// stores them into the project record, only when validation added no
// message and the file was written. Returns false when the file failed.
template <typename Results>
bool RunBlock(std::string_view fileName, void (*validate)(), void (*calculate)(BlockFile&, Results&),
              void (*publish)(const Results&));

bool ValidationAddedNothing(Real errorCountBefore);
Real CurrentErrorCount();

template <typename Results>
bool RunBlock(std::string_view fileName, void (*validate)(), void (*calculate)(BlockFile&, Results&),
              void (*publish)(const Results&)) {
  Real before = CurrentErrorCount();
  validate();
  bool calculates = ValidationAddedNothing(before);
  BlockFile out;
  if (!OpenBlockFile(out, fileName)) return false;
  WriteLine(out, "");
  Results results{};
  if (calculates) calculate(out, results);
  if (!CloseBlockFile(out)) return false;
  if (calculates) publish(results);
  return true;
}
