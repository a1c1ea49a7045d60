// The virtual screen's teletype rules, on which the copy log and every
// console-like output rely: writing wraps at the window's right edge,
// scrolls the window (and only the window) after its last cell, CR and LF
// move, and places outside the window are ignored.
#include "platform/terminal/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The characters of a row from column `from` to `to`.
std::string Span(int row, int from, int to) {
  return ScreenRowText(row).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

class VirtualScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ScreenReset(); }
};

struct WriteCase {
  const char* name;
  const char* text;
  // Window 11..15 x 3..5 (five columns, three rows), after writing the text:
  const char* rows[3];
  int cursorColumn, cursorRow;  // window-relative
};

TEST_F(VirtualScreenTest, WritingWrapsAndScrollsInsideTheWindow) {
  const WriteCase cases[] = {
      {"short text stays on the first row", "abc", {"abc  ", "     ", "     "}, 4, 1},
      {"the last column moves to the next row", "abcde", {"abcde", "     ", "     "}, 1, 2},
      {"a longer text wraps", "abcdefg", {"abcde", "fg   ", "     "}, 3, 2},
      {"the last cell scrolls the window", "abcdefghijklmno", {"fghij", "klmno", "     "}, 1, 3},
      {"more text keeps scrolling", "abcdefghijklmnopqrstu", {"klmno", "pqrst", "u    "}, 2, 3},
      {"CR returns to the window's left edge", "abc\rX", {"Xbc  ", "     ", "     "}, 2, 1},
      {"LF moves to the next row's start", "ab\ncd", {"ab   ", "cd   ", "     "}, 3, 2},
      {"LF on the last row scrolls", "a\nb\nc\nd", {"b    ", "c    ", "d    "}, 2, 3},
      {"CR LF as a line end", "ab\r\ncd\r\n", {"ab   ", "cd   ", "     "}, 1, 3},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenReset();
    ScreenClearWindow();
    for (int row = 1; row <= kScreenRows; ++row) {
      ScreenGotoXY(1, row);
      ScreenWrite(std::string(row == kScreenRows ? 79 : 80, '.'));  // the whole screen marked
    }
    ScreenSetWindow(11, 3, 15, 5);
    ScreenSetColors(14, 1);
    ScreenClearWindow();
    ScreenWrite(c.text);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(c.rows[r], Span(3 + r, 11, 15)) << "window row " << r + 1;
    EXPECT_EQ(c.cursorColumn, ScreenWhereX());
    EXPECT_EQ(c.cursorRow, ScreenWhereY());
    // Nothing outside the window moved.
    for (int row = 2; row <= 6; ++row) {
      EXPECT_EQ(std::string(10, '.'), Span(row, 1, 10)) << "row " << row;
      EXPECT_EQ(std::string(65, '.'), Span(row, 16, 80)) << "row " << row;
    }
    EXPECT_EQ(std::string(80, '.'), ScreenRowText(2));
    EXPECT_EQ(std::string(80, '.'), ScreenRowText(6));
  }
}

TEST_F(VirtualScreenTest, ALineScrolledInTakesTheCurrentColours) {
  ScreenSetWindow(1, 1, 4, 2);
  ScreenSetColors(7, 0);
  ScreenWrite("abcdef");
  ScreenSetColors(15, 1);
  ScreenWrite("\n");
  EXPECT_EQ(' ', ScreenCellAt(1, 2).ch);
  EXPECT_EQ(15, ScreenCellAt(1, 2).fg);
  EXPECT_EQ(1, ScreenCellAt(1, 2).bg);
  EXPECT_EQ('e', ScreenCellAt(1, 1).ch) << "the second line moved up";
}

TEST_F(VirtualScreenTest, PlacesOutsideTheWindowAreIgnored) {
  ScreenSetWindow(10, 10, 19, 12);
  ScreenGotoXY(3, 2);
  for (auto [column, row] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 4}, {-5, -5}}) {
    ScreenGotoXY(column, row);
    EXPECT_EQ(3, ScreenWhereX()) << column << "," << row;
    EXPECT_EQ(2, ScreenWhereY()) << column << "," << row;
  }
  EXPECT_EQ(' ', ScreenCharAt(11, 1)) << "reading outside the window gives a blank";
}

TEST_F(VirtualScreenTest, AWindowIsHeldInsideTheScreen) {
  ScreenSetWindow(70, 20, 200, 300);
  EXPECT_EQ(80, gScreen.winRight);
  EXPECT_EQ(25, gScreen.winBottom);
  ScreenSetWindow(50, 10, 40, 5);  // right and bottom before left and top
  EXPECT_EQ(50, gScreen.winRight);
  EXPECT_EQ(10, gScreen.winBottom);
}
}  // namespace
