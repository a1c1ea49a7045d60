#include "veltarok/report/cost_csv.h"

#include <initializer_list>
#include <string_view>

#include "platform/dos/cp866.h"

namespace {

// A field (CP866) as it stands, or quoted with its quotes doubled where a reader
// would otherwise split it or lose its blanks.
std::string Field(std::string_view text) {
  bool quoted = text.find_first_of(";\"\r\n") != std::string_view::npos ||
                (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Row(std::initializer_list<std::string_view> fields) {
  std::string row;
  for (std::string_view f : fields) {
    if (!row.empty()) row += ';';
    row += Field(f);
  }
  return row + "\r\n";
}

// The report's text of an amount, with a decimal comma.
std::string Decimal(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

}  // namespace

std::string CostStructureCsv(const CostStructure* cost, std::span<const std::string> errors) {
  std::string csv =
      Row({kCostColumnHeadings[0], kCostColumnHeadings[1], kCostColumnHeadings[2], kCostColumnHeadings[3]});
  auto add = [&](const CostItem& item) {
    csv += Row({item.name, Decimal(CostAmountText(item.perYear)), Decimal(CostAmountText(item.perUnit)),
                Decimal(CostShareText(*cost, item.share))});
  };
  if (cost) {
    for (std::size_t i = 0; i < cost->count; ++i) add(cost->items[i]);
    add(CostTotal(*cost));
  }
  if (!errors.empty()) csv += Row({});
  for (const std::string& message : errors) csv += Row({"Ошибка"_cp, message});
  // The fields are CP866 until here; the byte-order mark tells a
  // spreadsheet that the file is UTF-8.
  return "\xEF\xBB\xBF" + Cp866ToUtf8(csv);
}
