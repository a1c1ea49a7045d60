// What every web page of the exports shares: one self-contained UTF-8
// page whose policy forbids loading anything and running any script,
// the look of its tables, charts and warning boxes, laid out for A4.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/types.h"
#include "veltarok/report/text_pages.h"

// UTF-8 text for the page, from CP866 (CR LF lines become LF lines): the
// characters HTML gives a meaning escaped, control characters shown as
// the PC showed them.
std::string HtmlText(std::string_view cp866);
// The page up to its body's first element: the title (CP866) and the
// page's own style rules after the shared ones.
std::string WebPageStart(std::string_view title, std::string_view style);
inline constexpr std::string_view kWebPageEnd = "</body>\n</html>\n";
// Lines (CP866) as a list: "ul" or "ol".
std::string HtmlList(std::string_view tag, const std::vector<std::string>& lines);

// The columns as a table of the page ("table.cost"): their headings, a
// row of cells each, numbers aligned right; the rows in totals (from 0)
// as totals.
std::string HtmlTable(std::span<const TextColumn> columns, std::span<const std::size_t> totals = {});
// A chart: the figure, its SVG (titled, that wide and high) and caption
// around the shapes.
std::string SvgChart(std::string_view id, std::string_view title, int width, int height, std::string_view shapes);
// A rectangle with its own title (a tooltip) and a text, at their place.
std::string SvgRect(std::string_view classes, Real x, Real y, Real width, Real height, std::string_view title);
std::string SvgText(std::string_view classes, Real x, Real y, std::string_view text);
