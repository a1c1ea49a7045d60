// CSV as the exports write it for spreadsheets of a Russian locale:
// ";" between fields, decimal commas, CR LF, and the whole file UTF-8
// with a byte-order mark.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One row of CP866 fields, each quoted where a reader would otherwise
// split it or lose its blanks.
std::string CsvRow(std::span<const std::string> fields);
std::string CsvRow(std::initializer_list<std::string_view> fields);
// A number's text with a decimal comma.
std::string CsvDecimal(std::string text);
// A figure of a table as a spreadsheet reads a number: a decimal comma,
// no "+"; a text that is no number ("-", a mark) as it is.
std::string CsvFigure(std::string_view text);
// The rows (CP866) as the file: the byte-order mark, then UTF-8.
std::string CsvFile(std::string_view cp866Rows);
