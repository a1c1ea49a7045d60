/*
 * Compares the cost results and inputs of several data files, the first being the base for
 * differences. RunCompareCommand loads the files, calculates them, has CompareVariants build one
 * Comparison, and writes what ComparisonIn makes of it. The Comparison holds the merged list of
 * cost items and the inputs that differ; the text, json, csv and html writers only read it. They
 * share a row numbering in which rows below c.items.size() are items and the row equal to it is
 * the total.
 */
#include "veltarok/report/compare.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/files.h"
#include "platform/system/stop_signals.h"
#include "veltarok/blocks/block7.h"
#include "veltarok/data/datafile.h"
#include "veltarok/report/csv_text.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/json_text.h"
#include "veltarok/report/results_json.h"
#include "veltarok/report/text_pages.h"
#include "veltarok/report/web_page.h"

namespace {

// Stands for a variant without a cost structure, as opposed to "-", which marks a missing item or
// a percentage that has no base.
constexpr std::string_view kNotCalculated = "нет расчета"_cp;

enum class Figure { PerYear, PerUnit, Share };

// A table of the comparison: one figure of every item, or its difference
// to the first variant in roubles or percent.
struct Measure {
  // Serves as the table's title in text and html and as the column's heading in csv.
  std::string_view title;
  Figure figure;
  bool difference;
  // Read by Cell only when difference is set.
  bool percent;
};
// The order matters: CostPriceColumns takes entries 1, 5 and 6 by position, and ComparisonText
// pairs table t with entry t - 1. Heading 0 is left out because it names the item column.
constexpr std::array<Measure, 7> kMeasures = {{
    {kCostColumnHeadings[1], Figure::PerYear, false, false},
    {kCostColumnHeadings[2], Figure::PerUnit, false, false},
    {kCostColumnHeadings[3], Figure::Share, false, false},
    {"Отличие от варианта 1 на весь объем (руб)"_cp, Figure::PerYear, true, false},
    {"Отличие от варианта 1 на весь объем (%)"_cp, Figure::PerYear, true, true},
    {"Отличие от варианта 1 на единицу (руб)"_cp, Figure::PerUnit, true, false},
    {"Отличие от варианта 1 на единицу (%)"_cp, Figure::PerUnit, true, true},
}};

// Variants are counted from 0 in the code and from 1 for the reader: index 0 gives "Вариант 1".
std::string VariantName(std::size_t v) { return std::string("Вариант "_cp) + std::to_string(v + 1); }

// "Вариант 2: B.DAT --set electricityPrice=2.7", marked when it did not calculate.
std::string Description(const ComparedVariant& variant, std::size_t v) {
  // The file name comes from the loaded project, not from the command line as typed.
  std::string text = VariantName(v) + ": " + variant.dataFile;
  for (const VariantSetting& s : variant.settings) text += " " + SettingText(s);
  // The mark follows the missing cost structure, not the list of messages, so a variant with both
  // messages and a cost is not marked.
  if (!variant.outcome.cost) text += " - расчет с ошибками"_cp;
  return text;
}

// The settings joined by single spaces for the csv column; empty for a variant without any, as the
// first one is.
std::string Settings(const ComparedVariant& variant) {
  std::string text;
  for (const VariantSetting& s : variant.settings) text += (text.empty() ? "" : " ") + SettingText(s);
  return text;
}

// The item of a row of the tables (the items, then the total) in the
// variant's structure; none where the variant's table has no such item.
std::optional<CostItem> RowItem(const Comparison& c, const CostStructure& cost, std::size_t row) {
  // The row after the last item is the total, which is worked out from the variant's structure
  // rather than looked up.
  if (row == c.items.size()) return CostTotal(cost);
  // Looked up by name, as the same item can stand at different positions in the variants' own
  // tables.
  for (std::size_t i = 0; i < cost.count; ++i)
    if (cost.items[i].name == c.items[row]) return cost.items[i];
  return std::nullopt;
}

Real FigureOf(const CostItem& item, Figure figure) {
  switch (figure) {
    case Figure::PerYear: return item.perYear;
    case Figure::PerUnit: return item.perUnit;
    case Figure::Share: return item.share;
  }
  return 0;
}

// Amount and percentage are kept apart because a difference can exist where a percentage cannot.
struct Difference {
  Real amount = 0;
  std::optional<Real> percent;  // none where the first variant's figure is 0
};

// The variant's figure less the first's, an item a table lacks counting
// as 0 (block 7 leaves out only an item of nothing); none unless both
// calculated.
std::optional<Difference> DifferenceOf(const Comparison& c, std::size_t v, std::size_t row, Figure figure) {
  // Variant 0 is always the base. One side without a calculation gives no difference at all, which
  // is not the same as a difference of 0.
  const std::optional<CostStructure>&first = c.variants[0].outcome.cost, &other = c.variants[v].outcome.cost;
  if (!first || !other) return std::nullopt;
  const auto figureIn = [&](const CostStructure& cost) {
    const std::optional<CostItem> item = RowItem(c, cost, row);
    // An absent item gives 0 here, while Cell shows it as "-" in the plain figures.
    return item ? FigureOf(*item, figure) : 0.0;
  };
  const Real base = figureIn(*first);
  Difference d{figureIn(*other) - base, std::nullopt};
  // From 200 to 250 the amount is 50 and the percentage 50 / 200 * 100 = 25. From 0 to 50 the
  // amount is 50 and there is no percentage, which avoids a division by zero.
  if (base != 0) d.percent = d.amount / base * 100;
  return d;
}

// A difference's text: "+" before what grew.
std::string SignedText(Real value) {
  const std::string text = CostAmountText(value);
  // The text is checked as well as the number: growth so small that it is written with zeros alone
  // gets no "+". A fall keeps the sign CostAmountText gives it.
  return value > 0 && text.find_first_not_of("0.") != std::string::npos ? "+" + text : text;
}

// The one source of cell texts for the text, html and csv outputs, so the three agree on how gaps
// are shown.
std::string Cell(const Comparison& c, const Measure& m, std::size_t v, std::size_t row) {
  const std::optional<CostStructure>& cost = c.variants[v].outcome.cost;
  if (!m.difference) {
    if (!cost) return std::string(kNotCalculated);
    const std::optional<CostItem> item = RowItem(c, *cost, row);
    if (!item) return "-";
    // Shares have their own formatter, which also needs the variant's whole structure.
    return m.figure == Figure::Share ? CostShareText(*cost, item->share) : CostAmountText(FigureOf(*item, m.figure));
  }
  // The first variant is not compared with itself; its cell stays empty in the difference tables.
  if (v == 0) return {};
  const std::optional<Difference> d = DifferenceOf(c, v, row, m.figure);
  if (!d) return std::string(kNotCalculated);
  if (!m.percent) return SignedText(d->amount);
  // The variants calculated, but the first one's figure is 0.
  return d->percent ? SignedText(*d->percent) : "-";
}

std::string RowName(const Comparison& c, std::size_t row) {
  return row < c.items.size() ? std::string(c.items[row]) : std::string("ИТОГО"_cp);
}

// The item column, then the variants' columns of the measure.
std::vector<TextColumn> MeasureColumns(const Comparison& c, const Measure& m) {
  // Column 0 holds the row names, so variant v is at column v + 1, which ComparisonText relies on.
  // Each column gets c.items.size() + 1 cells, the last for the total.
  std::vector<TextColumn> columns(1);
  columns[0] = {std::string(kCostColumnHeadings[0]), {}, true};
  for (std::size_t row = 0; row <= c.items.size(); ++row) columns[0].cells.push_back(RowName(c, row));
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    TextColumn column{VariantName(v), {}, false};
    for (std::size_t row = 0; row <= c.items.size(); ++row) column.cells.push_back(Cell(c, m, v, row));
    columns.push_back(std::move(column));
  }
  return columns;
}

// The cost price per tonne of each variant and its difference to the first.
std::vector<TextColumn> CostPriceColumns(const Comparison& c) {
  // The row number that makes RowItem return the total, so the cells below are those of the whole
  // product.
  const std::size_t total = c.items.size();
  std::vector<TextColumn> columns(1);
  columns[0].heading = "Показатель"_cp;
  columns[0].left = true;
  // The four names must keep the order in which the loop below pushes each variant's cells.
  for (std::string_view name : {"Годовой объем продукции (т)"_cp, "Себестоимость 1 тонны (руб)"_cp,
                                "Отличие от варианта 1 (руб)"_cp, "Отличие от варианта 1 (%)"_cp})
    columns[0].cells.emplace_back(name);
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    const VariantOutcome& outcome = c.variants[v].outcome;
    TextColumn column{VariantName(v), {}, false};
    // The annual output is shown only with a cost structure, like the other figures of the column.
    column.cells.push_back(outcome.cost ? CostAmountText(outcome.annualOutput) : std::string(kNotCalculated));
    // Entry 1 of kMeasures is the cost per unit; entries 5 and 6 are its difference in roubles and
    // in percent.
    column.cells.push_back(Cell(c, kMeasures[1], v, total));
    column.cells.push_back(Cell(c, kMeasures[5], v, total));
    column.cells.push_back(Cell(c, kMeasures[6], v, total));
    columns.push_back(std::move(column));
  }
  return columns;
}

std::string InputName(const DifferingInput& input) { return StoredValueName(*input.value, input.row); }

// Variant columns alone, without a name column: the callers put one or both kinds of
// InputNameColumn before them. Cells follow c.inputs, so the rows line up.
std::vector<TextColumn> InputColumns(const Comparison& c) {
  std::vector<TextColumn> columns;
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    TextColumn column{VariantName(v), {}, false};
    for (const DifferingInput& input : c.inputs)
      column.cells.push_back(StoredValueText(*input.value, c.variants[v].inputs, input.row));
    columns.push_back(std::move(column));
  }
  return columns;
}

// With labels set the column holds the readable labels, otherwise the short names; the cells
// follow c.inputs either way.
TextColumn InputNameColumn(const Comparison& c, bool labels) {
  TextColumn column{labels ? std::string("Наименование"_cp) : std::string("Значение"_cp), {}, true};
  for (const DifferingInput& input : c.inputs)
    column.cells.push_back(labels ? StoredValueLabel(*input.value, input.row) : InputName(input));
  return column;
}

constexpr std::string_view kSameInputs = "Варианты не отличаются исходными данными."_cp;
constexpr std::string_view kInputsTitle = "Исходные данные, в которых варианты отличаются"_cp;

// ---- text ----

std::string ComparisonText(const Comparison& c) {
  // Builds the pages in CP866; ComparisonIn converts the finished text when UTF-8 is asked for.
  TextPages pages;
  AddText(pages, FramedReportText("\\cСРАВНЕНИЕ ВАРИАНТОВ"_cp, {}));
  for (std::size_t v = 0; v < c.variants.size(); ++v) AddLines(pages, WrappedLines(Description(c.variants[v], v)));
  AddLines(pages, std::vector<std::string>(1));

  // The variants in groups as wide as a page, each column as wide as the
  // widest of its figures in any table.
  std::vector<std::vector<TextColumn>> tables = {CostPriceColumns(c)};
  // After this tables[0] is the cost price and tables[t] belongs to kMeasures[t - 1].
  for (const Measure& m : kMeasures) tables.push_back(MeasureColumns(c, m));
  // Widths are taken over all tables, so that one grouping of the variants suits each of them and
  // a group holds the same variants throughout.
  std::vector<int> widths(c.variants.size(), 0);
  int keyWidth = 0;
  for (const auto& table : tables) {
    keyWidth = std::max(keyWidth, TextColumnWidth(table[0]));
    for (std::size_t v = 0; v < c.variants.size(); ++v) widths[v] = std::max(widths[v], TextColumnWidth(table[v + 1]));
  }
  const int keys[] = {keyWidth};
  const std::vector<std::size_t> totalRule = {c.items.size() - 1};
  for (std::size_t first = 0; first < c.variants.size();) {
    // Advancing by n ends the loop only if at least one column is taken each time, even one too
    // wide for the page.
    const std::size_t n = ColumnsThatFit(TableWidth(keys), std::span<const int>(widths).subspan(first));
    // The first group follows the list of variants on the page already begun.
    if (first > 0) StartPage(pages);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      // The name column is repeated for each group, so that its pages can be read on their own.
      std::vector<TextColumn> columns = {tables[t][0]};
      for (std::size_t v = first; v < first + n; ++v) columns.push_back(tables[t][v + 1]);
      const std::string_view title = t == 0 ? "Себестоимость продукции"_cp : kMeasures[t - 1].title;
      // The cost price table has no total row and therefore gets no rule before one.
      AddTable(pages, title, columns, t == 0 ? std::span<const std::size_t>() : totalRule);
    }
    first += n;
  }

  StartPage(pages);
  if (c.inputs.empty()) {
    AddLines(pages, WrappedLines(kSameInputs));
  } else {
    // The wide table carries the short names to leave room for the variants; the second table then
    // explains each name by its label.
    const TextColumn names[] = {InputNameColumn(c, false)};
    AddWideTable(pages, kInputsTitle, names, InputColumns(c));
    const TextColumn legend[] = {InputNameColumn(c, false), InputNameColumn(c, true)};
    AddTable(pages, "Обозначения"_cp, legend);
  }
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    const ComparedVariant& variant = c.variants[v];
    // Decided by the messages alone, so a variant that has a cost and also messages is listed too.
    if (variant.outcome.errors.empty()) continue;
    AddLines(pages, std::vector<std::string>(1));
    AddLines(pages, WrappedLines(std::string("Ошибки расчета: "_cp) + VariantName(v) + " (" + variant.dataFile + ")"));
    for (std::size_t i = 0; i < variant.outcome.errors.size(); ++i)
      AddLines(pages, WrappedLines(std::to_string(i + 1) + ": " + variant.outcome.errors[i]));
  }
  return pages.text;
}

// ---- json ----

std::string InputJson(const DifferingInput& input, const ProjectData& project) {
  const StoredValue& value = *input.value;
  // A value that the record does not hold becomes null, so that it cannot be mistaken for a number
  // or an empty text.
  if (StateOf(value, project, input.row) != StoredState::Held) return "null";
  if (value.type == StoredType::Text) return JsonText(StoredValueText(value, project, input.row));
  // The number is taken from the record, not from the text shown in the tables.
  return JsonNumber(StoredNumber(value, project, input.row));
}

// The name and text are converted to CP866 first, the encoding of the other strings handed to
// JsonText here.
std::string SettingJson(const VariantSetting& s, int depth) {
  return JsonObject({{"change", s.change == VariantChange::Set ? "\"set\"" : "\"scale\""},
                     {"name", JsonText(Utf8ToCp866(s.name))},
                     {"value", JsonText(Utf8ToCp866(s.text))}},
                    depth);
}

// Both variant v and the first must have calculated, since the difference is used without a test;
// VariantJson checks this before calling.
std::string DifferenceJson(const Comparison& c, std::size_t v, std::size_t row, int depth) {
  JsonMembers members;
  // The total has no item name; it is written under costPrice instead.
  if (row < c.items.size()) members.emplace_back("item", JsonText(c.items[row]));
  for (Figure figure : {Figure::PerYear, Figure::PerUnit}) {
    const std::optional<Difference> d = DifferenceOf(c, v, row, figure);
    const bool perYear = figure == Figure::PerYear;
    members.emplace_back(perYear ? "perYear" : "perUnit", JsonNumber(d->amount));
    members.emplace_back(perYear ? "perYearPercent" : "perUnitPercent", d->percent ? JsonNumber(*d->percent) : "null");
  }
  return JsonObject(members, depth);
}

// The depths follow the nesting: this object is at 2 inside the variants array at 1, its own
// members are at 3, and what they hold goes deeper.
std::string VariantJson(const Comparison& c, std::size_t v) {
  const ComparedVariant& variant = c.variants[v];
  const std::optional<CostStructure>& cost = variant.outcome.cost;
  JsonElements settings, errors;
  for (const VariantSetting& s : variant.settings) settings.push_back(SettingJson(s, 4));
  for (const std::string& e : variant.outcome.errors) errors.push_back(JsonText(e));
  std::string difference = "null";
  // Stays null for the first variant and where either side did not calculate, which is what
  // DifferenceJson requires.
  if (v > 0 && cost && c.variants[0].outcome.cost) {
    JsonElements items;
    for (std::size_t row = 0; row < c.items.size(); ++row) items.push_back(DifferenceJson(c, v, row, 5));
    difference =
        JsonObject({{"costStructure", JsonArray(items, 4)}, {"costPrice", DifferenceJson(c, v, c.items.size(), 4)}}, 3);
  }
  return JsonObject({{"variant", std::to_string(v + 1)},
                     {"dataFile", JsonText(variant.dataFile)},
                     {"settings", JsonArray(settings, 3)},
                     {"complete", JsonBoolean(variant.outcome.errors.empty())},
                     {"errors", JsonArray(errors, 3)},
                     {"annualOutput", cost ? JsonNumber(variant.outcome.annualOutput) : "null"},
                     {"costStructure", cost ? CostStructureJson(*cost, 3) : "null"},
                     {"costPrice", cost ? CostPriceJson(*cost, 3) : "null"},
                     {"difference", difference}},
                    2);
}

std::string ComparisonJson(const Comparison& c, std::string_view program) {
  JsonElements variants, inputs;
  // One variant with messages makes the whole comparison incomplete; each variant also has its own
  // flag.
  bool complete = true;
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    variants.push_back(VariantJson(c, v));
    complete = complete && c.variants[v].outcome.errors.empty();
  }
  for (const DifferingInput& input : c.inputs) {
    JsonElements values;
    // Values stand in the order of the variants, so value v belongs to element v of the variants
    // array.
    for (const ComparedVariant& variant : c.variants) values.push_back(InputJson(input, variant.inputs));
    inputs.push_back(JsonObject({{"name", JsonText(InputName(input))},
                                 {"label", JsonText(StoredValueLabel(*input.value, input.row))},
                                 {"values", JsonArray(values, 3)}},
                                2));
  }
  return JsonObject({{"program", JsonText(program)},
                     {"complete", JsonBoolean(complete)},
                     {"variants", JsonArray(variants, 1)},
                     {"inputs", JsonArray(inputs, 1)}},
                    0) +
         "\n";
}

// ---- csv ----

std::string ComparisonCsv(const Comparison& c) {
  // The rows repeat the variant's number, file and settings, so that each can be sorted or
  // filtered by itself. Four leading columns and seven measures make eleven.
  std::vector<std::string> heading = {std::string("Вариант"_cp), std::string("Файл данных"_cp),
                                      std::string("Изменения"_cp), std::string(kCostColumnHeadings[0])};
  for (const Measure& m : kMeasures) heading.emplace_back(m.title);
  std::string csv = CsvRow(heading);
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    const ComparedVariant& variant = c.variants[v];
    const std::vector<std::string> first = {std::to_string(v + 1), variant.dataFile, Settings(variant)};
    if (!variant.outcome.cost) {
      // A variant without a cost gets a single row of four fields, with the remark in the item
      // column, in place of one row per item.
      std::vector<std::string> row = first;
      row.push_back(std::string(kNotCalculated));
      csv += CsvRow(row);
      continue;
    }
    // The last pass, r equal to c.items.size(), writes the total.
    for (std::size_t r = 0; r <= c.items.size(); ++r) {
      std::vector<std::string> row = first;
      row.push_back(RowName(c, r));
      for (const Measure& m : kMeasures) row.push_back(CsvFigure(Cell(c, m, v, r)));
      csv += CsvRow(row);
    }
  }
  if (!c.inputs.empty()) {
    std::vector<std::string> row = {std::string("Значение"_cp), std::string("Наименование"_cp)};
    for (std::size_t v = 0; v < c.variants.size(); ++v) row.push_back(VariantName(v));
    // An empty row separates this second table, which has columns of its own, from the first.
    csv += CsvRow({}) + CsvRow(row);
    for (const DifferingInput& input : c.inputs) {
      row = {InputName(input), StoredValueLabel(*input.value, input.row)};
      for (const ComparedVariant& variant : c.variants) {
        const std::string text = StoredValueText(*input.value, variant.inputs, input.row);
        // Text inputs are passed on as they are; only the numeric ones go through CsvFigure.
        row.push_back(input.value->type == StoredType::Text ? text : CsvFigure(text));
      }
      csv += CsvRow(row);
    }
  }
  bool errors = false;
  for (std::size_t v = 0; v < c.variants.size(); ++v)
    for (const std::string& message : c.variants[v].outcome.errors) {
      // The empty row is written once, before the first message of any variant, and not at all
      // when there are none.
      if (!errors) csv += CsvRow({});
      errors = true;
      csv += CsvRow({"Ошибка"_cp, std::to_string(v + 1), message});
    }
  return CsvFile(csv);
}

// ---- html ----

constexpr std::string_view kStyle = R"(ol.variants li.failed { color: #b00000; }
svg .v1 { fill: #3d6fa8; } svg .v2 { fill: #e08a2c; } svg .v3 { fill: #4a9a4a; } svg .v4 { fill: #b33c3c; }
svg .v5 { fill: #7f5fa8; } svg .v6 { fill: #8c6d3f; } svg .v7 { fill: #d16fb4; } svg .v8 { fill: #6b6b6b; }
)";

// The chart is 300 + 360 + 90 = 750 wide: names, bars, and room for the amount after the longest
// bar.
constexpr int kLabelWidth = 300;
constexpr int kBarWidth = 360;
constexpr int kValueWidth = 90;
constexpr int kBarHeight = 12;
constexpr int kGroupGap = 12;
constexpr int kLegendHeight = 24;

// For every item a group of bars, one per variant that calculated: its
// cost per tonne, the longest for the largest. A variant without the item
// has a bar of no length; a cost below zero (only a damaged data file
// gives one) has none either.
std::string GroupedBars(const Comparison& c) {
  // Keeps the variants' own numbers. If the second of three failed, shown is 0 and 2, and the bars
  // are named and coloured as v1 and v3, matching the list on the page.
  std::vector<std::size_t> shown;
  for (std::size_t v = 0; v < c.variants.size(); ++v)
    if (c.variants[v].outcome.cost) shown.push_back(v);
  if (shown.empty() || c.items.empty()) return {};
  // Taken over the items without the total, which would outgrow them and shorten the bars.
  Real largest = 0;
  for (std::size_t v : shown)
    for (std::size_t row = 0; row < c.items.size(); ++row)
      if (std::optional<CostItem> item = RowItem(c, *c.variants[v].outcome.cost, row))
        largest = std::max(largest, item->perUnit);
  std::string shapes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Real x = static_cast<Real>(i) * 110;
    const std::string variant = "v" + std::to_string(shown[i] + 1);
    shapes += SvgRect("key " + variant, x, 4, 12, 12, VariantName(shown[i])) +
              SvgText("label", x + 16, 14, VariantName(shown[i])) + "\n";
  }
  // With three variants a group is 3 * 12 + 12 = 48 high, so the group of row 2 starts at 24 + 2 *
  // 48 = 120.
  const int groupHeight = static_cast<int>(shown.size()) * kBarHeight + kGroupGap;
  for (std::size_t row = 0; row < c.items.size(); ++row) {
    const int top = kLegendHeight + static_cast<int>(row) * groupHeight;
    shapes += "<g class=\"item\">" +
              SvgText("label", 0, top + kBarHeight * static_cast<int>(shown.size()) / 2.0 + 4, c.items[row]);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const std::size_t v = shown[i];
      const std::optional<CostItem> item = RowItem(c, *c.variants[v].outcome.cost, row);
      const Real perUnit = item ? item->perUnit : 0;
      // With a largest cost of 200, a cost of 50 gives 50 / 200 * 360 = 90. The test of largest
      // prevents a division by zero, and the minimum keeps rounding from pushing a bar past its
      // width.
      const Real length = largest > 0 && perUnit > 0 ? std::min<Real>(perUnit / largest * kBarWidth, kBarWidth) : 0;
      const Real y = top + static_cast<Real>(i) * kBarHeight;
      // Tells a missing item from one that costs 0, as both have a bar of no length.
      const std::string amount = item ? CostAmountText(perUnit) : std::string("-");
      // Bars are drawn 2 lower than their step of 12, which leaves a gap between neighbours.
      shapes += SvgRect("bar v" + std::to_string(v + 1), kLabelWidth, y, length, kBarHeight - 2,
                        VariantName(v) + ": " + amount + std::string(" руб/т"_cp)) +
                SvgText("value", kLabelWidth + length + 6, y + kBarHeight - 3, amount);
    }
    shapes += "</g>\n";
  }
  const int height = kLegendHeight + static_cast<int>(c.items.size()) * groupHeight;
  return SvgChart("compare-chart", "Затраты на единицу продукции по вариантам (руб)"_cp,
                  kLabelWidth + kBarWidth + kValueWidth, height, shapes);
}

std::string ComparisonPage(const Comparison& c) {
  const std::string_view heading = "СРАВНЕНИЕ ВАРИАНТОВ"_cp;
  std::string page = WebPageStart(heading, kStyle) + "<h1>" + HtmlText(heading) + "</h1>\n<ol class=\"variants\">\n";
  bool failed = false;
  for (std::size_t v = 0; v < c.variants.size(); ++v) {
    failed = failed || !c.variants[v].outcome.cost;
    page += std::string(c.variants[v].outcome.cost ? "<li>" : "<li class=\"failed\">") +
            HtmlText(Description(c.variants[v], v)) + "</li>\n";
  }
  page += "</ol>\n";
  if (failed) {
    page += "<section id=\"errors\" class=\"warning\" role=\"alert\">\n<h2>" +
            HtmlText("Варианты рассчитаны с ошибками"_cp) + "</h2>\n<p>" + HtmlText("Их показатели не приводятся."_cp) +
            "</p>\n";
    for (std::size_t v = 0; v < c.variants.size(); ++v)
      if (!c.variants[v].outcome.errors.empty())
        page += "<p>" + HtmlText(VariantName(v) + " (" + c.variants[v].dataFile + "):") + "</p>\n" +
                HtmlList("ol", c.variants[v].outcome.errors);
    page += "</section>\n";
  }
  page += "<section id=\"cost-price\">\n<h2>" + HtmlText("Себестоимость продукции"_cp) + "</h2>\n" +
          HtmlTable(CostPriceColumns(c)) + GroupedBars(c) + "</section>\n";
  // Here the index is that of the total row itself, which comes after the last item.
  const std::size_t totals[] = {c.items.size()};
  for (const Measure& m : kMeasures)
    page += "<section class=\"measure\">\n<h2>" + HtmlText(m.title) + "</h2>\n" +
            HtmlTable(MeasureColumns(c, m), totals) + "</section>\n";
  page += "<section id=\"inputs\">\n<h2>" + HtmlText(kInputsTitle) + "</h2>\n";
  if (c.inputs.empty()) {
    page += "<p>" + HtmlText(kSameInputs) + "</p>\n";
  } else {
    // Names and labels stand side by side in one table here, where the text output needs a
    // separate legend.
    std::vector<TextColumn> columns = {InputNameColumn(c, false), InputNameColumn(c, true)};
    for (TextColumn& column : InputColumns(c)) columns.push_back(std::move(column));
    page += HtmlTable(columns);
  }
  return page + "</section>\n" + std::string(kWebPageEnd);
}

// Where a new item goes among the names: after the last of its own
// table's names found before it, so that every table's order holds.
void MergeItems(std::vector<std::string_view>& names, const CostStructure& cost) {
  // With names A, B, D and a table A, C, D: A is found and at becomes 1, C is inserted there and
  // at becomes 2, then D is found at 3. The result is A, C, B, D, which keeps both orders.
  std::size_t at = 0;
  for (std::size_t i = 0; i < cost.count; ++i) {
    const auto found = std::find(names.begin(), names.end(), cost.items[i].name);
    if (found != names.end()) {
      at = static_cast<std::size_t>(found - names.begin()) + 1;
    } else {
      names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), cost.items[i].name);
      ++at;
    }
  }
}

}  // namespace

// Takes over the variants, which must have been calculated already. Their order is kept, and the
// first is the base.
Comparison CompareVariants(std::vector<ComparedVariant> variants) {
  Comparison c;
  c.variants = std::move(variants);
  for (const ComparedVariant& v : c.variants)
    if (v.outcome.cost) MergeItems(c.items, *v.outcome.cost);
  // Below, the first variant is read and the search starts after it, so an empty list has to leave
  // here.
  if (c.variants.empty()) return c;
  const ProjectData& first = c.variants[0].inputs;
  // Comparing with the first is enough: if the others all equal it, they also equal one another.
  const auto differs = [&](const StoredValue& value, int row) {
    return std::any_of(c.variants.begin() + 1, c.variants.end(),
                       [&](const ComparedVariant& v) { return !SameStoredValue(value, first, v.inputs, row); });
  };
  for (const StoredValue& value : StoredValues()) {
    // Published values are results of the blocks, not inputs.
    if (IsPublished(value)) continue;
    if (!IsColumn(value)) {
      // Row 0 marks a single value; table rows count from 1. The pointer refers to the
      // StoredValues entry, which has to outlive the comparison.
      if (differs(value, 0)) c.inputs.push_back({&value, 0});
      continue;
    }
    int rows = 0;
    // The longest table decides, so rows that only one variant has are compared as well.
    for (const ComparedVariant& v : c.variants) rows = std::max(rows, RowsInUse(value, v.inputs));
    for (int row = 1; row <= rows; ++row)
      if (differs(value, row)) c.inputs.push_back({&value, row});
  }
  // A table's rows one after the other, as the data file holds them.
  ProjectData layout;
  // The loop above collects column by column: X1, X2, Y1, Y2. Where the file keeps rows together,
  // sorting by line gives X1, Y1, X2, Y2. One blank project supplies the lines for both sides, so
  // the order does not depend on any variant's data.
  std::stable_sort(c.inputs.begin(), c.inputs.end(), [&](const DifferingInput& a, const DifferingInput& b) {
    return DataFileLine(*a.value, a.row, layout) < DataFileLine(*b.value, b.row, layout);
  });
  return c;
}

// Utf8 is the text output converted at the end, so the layout is done once, in CP866. The
// program's name goes into the json alone.
std::string ComparisonIn(ReportFormat format, const Comparison& comparison, std::string_view program) {
  switch (format) {
    case ReportFormat::Text: return ComparisonText(comparison);
    case ReportFormat::Utf8: return Cp866TextToUtf8(ComparisonText(comparison));
    case ReportFormat::Json: return ComparisonJson(comparison, program);
    case ReportFormat::Csv: return ComparisonCsv(comparison);
    case ReportFormat::Html: return ComparisonPage(comparison);
  }
  return {};
}

int RunCompareCommand(const CompareRequest& request, const ProgramIdentity& program) {
  // Checked before any file is opened. It also guarantees a first variant to serve as the base.
  if (request.dataFiles.size() < kFewestVariants || request.dataFiles.size() > kMostVariants)
    return ReportUsageError(program, std::string("--compare: нужно от 2 до 8 файлов данных, а не "_cp) +
                                         std::to_string(request.dataFiles.size()));
  CatchStopSignals();
  FolderListings listings;
  std::vector<ComparedVariant> variants(request.dataFiles.size());
  for (std::size_t v = 0; v < variants.size(); ++v) {
    ComparedVariant& variant = variants[v];
    // The settings go to the variants after the first, which stays as its file has it. Naming one
    // file twice with a --set therefore shows the effect of that change.
    if (v > 0) variant.settings = request.settings;
    // A file that cannot be loaded ends the comparison at once, unlike a report on several files,
    // which goes on with the others.
    if (int status = LoadVariant(request.dataFiles[v], variant.settings, variant.inputs, program)) return status;
    variant.dataFile = variant.inputs.dataFileName;
    // Tested for each file as it is loaded, so the refusal comes before anything is calculated or
    // written.
    if (OutputIsTheData(request.outputFile, variant.dataFile))
      return ReportUsageError(program, "сравнение нельзя записать в файл данных"_cp);
  }
  bool complete = true;
  // A separate loop, so that a bad file or a refused setting shows up before time is spent
  // calculating.
  for (ComparedVariant& variant : variants) {
    variant.outcome = CalculateVariant(variant.inputs);
    complete = complete && variant.outcome.errors.empty();
    // A stop is noticed between variants, and once more before the output is written, so a run
    // stopped by then leaves the output file alone.
    if (StopSignal()) return StopExitCode();
  }
  // The variants are moved away here; from now on they are read through comparison.
  const Comparison comparison = CompareVariants(std::move(variants));
  const std::string output = ComparisonIn(request.format, comparison, program.nameAndVersion);
  if (StopSignal()) return StopExitCode();
  if (int status = WriteOutput(request.outputFile, output, program)) return status;
  // Messages follow the output and go to standard error, so they do not mix with a comparison on
  // standard output. If writing failed, they are not given.
  for (const ComparedVariant& variant : comparison.variants)
    for (const std::string& message : variant.outcome.errors)
      ConsoleWriteError(std::string(program.command) + ": " + variant.dataFile + ": " + message + "\n");
  // The comparison has been written either way; the status tells a script that some variant had
  // errors.
  return complete ? 0 : kExitDataErrors;
}
