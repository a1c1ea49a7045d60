/*
 * Builds the rows in CP866, items and total through one lambda, and converts the whole text to
 * UTF-8 once at the end.
 */
#include "veltarok/report/cost_csv.h"

#include "platform/dos/cp866.h"
#include "veltarok/report/csv_text.h"

std::string CostStructureCsv(const CostStructure* cost, std::span<const std::string> errors) {
  std::string csv =
      CsvRow({kCostColumnHeadings[0], kCostColumnHeadings[1], kCostColumnHeadings[2], kCostColumnHeadings[3]});
  auto add = [&](const CostItem& item) {
    csv += CsvRow({item.name, CsvDecimal(CostAmountText(item.perYear)), CsvDecimal(CostAmountText(item.perUnit)),
                   CsvDecimal(CostShareText(*cost, item.share))});
  };
  // Without a structure the heading stands alone, and add, which dereferences cost for the shares,
  // is not called.
  if (cost) {
    for (std::size_t i = 0; i < cost->count; ++i) add(cost->items[i]);
    add(CostTotal(*cost));
  }
  if (!errors.empty()) csv += CsvRow({});
  for (const std::string& message : errors) csv += CsvRow({"Ошибка"_cp, message});
  return CsvFile(csv);
}
