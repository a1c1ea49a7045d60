/*
 * Checks the drawing routines on the 80 by 25 screen: centred text, frames, shadows, the status
 * line, banners, key waiting and the whole-screen snapshot. Each test draws, then reads cells back
 * as text and colours, usually with a look at the cells just outside the drawn area. Many of the
 * routines must also give back the caller's colours and leave the cursor at column 1 of row 25.
 * The last test turns to the snapshot helpers themselves, which have to fail with a useful message
 * when the screen differs.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "tests/support/screen_snapshot.h"

namespace {
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ScriptReset(); }
  // The place where drawing routines leave the cursor, so that the next output does not depend on
  // where the last one ended.
  static void ExpectParked() {
    EXPECT_EQ(gScreen.cursorColumn, 1);
    EXPECT_EQ(gScreen.cursorRow, 25);
  }
};

TEST_F(ScreenTest, WriteCenteredStartsAtHalfTheSurplus) {
  struct Case {
    const char* text;
    int left, right, start;
  };
  // The start is left + (width - length) / 2, so "abc" and "abcd" both begin at column 4 of 1 to
  // 10. Text wider than its span sticks out on both sides: six letters in columns 20 to 23 start
  // at 19.
  const Case cases[] = {{"abc", 1, 10, 4}, {"abcd", 1, 10, 4}, {"abcdef", 20, 23, 19}, {"x", 5, 5, 5}};
  for (const auto& c : cases) {
    ScriptReset();
    WriteCentered(c.text, 3, c.left, c.right);
    EXPECT_EQ(TextAt(c.start, 3, static_cast<int>(std::string_view(c.text).size())), c.text) << c.text;
    // A blank just before the start proves that the text does not begin earlier.
    EXPECT_EQ(TextAt(c.start - 1, 3, 1), " ") << c.text;
    ExpectParked();
  }
}

TEST_F(ScreenTest, EmptyTextsBlankTheirSpanOnly) {
  // Character 176 is ░ in CP866. It makes a ground on which each blanked column shows.
  FillBackground(176, 24);
  SetColors(0, 4);
  WriteCentered("", 3, 10, 19);
  // An empty text still clears columns 10 to 19 in the current colours; the pattern survives in
  // columns 9 and 20.
  EXPECT_EQ(TextAt(9, 3, 12), "░          ░");
  EXPECT_EQ(BgAt(10, 3), 4);
  EXPECT_EQ(BgAt(20, 3), 0);
  WriteCenteredLine("", 5);
  EXPECT_EQ(RowUtf8(5), std::string(80, ' '));
  // Three bytes are one column here, since ░ takes three in UTF-8.
  EXPECT_EQ(RowUtf8(6).substr(0, 3), "░");
  ExpectParked();
}

TEST_F(ScreenTest, WriteCenteredLineCentresOnTheRow) {
  WriteCenteredLine(std::string(31, 'a'), 1);
  // The offset counts from 0, so 24 is column 25. Of the 49 spare columns, 24 go to the left and
  // 25 to the right.
  EXPECT_EQ(RowUtf8(1).find('a'), 24u);
  WriteCenteredLine(std::string(30, 'b'), 2);
  EXPECT_EQ(RowUtf8(2).find('b'), 25u);
}

TEST_F(ScreenTest, FillBackgroundCoversTheRowsAboveTheStatusLine) {
  SetColors(7, 1);
  FillBackground(176, 24);
  EXPECT_EQ(RowUtf8(1), std::string(Cp866ToUtf8(std::string(80, '\xB0'))));
  EXPECT_EQ(RowUtf8(24), RowUtf8(1));
  // The second argument is the last row to fill; the status line below it must stay as it was.
  EXPECT_EQ(RowUtf8(25), std::string(80, ' '));
  EXPECT_EQ(FgAt(40, 12), 7);
  EXPECT_EQ(BgAt(40, 12), 1);
  ExpectParked();
}

TEST_F(ScreenTest, DrawFrameSingleAndDouble) {
  DrawFrame(2, 2, 6, 4, 1);
  EXPECT_EQ(TextAt(2, 2, 5), "┌───┐");
  EXPECT_EQ(TextAt(2, 3, 5), "│   │");
  EXPECT_EQ(TextAt(2, 4, 5), "└───┘");
  // With two rows there is no room for sides, and the two edges meet directly.
  DrawFrame(10, 2, 12, 3, 2);
  EXPECT_EQ(TextAt(10, 2, 3), "╔═╗");
  EXPECT_EQ(TextAt(10, 3, 3), "╚═╝");
}

TEST_F(ScreenTest, ShadowBoxDarkensWhatLiesUnderItsShadow) {
  SetColors(7, 1);
  FillBackground(176, 24);
  SetColors(0, 3);
  DrawShadowBox(20, 1, 60, 5);
  EXPECT_EQ(TextAt(20, 1, 41), "╔" + std::string(Cp866ToUtf8(std::string(39, '\xCD'))) + "╗");
  EXPECT_EQ(TextAt(20, 3, 41), "║" + std::string(39, ' ') + "║");
  EXPECT_EQ(BgAt(40, 3), 3);
  // Right shadow: columns 61-62 of rows 2-6; below: columns 22-60 of row 6.
  for (int row = 1; row <= 7; ++row)
    for (int col = 19; col <= 63; ++col) {
      // The shadow is the box moved two columns right and one row down, less what the box itself
      // covers. It changes only colours, to 8 on 0, so the ░ underneath stays readable.
      bool shadow = ((col == 61 || col == 62) && row >= 2 && row <= 6) || (row == 6 && col >= 22 && col <= 60);
      bool box = col >= 20 && col <= 60 && row <= 5;
      if (box) continue;
      EXPECT_EQ(TextAt(col, row, 1), "░") << col << "," << row;
      EXPECT_EQ(FgAt(col, row), shadow ? 8 : 7) << col << "," << row;
      EXPECT_EQ(BgAt(col, row), shadow ? 0 : 1) << col << "," << row;
    }
  EXPECT_EQ(gScreen.fg, 0);
  EXPECT_EQ(gScreen.bg, 3);
  ExpectParked();
}

TEST_F(ScreenTest, ShadowInTheBottomRightCornerDoesNotScroll) {
  WriteAt(1, 1, "top");
  // This shadow reaches column 80 of row 25, the last cell of the screen, where ordinary output
  // could move everything up a row. The word written in row 1 would reveal that.
  DrawShadowBox(60, 20, 78, 24);
  EXPECT_EQ(TextAt(1, 1, 3), "top");
  EXPECT_EQ(TextAt(60, 20, 1), "╔");
  EXPECT_EQ(FgAt(80, 25), 8);
  EXPECT_EQ(FgAt(62, 25), 8);
}

TEST_F(ScreenTest, HintColoursFollowTheTildeAndCaretSwitches) {
  SetColors(14, 2);
  // Put straight into the last cell, column 80 of row 25, which ShowHint has to leave alone.
  gScreen.cells[24 * 80 + 79].ch = 'Z';
  ShowHint("~red~black^grey^plain{~a^b^c~d");
  EXPECT_EQ(TextAt(1, 25, 24), " redblackgreyplainabcd  ");
  // One colour for each visible character from column 2 on; the switches and the { take no column.
  // The first ~ pair encloses red 4, the first ^ pair grey 8. After the {, a is red, b and c are
  // both grey, and d is black again.
  const int expected[] = {4, 4, 4, 0, 0, 0, 0, 0, 8, 8, 8, 8, 0, 0, 0, 0, 0, 4, 8, 8, 0};
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(FgAt(2 + i, 25), expected[i]) << "column " << 2 + i;
    EXPECT_EQ(BgAt(2 + i, 25), 7);
  }
  EXPECT_EQ(TextAt(80, 25, 1), "Z");  // column 80 is never touched
  EXPECT_EQ(gScreen.fg, 14);
  EXPECT_EQ(gScreen.bg, 2);
  ExpectParked();
}

TEST_F(ScreenTest, LongHintNeverScrollsTheScreen) {
  WriteAt(1, 1, "top");
  ShowHint(std::string(200, 'h'));
  EXPECT_EQ(TextAt(1, 1, 3), "top");
  // A hint has columns 2 to 79, so 78 of the 200 letters appear and the rest are dropped.
  EXPECT_EQ(TextAt(2, 25, 78), std::string(78, 'h'));
  EXPECT_EQ(TextAt(80, 25, 1), " ");
}

TEST_F(ScreenTest, BannerBoxIsCentredAroundItsText) {
  struct Case {
    int length, row, kind, left, right, boxFg, boxBg, textFg;
  };
  // The box has an odd width for both even and odd lengths: 24 and 25 letters each get columns 26
  // to 54. Text of 24 starts at column 29 and has one blank more on its left than on its right.
  const Case cases[] = {
      {24, 12, kBannerAlert, 26, 54, 0, 4, 15},
      {25, 12, kBannerPrompt, 26, 54, 14, 1, 14},
      {10, 2, kBannerTitle, 33, 47, 0, 5, 15},
  };
  for (const auto& c : cases) {
    ScriptReset();
    SetColors(3, 6);
    std::string text(static_cast<std::size_t>(c.length), 'T');
    ShowBanner(text, c.row, c.kind);
    EXPECT_EQ(TextAt(c.left, c.row - 1, 1), "╔") << c.length;
    EXPECT_EQ(TextAt(c.right, c.row + 1, 1), "╝") << c.length;
    EXPECT_EQ(TextAt(c.left - 1, c.row - 1, 1), " ") << c.length;
    EXPECT_EQ(TextAt(c.right + 1, c.row - 1, 1), " ") << c.length;
    int start = (80 - c.length) / 2 + 1;
    EXPECT_EQ(TextAt(start, c.row, c.length), text);
    EXPECT_EQ(FgAt(start, c.row), c.textFg);
    EXPECT_EQ(BgAt(start, c.row), c.boxBg);
    EXPECT_EQ(FgAt(c.left, c.row), c.boxFg);
    // One column right of the box and level with its lower edge, where only the shadow reaches.
    EXPECT_EQ(FgAt(c.right + 1, c.row + 1), 8);  // shadow
    EXPECT_EQ(gScreen.fg, 3);
    EXPECT_EQ(gScreen.bg, 6);
    ExpectParked();
  }
}

TEST_F(ScreenTest, SignatureIsCentredInFifteenColumns) {
  SetColors(14, 1);
  ShowSignature(1, 1);
  // The text is 13 characters long and gets one blank on either side within columns 1 to 15.
  // Column 16 is read as well, to show that nothing is written past the span.
  EXPECT_EQ(TextAt(1, 1, 16), " Vatrusin Inc.  ");
  EXPECT_EQ(BgAt(15, 1), 1);
  EXPECT_EQ(BgAt(16, 1), 0);
}

TEST_F(ScreenTest, WaitKeySwallowsTheTypedAheadKeys) {
  // One call must take all three keys: the one it waits for and the two behind it. A later
  // question then cannot be answered by keys pressed too early.
  ScriptKeys({'a', 'b', 'c'});
  WaitKey();
  EXPECT_EQ(ScriptRemaining(), 0);
}

TEST_F(ScreenTest, BackgroundCountsByItsLowThreeBits) {
  SetColors(0, 15);
  // 15 & 7 is 7; the fourth bit is dropped when the colours are set, before anything is drawn.
  EXPECT_EQ(gScreen.bg, 7);
}

// The layout tests lean on the whole-screen snapshot: it must see a cell
// out of place anywhere, a row left out or too long, and say where.
TEST_F(ScreenTest, TheSnapshotSeesEveryCellAndShowsWhereTheyDiffer) {
  SetColors(14, 1);
  WriteAt(1, 1, "ab");
  WriteAt(79, 25, "░"_cp);
  const std::string last = std::string(78, ' ') + "░";
  // The n at the end is needed: a short row repeats its last letter, so a row ending in y would
  // claim the colours of column 80 too.
  const std::string lastColours = std::string(78, 'n') + "yn";
  const std::string tooLong(81, 'a');
  // clang-format off
  EXPECT_TRUE(ScreenShows({"ab", "", "", "", "", "", "", "", "", "", "", "", "",
                           "", "", "", "", "", "", "", "", "", "", "", last}));
  // Row 1 is written as "yyn": two coloured cells, then n repeated up to column 80.
  EXPECT_TRUE(ScreenColoured({{'n', 7, 0}, {'y', 14, 1}}, {"yyn", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n",
                                                           "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", lastColours}));
  struct Case {
    const char* name;
    ::testing::AssertionResult result;
    const char* said;
  };
  // The results are worked out while the table is built, all against the same screen, so nothing
  // may be drawn in between. Each case has one thing wrong: a letter, a mark near the end, the
  // number of rows, a row's length, a colour or the legend.
  const Case cases[] = {
      {"a cell of text", ScreenShows({"aB", "", "", "", "", "", "", "", "", "", "", "", "",
                                      "", "", "", "", "", "", "", "", "", "", "", last}),
       "row 1:\n  expected |aB"},
      {"the last cell but one", ScreenShows({"ab", "", "", "", "", "", "", "", "", "", "", "", "",
                                             "", "", "", "", "", "", "", "", "", "", "", ""}),
       "                                                                              ^ \n"},
      {"a row too few", ScreenShows({"ab", "", "", "", "", "", "", "", "", "", "", "", "",
                                     "", "", "", "", "", "", "", "", "", "", last}),
       "gives 24 rows of 25"},
      {"a row too long", ScreenShows({tooLong, "", "", "", "", "", "", "", "", "", "", "", "",
                                      "", "", "", "", "", "", "", "", "", "", "", last}),
       "row 1 of the test is longer than the screen"},
      {"a cell's colours", ScreenColoured({{'n', 7, 0}, {'y', 14, 1}}, {"n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n",
                                                                       "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n"}),
       "\"yyn\",\n"},
      {"colours the legend lacks", ScreenColoured({{'n', 7, 0}}, {"yyn", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n",
                                                                  "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n"}),
       "actual   |??nnn"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result) << c.name;
    // Only a part of the message is looked for, enough to show that it names the right row or
    // prints the actual cells.
    EXPECT_NE(std::string(c.result.message()).find(c.said), std::string::npos) << c.name << c.result.message();
  }
}
}  // namespace
