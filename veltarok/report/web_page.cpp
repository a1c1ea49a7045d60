#include "veltarok/report/web_page.h"

#include "platform/dos/cp866.h"

namespace {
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
  for (char c : Cp866TextToUtf8(cp866)) {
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
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n" + std::string(kHead) + std::string(style) +
         "</style>\n<title>" + HtmlText(title) + "</title>\n</head>\n<body>\n";
}

std::string HtmlList(std::string_view tag, const std::vector<std::string>& lines) {
  std::string list = "<" + std::string(tag) + ">\n";
  for (const std::string& line : lines) list += "<li>" + HtmlText(line) + "</li>\n";
  return list + "</" + std::string(tag) + ">\n";
}
