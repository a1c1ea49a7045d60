// Pages of tables beside the full report: no line wider and no page
// longer than the report's, a table too long or too wide for a page
// continued with its head and key columns again, nothing lost.
#include "veltarok/report/text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return parts;
    at = end + separator.size();
  }
}

TextColumn Column(const std::string& heading, int rows, int width, bool left = false) {
  TextColumn c{heading, {}, left};
  for (int r = 0; r < rows; ++r) {
    std::string cell = heading + "." + std::to_string(r);
    c.cells.push_back(cell +
                      std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(cell.size()))), 'x'));
  }
  return c;
}

// Every page within the print's bounds, every line but the last ended by CR LF.
std::vector<std::string> Pages(const TextPages& pages) {
  EXPECT_TRUE(pages.text.ends_with("\r\n"));
  std::vector<std::string> all = Split(pages.text, "\f");
  for (const std::string& page : all) {
    const std::vector<std::string> lines = Split(page, "\r\n");
    EXPECT_LE(static_cast<int>(lines.size()) - 1, kPageLength);
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find('\n'), std::string::npos);
      // A frame character is one CP866 byte.
      EXPECT_LE(static_cast<int>(line.size()), kPageWidth) << line;
    }
  }
  return all;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(TextPages, ALongTableGoesOnUnderItsHeadOnTheNextPage) {
  TextPages pages;
  const TextColumn columns[] = {Column("name", 150, 20, true), Column("value", 150, 10)};
  AddTable(pages, "TITLE", columns);
  const std::vector<std::string> all = Pages(pages);
  EXPECT_GE(all.size(), 3u);
  for (const std::string& page : all) EXPECT_EQ(Count(page, "TITLE"), 1u);
  for (int r = 0; r < 150; ++r) EXPECT_EQ(Count(pages.text, "name." + std::to_string(r) + "x"), 1u) << r;
  EXPECT_LT(pages.text.find("name.149"), pages.text.size());
  EXPECT_LT(pages.text.find("name.0x"), pages.text.find("name.1x"));
}

TEST(TextPages, ATableThatAPageHoldsIsNotSplit) {
  TextPages pages;
  const TextColumn filler[] = {Column("filler", 40, 10)};
  AddTable(pages, "FIRST", filler);
  const TextColumn small[] = {Column("small", 12, 10)};
  AddTable(pages, "SECOND", small);
  const std::vector<std::string> all = Pages(pages);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(Count(all[1], "SECOND"), 1u);
  EXPECT_EQ(Count(all[1], "small."), 12u);
}

TEST(TextPages, AWideTableRepeatsItsKeyColumnsWithTheValueColumnsThatFit) {
  TextPages pages;
  const TextColumn keys[] = {Column("key", 5, 30, true)};
  std::vector<TextColumn> values;
  for (int i = 0; i < 12; ++i) values.push_back(Column("v" + std::to_string(i), 5, 14));
  AddWideTable(pages, "WIDE", keys, values);
  Pages(pages);
  // 30 + 2 for the key column, 15 for each value column: 3 to a table.
  EXPECT_EQ(Count(pages.text, "WIDE"), 4u);
  EXPECT_EQ(Count(pages.text, "key.0x"), 4u);
  for (const TextColumn& v : values) EXPECT_EQ(Count(pages.text, v.heading + ".4"), 1u) << v.heading;
  EXPECT_LT(pages.text.find("v0.0"), pages.text.find("v11.0"));
}
