/*
 * Puts one HTML page together from the report's text and, when there is one, the cost structure.
 * The helpers each return a fragment, and ReportPage joins them in reading order: heading,
 * warning, cost table and chart, then the report's pages. A null cost stands for a cost that was
 * not calculated and puts a sentence in place of table and chart.
 */
#include "veltarok/report/report_page.h"

#include <algorithm>
#include <cmath>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "veltarok/report/web_page.h"

namespace {

// The report's lines are 120 columns wide at most: at 7 points a
// monospaced line of 120 fits the 190 mm that A4 leaves inside its margins.
constexpr std::string_view kStyle =
    R"(pre.page { font-family: "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace; font-size: 10pt;
  line-height: 1.15; white-space: pre; overflow-x: auto; margin: 0 0 1.5em; }
@media print { pre.page { font-size: 7pt; overflow: visible; break-before: page; margin: 0; } }
)";

// Three columns side by side in the chart's own units: labels from 0, bars from 300, and room for
// the figures after the longest bar, 630 in all.
constexpr int kLabelWidth = 300;
constexpr int kBarWidth = 260;
constexpr int kValueWidth = 70;
// A row is higher than its bar, which leaves 8 units between one bar and the next.
constexpr int kRowHeight = 24;
constexpr int kBarHeight = 16;

std::string Cell(std::string_view cp866, bool amount) {
  return std::string(amount ? "<td class=\"amount\">" : "<td>") + HtmlText(cp866) + "</td>";
}

std::string CostRow(const CostStructure& cost, const CostItem& item, std::string_view kind) {
  return "<tr class=\"" + std::string(kind) + "\">" + Cell(item.name, false) +
         Cell(CostAmountText(item.perYear), true) + Cell(CostAmountText(item.perUnit), true) +
         Cell(CostShareText(cost, item.share), true) + "</tr>\n";
}

std::string CostTable(const CostStructure& cost) {
  std::string t = "<table class=\"cost\">\n<thead><tr>";
  for (std::string_view heading : kCostColumnHeadings) t += "<th>" + HtmlText(heading) + "</th>";
  t += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < cost.count; ++i) t += CostRow(cost, cost.items[i], "item");
  // The total goes through CostRow like the items, so its cells keep the same columns and formats.
  t += CostRow(cost, CostTotal(cost), "total");
  return t + "</tbody>\n</table>\n";
}

// A horizontal bar per item, the longest for the largest share; a share
// below zero (only a damaged data file gives one) has no bar.
std::string ShareChart(const CostStructure& cost) {
  // Starting from 0 leaves 0 when no share is positive, and the bar length below then avoids the
  // division.
  Real largest = 0;
  for (std::size_t i = 0; i < cost.count; ++i) largest = std::max(largest, cost.items[i].share);
  const int width = kLabelWidth + kBarWidth + kValueWidth;
  // The 8 covers the 4 units above the first bar and some space below the last: 3 items give a
  // height of 80, with bars at 4, 28 and 52 and the last one ending at 68.
  const int height = static_cast<int>(cost.count) * kRowHeight + 8;
  std::string title = HtmlText("Структура себестоимости, %"_cp);
  // The ids in this text are fixed, so a page can hold only one such chart.
  std::string svg =
      "<figure class=\"chart\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"cost-chart\" role=\"img\" "
      "aria-labelledby=\"cost-chart-title\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
      " " + std::to_string(height) + "\">\n<title id=\"cost-chart-title\">" + title + "</title>\n";
  for (std::size_t i = 0; i < cost.count; ++i) {
    const CostItem& item = cost.items[i];
    const int top = static_cast<int>(i) * kRowHeight + 4;
    // Lengths are relative to the largest share, not to 100 %: with 40 as the largest, a share of
    // 20 gets 20 / 40 * 260 = 130 units.
    const Real length = largest > 0 && item.share > 0 ? item.share / largest * kBarWidth : 0;
    const std::string bar = RealToStr(std::min<Real>(length, kBarWidth), 1);
    // The text's baseline lies 3 units above the bar's lower edge: for a bar at 4 it is 4 + 16 - 3
    // = 17.
    const std::string baseline = std::to_string(top + kBarHeight - 3);
    svg += "<text class=\"label\" x=\"0\" y=\"" + baseline + "\">" + HtmlText(item.name) + "</text>";
    svg += "<rect class=\"bar\" x=\"" + std::to_string(kLabelWidth) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
           bar + "\" height=\"" + std::to_string(kBarHeight) + "\"><title>" + HtmlText(item.name) + ": " +
           CostAmountText(item.share) + " %</title></rect>";
    // The figure begins 6 units after the end of its bar, at 436 for a bar of 130, so it moves
    // with the bar's length.
    svg += "<text class=\"value\" x=\"" + RealToStr(kLabelWidth + std::min<Real>(length, kBarWidth) + 6, 1) +
           "\" y=\"" + baseline + "\">" + CostAmountText(item.share) + " %</text>\n";
  }
  return svg + "</svg>\n<figcaption>" + title + "</figcaption>\n</figure>\n";
}

// Before any figure: the run had errors, what they were, and which
// figures are not of this run.
std::string Warning(const RunFaults& faults, bool costCalculated) {
  std::string box = "<section id=\"errors\" class=\"warning\" role=\"alert\">\n<h2>" +
                    HtmlText("Расчет выполнен с ошибками"_cp) + "</h2>\n";
  if (!faults.notCalculated.empty())
    box += "<p>" + HtmlText("Не рассчитаны в этом прогоне (дальше в расчете взяты значения из файла данных):"_cp) +
           "</p>\n" + HtmlList("ul", faults.notCalculated);
  // Without a cost there is no figure to qualify, so the sentence about values from the data file
  // is added only when a cost exists and something was not calculated.
  if (!costCalculated)
    box += "<p>" + HtmlText("Себестоимость и ее структура не рассчитаны."_cp) + "</p>\n";
  else if (!faults.notCalculated.empty())
    box += "<p>" + HtmlText("Себестоимость и ее структура ниже рассчитаны с этими значениями из файла данных."_cp) +
           "</p>\n";
  box += "<p>" + HtmlText("Сообщения об ошибках:"_cp) + "</p>\n" + HtmlList("ol", faults.messages);
  return box + "</section>\n";
}

// The report's pages, split where it has form feeds.
std::string ReportPages(std::string_view report) {
  std::string pages;
  std::size_t start = 0;
  while (start < report.size()) {
    // Without a further form feed find gives npos, and the minimum makes the last page run to the
    // end of the text.
    std::size_t end = std::min(report.find('\f', start), report.size());
    std::string_view page = report.substr(start, end - start);
    // A page of blanks and line ends alone is dropped; it would otherwise print as an empty sheet,
    // since the style starts a new sheet at each block.
    if (page.find_first_not_of("\r\n ") != std::string_view::npos)
      pages += "<pre class=\"page\">" + HtmlText(page) + "</pre>\n";
    // Steps over the form feed; after the last page this lies beyond the size and ends the loop.
    start = end + 1;
  }
  return pages;
}

}  // namespace

std::string ReportPage(std::string_view reportText, const CostStructure* cost, std::string_view dataFileName,
                       const RunFaults& faults) {
  const std::string_view heading = "РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ"_cp;
  std::string page = WebPageStart(std::string(heading) + " - " + std::string(dataFileName), kStyle) + "<h1>" +
                     HtmlText(heading) + "</h1>\n<p>" + HtmlText("Файл данных: "_cp) + HtmlText(dataFileName) +
                     "</p>\n";
  // The messages alone decide whether the box appears; a list of uncalculated blocks without a
  // message would not show.
  if (!faults.messages.empty()) page += Warning(faults, cost != nullptr);
  page += "<section id=\"cost-structure\">\n<h2>" + HtmlText("Структура себестоимости продукции"_cp) + "</h2>\n";
  if (!cost)
    page += "<p>" + HtmlText("Себестоимость не рассчитана: в данных есть ошибки (см. отчет об ошибках)."_cp) + "</p>\n";
  else {
    page += CostTable(*cost);
    // The table stands even where the shares could not be computed; the chart is drawn from the
    // shares and is then left out.
    if (cost->sharesComputable) page += ShareChart(*cost);
  }
  page += "</section>\n<section id=\"report\">\n<h2>" + HtmlText("Отчет"_cp) + "</h2>\n" + ReportPages(reportText);
  return page + "</section>\n" + std::string(kWebPageEnd);
}
