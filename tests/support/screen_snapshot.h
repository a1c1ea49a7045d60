// The whole screen at once, for the tests of a screen's layout: its 25
// rows of text as the test writes them (UTF-8) and, where they matter,
// their colours, each compared whole. A failure names the rows that
// differ, marks their columns, and shows the whole screen as it is,
// written as the rows of a test.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

// The 25 rows of text, top to bottom; a row written shorter than 80
// characters ends in blanks.
::testing::AssertionResult ScreenShows(std::initializer_list<std::string_view> rows);

// A letter that stands for the colours of a cell in a colour snapshot.
struct ColourKey {
  char key;
  int fg;
  int bg;
};

// The 25 rows of colours, a letter of the legend for each cell ('?' for
// colours the legend lacks); a row written shorter repeats its last letter
// up to column 80.
::testing::AssertionResult ScreenColoured(std::initializer_list<ColourKey> legend,
                                          std::initializer_list<std::string_view> rows);
