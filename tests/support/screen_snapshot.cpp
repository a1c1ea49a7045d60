/*
 * Reads the screen into a grid of characters or of colour letters and compares it with the rows a
 * test gives. Compare pads short expected rows through Cells, collects the rows that differ and,
 * on failure, prints the whole actual grid through Literal. Literal drops just what Cells fills in
 * again, so the printed rows can serve as the new expectation. That holds because each caller
 * passes the matching fill: a blank for text, 0 for colours.
 */
#include "tests/support/screen_snapshot.h"

#include <array>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/terminal/screen.h"

namespace {
using Row = std::array<char32_t, kScreenColumns>;

std::string Utf8(const Row& row) {
  std::string text;
  for (char32_t c : row) AppendUtf8(text, c);
  return text;
}

// As a test writes it, a literal: a row of text without its trailing
// blanks, a row of colour letters without the repeats of its last one.
std::string Literal(const Row& row, bool colours) {
  // A colour row "kkkwww" is cut to "kkkw", and at least one letter stays to be repeated. A blank
  // text row becomes an empty literal.
  std::string text = Utf8(row);
  std::size_t end = text.size();
  if (colours)
    while (end > 1 && text[end - 1] == text[end - 2]) --end;
  else
    while (end > 0 && text[end - 1] == ' ') --end;
  std::string out = "\"";
  for (char c : text.substr(0, end)) {
    // Quotes and backslashes are escaped so that the output is valid C++.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\",";
}

// The expected row in cells: shorter rows are filled with `fill`, or with
// their own last character when `fill` is 0. False when it is too long.
bool Cells(std::string_view utf8, char32_t fill, Row& row) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = DecodeUtf8(utf8, i);
    // A character is left over though the row is full. The row is then only partly meaningful and
    // the caller skips it.
    if (n == row.size()) return false;
    row[n++] = c;
  }
  // An empty colour row has no last character to repeat and is filled with blanks.
  if (fill == 0) fill = n > 0 ? row[n - 1] : U' ';
  for (; n < row.size(); ++n) row[n] = fill;
  return true;
}

::testing::AssertionResult Compare(const char* what, std::initializer_list<std::string_view> expected,
                                   const std::vector<Row>& actual, char32_t fill) {
  std::string failures;
  // A wrong number of rows is a failure in itself; the rows both sides have are still compared.
  if (expected.size() != actual.size())
    failures +=
        "the test gives " + std::to_string(expected.size()) + " rows of " + std::to_string(actual.size()) + "\n";
  int number = 0;
  for (std::string_view text : expected) {
    if (++number > static_cast<int>(actual.size())) break;
    const Row& is = actual[static_cast<std::size_t>(number - 1)];
    Row want{};
    if (!Cells(text, fill, want)) {
      failures += "row " + std::to_string(number) + " of the test is longer than the screen\n";
      continue;
    }
    if (want == is) continue;
    std::string marks;
    // One mark for each cell, set under the two rows by an indent as wide as their "expected |"
    // prefix.
    for (std::size_t k = 0; k < want.size(); ++k) marks += want[k] == is[k] ? ' ' : '^';
    failures += "row " + std::to_string(number) + ":\n  expected |" + Utf8(want) + "|\n  actual   |" + Utf8(is) +
                "|\n            " + marks + "\n";
  }
  if (failures.empty()) return ::testing::AssertionSuccess();
  std::string screen;
  for (const Row& row : actual) screen += "      " + Literal(row, fill == 0) + "\n";
  return ::testing::AssertionFailure() << "the screen's " << what << " differ\n"
                                       << failures << "the screen's " << what << " as they are:\n"
                                       << screen;
}
}  // namespace

::testing::AssertionResult ScreenShows(std::initializer_list<std::string_view> rows) {
  std::vector<Row> actual(kScreenRows);
  // Screen positions count from 1, the grid from 0.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c)
      actual[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = kCp866ToUnicode[ScreenCellAt(c, r).ch];
  return Compare("rows", rows, actual, U' ');
}

::testing::AssertionResult ScreenColoured(std::initializer_list<ColourKey> legend,
                                          std::initializer_list<std::string_view> rows) {
  std::vector<Row> actual(kScreenRows);
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      const ScreenCell& cell = ScreenCellAt(c, r);
      // A colour pair not in the legend stays '?', so it shows up as a difference unless the test
      // expects that mark. If two entries name the same pair, the later one wins.
      char32_t key = U'?';
      for (const ColourKey& k : legend)
        if (k.fg == cell.fg && k.bg == cell.bg) key = static_cast<unsigned char>(k.key);
      actual[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = key;
    }
  return Compare("colours", rows, actual, 0);
}
