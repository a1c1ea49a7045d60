/*
 * Joins fields into rows and rewrites number texts while they are still CP866; CsvFile then
 * converts the finished rows in one pass, so fields must not be converted beforehand.
 */
#include "veltarok/report/csv_text.h"

#include "platform/dos/cp866.h"

namespace {
std::string Field(std::string_view text) {
  bool quoted = text.find_first_of(";\"\r\n") != std::string_view::npos ||
                (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

template <typename Fields>
std::string Row(const Fields& fields) {
  std::string row;
  // A flag, because row is still empty after an empty first field: the fields "" and "x" must give
  // ;x.
  bool first = true;
  for (std::string_view f : fields) {
    if (!first) row += ';';
    first = false;
    row += Field(f);
  }
  return row + "\r\n";
}
}  // namespace

std::string CsvRow(std::span<const std::string> fields) { return Row(fields); }
std::string CsvRow(std::initializer_list<std::string_view> fields) { return Row(fields); }

std::string CsvDecimal(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

std::string CsvFigure(std::string_view text) {
  // Only the characters are tested: "-" passes and comes out unchanged, while "+1.50" becomes
  // "1,50".
  if (text.empty() || text.find_first_not_of("+-0123456789.") != std::string_view::npos) return std::string(text);
  if (text.front() == '+') text.remove_prefix(1);
  return CsvDecimal(std::string(text));
}

// The byte-order mark tells a spreadsheet that the file is UTF-8.
std::string CsvFile(std::string_view cp866Rows) { return "\xEF\xBB\xBF" + Cp866ToUtf8(cp866Rows); }
