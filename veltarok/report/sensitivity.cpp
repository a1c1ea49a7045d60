/*
 * Moves one input at a time around a base plant, calculates the cost price at each point and
 * writes the outcome as text, JSON, CSV or HTML. RunSensitivityCommand checks the options and
 * loads the plant, ComputeSensitivity fills a Sensitivity from it, and SensitivityIn picks the
 * writer, which only reads that structure. A driver's points run from the lowest percent to the
 * highest with the base left out; the choice of outermost points and the table columns both depend
 * on that order. When the base has no cost there are no drivers, and code that reads the base cost
 * relies on this or on an earlier return.
 */
#include "veltarok/report/sensitivity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/files.h"
#include "platform/system/stop_signals.h"
#include "veltarok/blocks/block7.h"
#include "veltarok/report/csv_text.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/json_text.h"
#include "veltarok/report/results_json.h"
#include "veltarok/report/text_pages.h"
#include "veltarok/report/web_page.h"

namespace {

// What a driver holds in each of its places: a value of its own, or
// every row of its column in use.
std::vector<Real> DriverValues(const StoredValue& value, int rows, const ProjectData& project) {
  // Zero rows marks a value of its own. It becomes a list of one, so comparing and summing work
  // the same way as for a column.
  if (rows == 0) return {StoredNumber(value, project)};
  std::vector<Real> values;
  for (int row = 1; row <= rows; ++row) values.push_back(StoredNumber(value, project, row));
  return values;
}

Real Sum(const std::vector<Real>& values) {
  Real sum = 0;
  for (Real v : values) sum += v;
  return sum;
}

// Points outward from the base on each side: the one a point is compared
// with is the one before it on its side (the base for the first).
SensitivityDriver Moved(const StoredValue& value, const ProjectData& plant, const Sensitivity& s) {
  SensitivityDriver d;
  // The driver keeps a pointer into the list of stored values, so that list must outlive the
  // result.
  d.value = &value;
  // The row count is taken once from the base plant and used for every variant, which keeps the
  // lists compared below equally long.
  d.rows = IsColumn(value) ? RowsInUse(value, plant) : 0;
  const std::vector<Real> base = DriverValues(value, d.rows, plant);
  d.base = Sum(base);
  // Two sides of s.steps points each; the base has no slot.
  d.points.resize(static_cast<std::size_t>(2 * s.steps));
  for (int side : {-1, 1}) {
    // Each side starts again from the base, so the first point to the right is not compared with
    // the last one to the left.
    std::vector<Real> before = base;
    for (int k = 1; k <= s.steps; ++k) {
      // Fills outward from the middle. With 2 steps the left side writes index 1, then 0, and the
      // right side 2, then 3, so the finished list ascends from the lowest percent to the highest.
      SensitivityPoint& p = d.points[static_cast<std::size_t>(s.steps + (side < 0 ? -k : k - 1))];
      // With range 20 and 2 steps, side -1 and k 1 give -1 * 1 * 20 / 2 = -10; the factor below is
      // then (100 - 10) / 100 = 0.9.
      p.percent = side * k * s.range / s.steps;
      // The factor as a decimal text, the one --scale is given.
      p.setting = {VariantChange::Scale, std::string(value.name), ExactText((100 + p.percent) / 100)};
      // A fresh copy for each point: the factor applies to the plant's own value, and steps do not
      // build on one another.
      ProjectData variant = plant;
      p.refusal = ApplyVariantSetting(p.setting, variant);
      // An empty refusal means the setting was accepted. On a refusal p.value stays 0 and "before"
      // stays as it was, so a later point is compared with the last accepted one.
      if (!p.refusal.empty()) {
        p.status = PointStatus::OutOfRange;
        continue;
      }
      std::vector<Real> values = DriverValues(value, d.rows, variant);
      p.value = Sum(values);
      // The lists are compared row by row, not by their sums, so a column counts as moved as soon
      // as one row differs. An input of 0 stays 0 under any factor, which leaves its points
      // Unchanged and the driver without a swing.
      if (values == before) {
        p.status = PointStatus::Unchanged;
        continue;
      }
      // Advanced before the calculation and whatever its outcome, since the input did move even if
      // the run then logs errors. The list is not used again after the move.
      before = std::move(values);
      VariantOutcome outcome = CalculateInPlace(variant);
      if (outcome.cost) {
        p.perUnit = outcome.cost->unitCost;
      } else {
        // Success needs no assignment, because a point starts out as Calculated.
        p.status = PointStatus::Errors;
        p.errors = std::move(outcome.errors);
      }
    }
  }
  return d;
}

// The outermost calculated point on a side, none where there is none.
const SensitivityPoint* Outermost(const SensitivityDriver& d, bool high) {
  // Points ascend, so on the low side the first match is kept and on the high side each later
  // match replaces the one before. If -20% failed but -10% calculated, the low result is -10%. The
  // pointer refers into d.points and holds only while that list is not resized or destroyed.
  const SensitivityPoint* found = nullptr;
  for (const SensitivityPoint& p : d.points)
    if (p.status == PointStatus::Calculated && (p.percent > 0) == high && (!found || high)) found = &p;
  return found;
}

void Summarize(SensitivityDriver& d, Real baseCost) {
  const SensitivityPoint *low = Outermost(d, false), *high = Outermost(d, true);
  // With no calculated point both figures stay empty, which is shown as "-" or null and sorts the
  // driver last.
  if (!low && !high) return;
  // Starting from the base cost makes the base part of the range, so the swing can't be negative.
  // Every calculated point is looked at, because the extremes need not lie at the outermost ones.
  Real least = baseCost, most = baseCost;
  for (const SensitivityPoint& p : d.points)
    if (p.status == PointStatus::Calculated) {
      least = std::min(least, p.perUnit);
      most = std::max(most, p.perUnit);
    }
  d.swing = most - least;
  // A side without a calculated point falls back to the base, for the cost here and for the input
  // below alike, so the two differences span the same stretch.
  const Real lowCost = low ? low->perUnit : baseCost, highCost = high ? high->perUnit : baseCost;
  const Real lowValue = low ? low->value : d.base, highValue = high ? high->value : d.base;
  // Each condition guards one divisor; if one fails, elasticity stays empty while the swing
  // remains. Example: base cost 1000 and input 100, cost 980 at 80 and 1020 at 120, gives (40 /
  // 1000) / (40 / 100) = 0.1.
  if (d.base != 0 && baseCost != 0 && highValue != lowValue)
    d.elasticity = ((highCost - lowCost) / baseCost) / ((highValue - lowValue) / d.base);
}

// ---- texts of the figures ----

constexpr std::string_view kOutOfRange = "вне пред."_cp;
constexpr std::string_view kUnchanged = "без изм."_cp;
constexpr std::string_view kFailed = "ошибка"_cp;

// A number with up to that many decimals, no trailing zeros.
std::string ShortText(Real value, int decimals) {
  std::string text = RealToStr(value, decimals);
  // Zeros may be stripped only after a decimal point, or "100" would shrink to "1". "20.00"
  // becomes "20." and then "20".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// A negative number brings its own sign, so only a positive one needs a prefix: 7.5 gives "+7.5%".
std::string PercentHeading(Real percent) { return (percent > 0 ? "+" : "") + ShortText(percent, 2) + "%"; }

std::string PointText(const SensitivityPoint& p) {
  switch (p.status) {
    case PointStatus::Calculated: return CostAmountText(p.perUnit);
    case PointStatus::OutOfRange: return std::string(kOutOfRange);
    case PointStatus::Unchanged: return std::string(kUnchanged);
    case PointStatus::Errors: return std::string(kFailed);
  }
  return {};
}

// The test is for presence, not for zero: a swing of 0 is printed as an amount, and "-" means no
// point was calculated.
std::string SwingText(const SensitivityDriver& d) { return d.swing ? CostAmountText(*d.swing) : "-"; }
std::string ElasticityText(const SensitivityDriver& d) { return d.elasticity ? RealToStr(*d.elasticity, 3) : "-"; }
std::string BaseText(const SensitivityDriver& d) { return ShortText(d.base, 6); }

std::string PlantText(std::string_view dataFile, const std::vector<VariantSetting>& settings) {
  std::string text(dataFile);
  for (const VariantSetting& setting : settings) text += " " + SettingText(setting);
  return text;
}

std::string BaseCostText(const Sensitivity& s) {
  // Without a base cost this returns a sentence saying so, which lets the writers call it before
  // they check for errors.
  if (!s.base.cost) return std::string("Себестоимость не рассчитана: в данных есть ошибки, значения не изменялись."_cp);
  return std::string("Себестоимость 1 тонны продукции: "_cp) + CostAmountText(s.base.cost->unitCost) +
         std::string(" руб"_cp);
}

std::string MovesText(const Sensitivity& s) {
  return std::string("Каждое значение изменяется отдельно от -"_cp) + ShortText(s.range, 2) + std::string("% до +"_cp) +
         ShortText(s.range, 2) + std::string("% с шагом "_cp) + ShortText(s.range / s.steps, 2) +
         std::string("%; в таблице - себестоимость 1 тонны (руб) в каждой точке."_cp);
}

constexpr std::string_view kNotes[] = {
    "Размах - разница наибольшей и наименьшей себестоимости в точках; эластичность - изменение себестоимости в процентах на процент изменения значения между крайними рассчитанными точками."_cp,
    "Столбец таблицы (имя без номера строки) изменяется во всех строках сразу; его базовое значение - сумма по строкам."_cp,
    "Целое значение округляется, как его округляет --scale; \"без изм.\" - точка, в которой оно не изменилось по сравнению с предыдущей."_cp,
    "\"вне пред.\" - значение вне допустимых пределов поля (точка пропущена); \"ошибка\" - расчет в точке с ошибками."_cp,
};

// The table's columns: the name, then the figures, the points last.
std::vector<TextColumn> FigureColumns(const Sensitivity& s) {
  std::vector<TextColumn> columns(3);
  columns[0].heading = "Размах (руб)"_cp;
  columns[1].heading = "Эластичность"_cp;
  columns[2].heading = "Базовое значение"_cp;
  for (int i = 0; i < 2 * s.steps; ++i) {
    // The base column goes in between the two sides. The cell loop below inserts the base cost at
    // the same index, and the two must stay in step or figures land under the wrong heading.
    if (i == s.steps) columns.push_back({"0%", {}, false});
    // Rebuilds each point's percent from its index: with 2 steps and range 20, indexes 0 to 3 give
    // -2, -1, 1, 2 and so -20%, -10%, +10%, +20%.
    columns.push_back({PercentHeading((i < s.steps ? i - s.steps : i - s.steps + 1) * s.range / s.steps), {}, false});
  }
  for (const SensitivityDriver& d : s.drivers) {
    columns[0].cells.push_back(SwingText(d));
    columns[1].cells.push_back(ElasticityText(d));
    columns[2].cells.push_back(BaseText(d));
    // The first three columns are filled by name; c then runs over the rest and gets one ahead of
    // i once the base column is passed.
    std::size_t c = 3;
    for (std::size_t i = 0; i < d.points.size(); ++i) {
      // Reading the base cost here needs no check, since drivers exist only when the base
      // calculated.
      if (i == static_cast<std::size_t>(s.steps)) columns[c++].cells.push_back(CostAmountText(s.base.cost->unitCost));
      columns[c++].cells.push_back(PointText(d.points[i]));
    }
  }
  return columns;
}

TextColumn NameColumn(const Sensitivity& s, bool labels) {
  TextColumn column{labels ? std::string("Наименование"_cp) : std::string("Значение"_cp), {}, true};
  for (const SensitivityDriver& d : s.drivers)
    column.cells.push_back(labels ? StoredValueLabel(*d.value, 0) : std::string(d.value->name));
  return column;
}

// "electricityPrice -20%: message" for every message of a point.
std::vector<std::string> PointErrors(const Sensitivity& s) {
  std::vector<std::string> lines;
  for (const SensitivityDriver& d : s.drivers)
    for (const SensitivityPoint& p : d.points)
      for (const std::string& e : p.errors)
        lines.push_back(std::string(d.value->name) + " " + PercentHeading(p.percent) + ": " + e);
  return lines;
}

// ---- text ----

std::string SensitivityText(const Sensitivity& s, const std::string& plant) {
  TextPages pages;
  AddText(pages, FramedReportText("\\cЧУВСТВИТЕЛЬНОСТЬ СЕБЕСТОИМОСТИ ПРОДУКЦИИ"_cp, {}));
  AddLines(pages, WrappedLines(std::string("Файл данных: "_cp) + plant));
  AddLines(pages, WrappedLines(BaseCostText(s)));
  // The numbered messages take the place of the tables, and the early return keeps the rest from
  // running without a base cost.
  if (!s.base.cost) {
    for (std::size_t i = 0; i < s.base.errors.size(); ++i)
      AddLines(pages, WrappedLines(std::to_string(i + 1) + ": " + s.base.errors[i]));
    return pages.text;
  }
  AddLines(pages, WrappedLines(MovesText(s)));
  // A list holding one empty string, which adds one blank line.
  AddLines(pages, std::vector<std::string>(1));
  const TextColumn names[] = {NameColumn(s, false)};
  AddWideTable(pages, "Значения по размаху себестоимости"_cp, names, FigureColumns(s));
  for (std::string_view note : kNotes) AddLines(pages, WrappedLines(note));
  // The wide table above names its rows by record name alone; this legend pairs each name with its
  // label, in the same driver order.
  const TextColumn legend[] = {NameColumn(s, false), NameColumn(s, true)};
  AddLines(pages, std::vector<std::string>(1));
  AddTable(pages, "Обозначения"_cp, legend);
  if (const std::vector<std::string> errors = PointErrors(s); !errors.empty()) {
    AddLines(pages, WrappedLines("Ошибки расчета в точках:"_cp));
    for (const std::string& line : errors) AddLines(pages, WrappedLines(line));
  }
  return pages.text;
}

// ---- json ----

std::string_view StatusName(PointStatus status) {
  // The names carry their own quotes, because object members take text that is already JSON.
  switch (status) {
    case PointStatus::Calculated: return "\"calculated\"";
    case PointStatus::OutOfRange: return "\"outOfRange\"";
    case PointStatus::Unchanged: return "\"unchanged\"";
    case PointStatus::Errors: return "\"errors\"";
  }
  return "null";
}

// Null keeps "not calculated" apart from a calculated figure of 0.
std::string Optional(const std::optional<Real>& value) { return value ? JsonNumber(*value) : "null"; }

std::string PointJson(const SensitivityPoint& p) {
  // A refused point never had its value filled in, so null is written in place of the initial 0.
  const bool out = p.status == PointStatus::OutOfRange;
  JsonElements errors;
  for (const std::string& e : p.errors) errors.push_back(JsonText(e));
  // The factor is inserted unquoted, so the setting's text has to be a valid JSON number, such as
  // 0.9. The cost is null unless the point calculated, as its field would otherwise show 0.
  JsonMembers members = {{"percent", JsonNumber(p.percent)},
                         {"factor", p.setting.text},
                         {"status", std::string(StatusName(p.status))},
                         {"value", out ? "null" : JsonNumber(p.value)},
                         {"perUnit", p.status == PointStatus::Calculated ? JsonNumber(p.perUnit) : "null"}};
  // The refusal and the errors are members only of points that have them, so a reader must allow
  // for the missing keys.
  if (out) members.emplace_back("refusal", JsonText(p.refusal));
  if (!errors.empty()) members.emplace_back("errors", JsonArray(errors, 5));
  return JsonObject(members, 4);
}

std::string DriverJson(const SensitivityDriver& d) {
  JsonElements points;
  for (const SensitivityPoint& p : d.points) points.push_back(PointJson(p));
  return JsonObject({{"name", JsonText(d.value->name)},
                     {"label", JsonText(StoredValueLabel(*d.value, 0))},
                     {"rows", std::to_string(d.rows)},
                     {"base", JsonNumber(d.base)},
                     {"swing", Optional(d.swing)},
                     {"elasticity", Optional(d.elasticity)},
                     {"points", JsonArray(points, 3)}},
                    2);
}

std::string SensitivityJson(const Sensitivity& s, std::string_view dataFile,
                            const std::vector<VariantSetting>& settings, std::string_view program) {
  // The errors here are the base run's and decide "complete"; messages from single points stay
  // with their points and do not affect it.
  JsonElements drivers, errors, given;
  for (const SensitivityDriver& d : s.drivers) drivers.push_back(DriverJson(d));
  for (const std::string& e : s.base.errors) errors.push_back(JsonText(e));
  for (const VariantSetting& setting : settings) given.push_back(JsonText(SettingText(setting)));
  return JsonObject({{"program", JsonText(program)},
                     {"dataFile", JsonText(dataFile)},
                     {"settings", JsonArray(given, 1)},
                     {"range", JsonNumber(s.range)},
                     {"steps", std::to_string(s.steps)},
                     {"complete", JsonBoolean(errors.empty())},
                     {"errors", JsonArray(errors, 1)},
                     {"costPrice", s.base.cost ? CostPriceJson(*s.base.cost, 1) : "null"},
                     {"drivers", JsonArray(drivers, 1)}},
                    0) +
         "\n";
}

// ---- csv ----

std::string SensitivityCsv(const Sensitivity& s) {
  // The figures come as columns while CSV is written by rows: cell r of every column belongs to
  // driver r, so the row loop must follow the order of s.drivers.
  const std::vector<TextColumn> figures = FigureColumns(s);
  std::vector<std::string> row = {std::string("Значение"_cp), std::string("Наименование"_cp)};
  for (const TextColumn& c : figures) row.push_back(c.heading);
  std::string csv = CsvRow(row);
  for (std::size_t r = 0; r < s.drivers.size(); ++r) {
    row = {std::string(s.drivers[r].value->name), StoredValueLabel(*s.drivers[r].value, 0)};
    for (const TextColumn& c : figures) {
      row.push_back(CsvFigure(c.cells[r]));
    }
    csv += CsvRow(row);
  }
  // One source or the other: a failed base has no drivers and so no point errors. The table is
  // then just its heading row, followed by the base's messages.
  const std::vector<std::string> errors = s.base.cost ? PointErrors(s) : s.base.errors;
  if (!errors.empty()) csv += CsvRow({});
  for (const std::string& e : errors) csv += CsvRow({"Ошибка"_cp, e});
  return CsvFile(csv);
}

// ---- html ----

constexpr std::string_view kStyle = R"(svg .low { fill: #3d6fa8; } svg .high { fill: #e08a2c; }
svg .base { stroke: #000; stroke-width: 1; }
p.note { font-size: 0.9em; }
)";

// Names, bars and swing figures sit side by side, 250 + 440 + 90 = 780 units wide. The strip of
// kTopHeight holds the colour key, and the first row starts below it.
constexpr int kNameWidth = 250;
constexpr int kPlotWidth = 440;
constexpr int kMarginWidth = 90;
constexpr int kRowHeight = 18;
constexpr int kTopHeight = 26;

// A bar per driver, the largest swing on top: from the base cost price
// to the cost at its lowest input (blue) and at its highest (orange).
std::string Tornado(const Sensitivity& s) {
  // The caller must have made sure that the base has a cost.
  const Real base = s.base.cost->unitCost;
  // All bars share one scale, taken over every driver's calculated points and the base, so their
  // lengths can be compared between rows.
  Real least = base, most = base;
  for (const SensitivityDriver& d : s.drivers)
    for (const SensitivityPoint& p : d.points)
      if (p.status == PointStatus::Calculated) {
        least = std::min(least, p.perUnit);
        most = std::max(most, p.perUnit);
      }
  // If no cost differs from the base, a span of 1 avoids dividing by zero, and every bar collapses
  // at the left edge of the plot.
  const Real span = most > least ? most - least : 1;
  // Example: with least 900 and most 1100, a cost of 1000 lies at 250 + 100 / 200 * 440 = 470.
  const auto x = [&](Real cost) { return kNameWidth + (cost - least) / span * kPlotWidth; };
  std::string shapes = SvgRect("low", kNameWidth, 4, 12, 12, "") +
                       SvgText("label", kNameWidth + 16, 14, "значение уменьшено"_cp) +
                       SvgRect("high", kNameWidth + 170, 4, 12, 12, "") +
                       SvgText("label", kNameWidth + 186, 14, "значение увеличено"_cp) + "\n";
  for (std::size_t r = 0; r < s.drivers.size(); ++r) {
    const SensitivityDriver& d = s.drivers[r];
    // The third driver, r = 2, starts at 26 + 2 * 18 = 62.
    const Real top = kTopHeight + static_cast<Real>(r) * kRowHeight;
    shapes += "<g class=\"bar\" data-name=\"" + HtmlText(d.value->name) + "\">" +
              SvgText("label", 0, top + kRowHeight - 5, d.value->name);
    // Colour follows the direction of the input, not of the cost: where a lower input raises the
    // cost, the "low" bar extends to the right of the base line. Taking the smaller x and the
    // absolute difference keeps the width from going negative. A side without a calculated point
    // gets no bar.
    for (bool high : {false, true})
      if (const SensitivityPoint* p = Outermost(d, high))
        shapes += SvgRect(high ? "high" : "low", std::min(x(p->perUnit), x(base)), top + 2,
                          std::abs(x(p->perUnit) - x(base)), kRowHeight - 4,
                          std::string(d.value->name) + " " + PercentHeading(p->percent) + ": " +
                              CostAmountText(p->perUnit) + std::string(" руб/т"_cp));
    shapes += SvgText("value", kNameWidth + kPlotWidth + 6, top + kRowHeight - 5, SwingText(d)) + "</g>\n";
  }
  const Real bottom = kTopHeight + static_cast<Real>(s.drivers.size()) * kRowHeight;
  // SVG paints in document order, so adding the base line last keeps it visible on top of the
  // bars.
  shapes += "<line class=\"base\" x1=\"" + RealToStr(x(base), 1) + "\" y1=\"" + std::to_string(kTopHeight) +
            "\" x2=\"" + RealToStr(x(base), 1) + "\" y2=\"" + RealToStr(bottom, 1) + "\"/>\n";
  // The height follows the number of drivers: three rows end at 26 + 3 * 18 = 80, which makes the
  // chart 84 high.
  return SvgChart("tornado", "Размах себестоимости 1 тонны по значениям (руб)"_cp,
                  kNameWidth + kPlotWidth + kMarginWidth, static_cast<int>(bottom) + 4, shapes);
}

std::string SensitivityPage(const Sensitivity& s, const std::string& plant) {
  const std::string_view heading = "ЧУВСТВИТЕЛЬНОСТЬ СЕБЕСТОИМОСТИ ПРОДУКЦИИ"_cp;
  std::string page = WebPageStart(std::string(heading) + " - " + plant, kStyle) + "<h1>" + HtmlText(heading) +
                     "</h1>\n<p>" + HtmlText(std::string("Файл данных: "_cp) + plant) + "</p>\n<p>" +
                     HtmlText(BaseCostText(s)) + "</p>\n";
  // Must return before Tornado, which reads the base cost unchecked.
  if (!s.base.cost)
    return page + "<section id=\"errors\" class=\"warning\" role=\"alert\">\n<h2>" +
           HtmlText("Расчет выполнен с ошибками"_cp) + "</h2>\n" + HtmlList("ol", s.base.errors) + "</section>\n" +
           std::string(kWebPageEnd);
  // The section opened here is closed in the last return, after the table, the notes and the point
  // errors.
  page += "<p>" + HtmlText(MovesText(s)) + "</p>\n<section id=\"drivers\">\n" + Tornado(s);
  std::vector<TextColumn> columns = {NameColumn(s, false), NameColumn(s, true)};
  // The loop owns the temporary list, so its columns can be moved out instead of copied.
  for (TextColumn& c : FigureColumns(s)) columns.push_back(std::move(c));
  page += HtmlTable(columns);
  for (std::string_view note : kNotes) page += "<p class=\"note\">" + HtmlText(note) + "</p>\n";
  if (const std::vector<std::string> errors = PointErrors(s); !errors.empty())
    page += "<h2>" + HtmlText("Ошибки расчета в точках"_cp) + "</h2>\n" + HtmlList("ul", errors);
  return page + "</section>\n" + std::string(kWebPageEnd);
}

// The option's number within its bounds; false, with the usage error
// reported, for any other text. An empty text keeps the default.
bool OptionNumber(std::string_view option, const std::string& utf8, Real low, Real high, bool whole, Real& number,
                  const ProgramIdentity& program) {
  if (utf8.empty()) return true;
  // Converted first because the usage message below quotes the text among CP866 strings.
  const std::string text = Utf8ToCp866(utf8);
  Real read = 0;
  bool ok = false;
  // A whole option goes through ParseLong, which gives 0 on success; the number is then widened so
  // both kinds share one range check.
  if (whole) {
    int32 n = 0;
    ok = ParseLong(text, n) == 0;
    read = n;
  } else {
    ok = ParseReal(text, read) == 0;
  }
  // The lower bound is excluded and the upper one included. With bounds 0 and 10 a whole number
  // must be 1 to 10, and a range of exactly 100 passes, making the lowest factor 0. On failure the
  // caller's number is left untouched.
  if (ok && std::isfinite(read) && read > low && read <= high) {
    number = read;
    return true;
  }
  ReportUsageError(
      program, std::string(option) + std::string(": нужно "_cp) +
                   (whole ? std::string("целое число от 1 до "_cp) : std::string("число больше 0 и не больше "_cp)) +
                   ShortText(high, 0) + std::string(", а не '"_cp) + text + "'");
  return false;
}

}  // namespace

bool MovesInSensitivity(const StoredValue& value, const ProjectData& project) {
  if (IsPublished(value) || value.type == StoredType::Text || value.field.width == 0) return false;
  // Only non-real fields count as switches; a real number limited to 0 to 1, such as a fraction,
  // is still moved.
  if (value.type != StoredType::RealNumber && value.field.min == 0 && value.field.max == 1) return false;
  if (IsColumn(value)) return RowsInUse(value, project) > 0;
  return StateOf(value, project, 0) == StoredState::Held;
}

Sensitivity ComputeSensitivity(const ProjectData& plant, Real range, int steps) {
  Sensitivity s;
  // Range and steps must be set before the drivers are built, because Moved reads them from s.
  s.range = range;
  s.steps = steps;
  s.base = CalculateVariant(plant);
  // A plant that does not calculate gives nothing to compare with, so the result goes back with
  // the base's errors and no drivers.
  if (!s.base.cost) return s;
  for (const StoredValue& value : StoredValues())
    if (MovesInSensitivity(value, plant)) {
      s.drivers.push_back(Moved(value, plant, s));
      // Works on the element already in the list, since it writes the swing and elasticity that
      // the sort below needs.
      Summarize(s.drivers.back(), s.base.cost->unitCost);
    }
  // Stable, so drivers with equal swings, and those with none, keep the order of the stored
  // values.
  std::stable_sort(s.drivers.begin(), s.drivers.end(), [](const SensitivityDriver& a, const SensitivityDriver& b) {
    // A driver with a swing comes before one without; swings are compared only when both exist, so
    // an empty one is never read.
    return a.swing.has_value() > b.swing.has_value() || (a.swing && b.swing && *a.swing > *b.swing);
  });
  return s;
}

std::string SensitivityIn(ReportFormat format, const Sensitivity& sensitivity, std::string_view dataFile,
                          const std::vector<VariantSetting>& settings, std::string_view program) {
  const std::string plant = PlantText(dataFile, settings);
  // Utf8 is the text report converted as a whole. JSON takes the file and settings separately,
  // where the text and the page show them joined, and CSV names neither.
  switch (format) {
    case ReportFormat::Text: return SensitivityText(sensitivity, plant);
    case ReportFormat::Utf8: return Cp866TextToUtf8(SensitivityText(sensitivity, plant));
    case ReportFormat::Json: return SensitivityJson(sensitivity, dataFile, settings, program);
    case ReportFormat::Csv: return SensitivityCsv(sensitivity);
    case ReportFormat::Html: return SensitivityPage(sensitivity, plant);
  }
  return {};
}

int RunSensitivityCommand(const SensitivityRequest& request, const ProgramIdentity& program) {
  // Steps are held as a Real because OptionNumber writes to one; the cast to int below loses
  // nothing, as only whole numbers are accepted.
  Real range = kDefaultRange, steps = kDefaultSteps;
  // The second option is not read if the first is refused, so a single usage error is reported.
  if (!OptionNumber("--range", request.range, 0, kWidestRange, false, range, program) ||
      !OptionNumber("--steps", request.steps, 0, kMostSteps, true, steps, program))
    return kExitUsage;
  CatchStopSignals();
  FolderListings listings;
  ProjectData plant;
  if (int status = LoadVariant(request.dataFile, request.settings, plant, program)) return status;
  // Checked before the calculation, so a clash of names ends the command before anything is
  // computed or written.
  if (OutputIsTheData(request.outputFile, plant.dataFileName))
    return ReportUsageError(program, "результат нельзя записать в файл данных"_cp);
  const Sensitivity sensitivity = ComputeSensitivity(plant, range, static_cast<int>(steps));
  // Looked at after the calculation and before the output, so a stop during the calculation leaves
  // the output file unwritten.
  if (StopSignal()) return StopExitCode();
  const std::string output =
      SensitivityIn(request.format, sensitivity, plant.dataFileName, request.settings, program.nameAndVersion);
  if (int status = WriteOutput(request.outputFile, output, program)) return status;
  // The report is written even when the base fails; its messages are then repeated on the error
  // output.
  for (const std::string& message : sensitivity.base.errors)
    ConsoleWriteError(std::string(program.command) + ": " + message + "\n");
  // Only the base decides the exit code: errors at single points appear in the report, and the
  // command still returns 0.
  return sensitivity.base.cost ? 0 : kExitDataErrors;
}
