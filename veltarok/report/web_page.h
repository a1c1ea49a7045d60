// What every web page of the exports shares: one self-contained UTF-8
// page whose policy forbids loading anything and running any script,
// the look of its tables, charts and warning boxes, laid out for A4.
#pragma once
#include <string>
#include <string_view>
#include <vector>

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
