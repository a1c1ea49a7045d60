/*
 * Puts together HTML and SVG as strings, from the page's opening to tables, lists and charts.
 * Titles, headings, cells and labels pass through HtmlText, but tags, ids, class names, style
 * rules and shapes go in as given and must already be valid markup. WebPageStart leaves the body
 * open: the caller adds its elements and then kWebPageEnd. SvgRect and SvgText make the shapes
 * that a caller joins and gives to SvgChart.
 */
#include "veltarok/report/web_page.h"

#include <algorithm>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"

namespace {
// The style element stays open here, for WebPageStart to add the page's own rules and close it.
// The policy allows inline styles only, so a linked style sheet, font file or image would not
// load.
constexpr std::string_view kHead = R"(<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #000; background: #fff; }
h1 { font-size: 1.4em; }
h2 { font-size: 1.15em; margin-top: 1.5em; }
table.cost { border-collapse: collapse; margin: 0.5em 0 1em; }
table.cost th, table.cost td { border: 1px solid #888; padding: 0.2em 0.6em; }
table.cost th { background: #eee; }
table.cost td.amount { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.cost tr.total td { font-weight: bold; }
svg .label, svg .value { font-size: 12px; fill: #000; }
svg .bar { fill: #3d6fa8; }
section.warning { border: 2px solid #b00000; background: #fff0f0; padding: 0.2em 1em; margin: 1em 0; }
section.warning h2 { color: #b00000; margin-top: 0.5em; }
@page { size: A4; margin: 12mm 10mm; }
@media print {
  body { margin: 0; }
  figure.chart, table.cost, section.warning { break-inside: avoid; }
}
)";
}  // namespace

std::string HtmlText(std::string_view cp866) {
  std::string out;
  // Going byte by byte is sound after the conversion: in UTF-8 no byte of a multi-byte character
  // equals an ASCII one. Each byte is escaped once, so "a<b&c" becomes "a&lt;b&amp;c" and the new
  // ampersands are left alone.
  for (char c : Cp866TextToUtf8(cp866)) {
    // Compared as unsigned, because with a signed char the bytes from 0x80 up are negative and
    // would be taken for control characters.
    auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += c; break;
      default:
        if (b < 0x20)
          AppendUtf8(out, kCp866ToUnicode[b]);
        else
          out += c;
    }
  }
  return out;
}

std::string WebPageStart(std::string_view title, std::string_view style) {
  // The page's rules come after the shared ones because in CSS the later of two equally specific
  // rules wins, so a page can override the common look.
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n" + std::string(kHead) + std::string(style) +
         "</style>\n<title>" + HtmlText(title) + "</title>\n</head>\n<body>\n";
}

std::string HtmlList(std::string_view tag, const std::vector<std::string>& lines) {
  std::string list = "<" + std::string(tag) + ">\n";
  for (const std::string& line : lines) list += "<li>" + HtmlText(line) + "</li>\n";
  return list + "</" + std::string(tag) + ">\n";
}

std::string HtmlTable(std::span<const TextColumn> columns, std::span<const std::size_t> totals) {
  std::string t = "<table class=\"cost\">\n<thead><tr>";
  for (const TextColumn& c : columns) t += "<th>" + HtmlText(c.heading) + "</th>";
  t += "</tr></thead>\n<tbody>\n";
  // As in AddTable, the first column sets the row count and the other columns must have at least
  // as many cells.
  const std::size_t rows = columns.empty() ? 0 : columns[0].cells.size();
  for (std::size_t r = 0; r < rows; ++r) {
    // A number in totals beyond the last row matches nothing and has no effect.
    const bool total = std::find(totals.begin(), totals.end(), r) != totals.end();
    t += total ? "<tr class=\"total\">" : "<tr class=\"item\">";
    for (const TextColumn& c : columns)
      t += std::string(c.left ? "<td>" : "<td class=\"amount\">") + HtmlText(c.cells[r]) + "</td>";
    t += "</tr>\n";
  }
  return t + "</tbody>\n</table>\n";
}

std::string SvgChart(std::string_view id, std::string_view title, int width, int height, std::string_view shapes) {
  // The piece runs across two attributes: 600 and 300 give 600" height="300, and the text around
  // it supplies the opening width=" and the closing quote.
  const std::string name(id), size = std::to_string(width) + "\" height=\"" + std::to_string(height);
  // The id also forms the title's id, which aria-labelledby points to, so it must be unique on the
  // page. The viewBox equals the size, so the shapes use coordinates from 0 to width and from 0 to
  // height.
  return "<figure class=\"chart\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + name +
         "\" role=\"img\" aria-labelledby=\"" + name + "-title\" width=\"" + size + "\" viewBox=\"0 0 " +
         std::to_string(width) + " " + std::to_string(height) + "\">\n<title id=\"" + name + "-title\">" +
         HtmlText(title) + "</title>\n" + std::string(shapes) + "</svg>\n<figcaption>" + HtmlText(title) +
         "</figcaption>\n</figure>\n";
}

std::string SvgRect(std::string_view classes, Real x, Real y, Real width, Real height, std::string_view title) {
  // The point is the upper left corner, with y growing downward, so a bar standing on a base line
  // needs y = base - height.
  return "<rect class=\"" + std::string(classes) + "\" x=\"" + RealToStr(x, 1) + "\" y=\"" + RealToStr(y, 1) +
         "\" width=\"" + RealToStr(width, 1) + "\" height=\"" + RealToStr(height, 1) + "\"><title>" + HtmlText(title) +
         "</title></rect>";
}

std::string SvgText(std::string_view classes, Real x, Real y, std::string_view text) {
  // Here y is the baseline of the text, not its top, so a label placed at a bar's y stands mostly
  // above that edge.
  return "<text class=\"" + std::string(classes) + "\" x=\"" + RealToStr(x, 1) + "\" y=\"" + RealToStr(y, 1) + "\">" +
         HtmlText(text) + "</text>";
}
