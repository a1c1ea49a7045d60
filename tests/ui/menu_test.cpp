/*
 * Plays key scripts against the menus, the yes/no questions and the framed list, then checks what
 * they return and which cells they leave in which colours. Menus stay on the screen after the
 * choice, so their drawing can be read once MenuSelect has returned. A yes/no question blanks its
 * line when answered; to see it drawn, the script is left without Enter and the exception stops it
 * halfway. Colours are set before each drawing, because the widgets paint their normal parts in
 * the current ones.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "ui/screen.h"

namespace {
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { ScriptReset(); }
  std::vector<std::string> items{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  // The 9-item menu in the box (3,6)-(53,16), black on cyan, white on black.
  int Run(int current) {
    SetColors(0, 3);
    return MenuSelect({.left = 3, .top = 6, .right = 53, .bottom = 16, .highlightFg = 15, .highlightBg = 0}, items,
                      current);
  }
};

TEST_F(MenuTest, ItemsLiveOnTheRowsInsideTheBox) {
  ScriptKey(kKeyEnter);
  EXPECT_EQ(Run(3), 3);
  EXPECT_EQ(TextAt(3, 6, 1), "╔");
  EXPECT_EQ(TextAt(53, 16, 1), "╝");
  // The inside is 49 columns wide, so three letters start at 4 + (49 - 3) / 2 = 27. For the four
  // letters below the division rounds down and gives 26.
  EXPECT_EQ(TextAt(27, 7, 3), "one");  // centred in columns 4..52
  EXPECT_EQ(TextAt(26, 15, 4), "nine");
  // The current item is a highlight bar over columns 5..51.
  EXPECT_EQ(BgAt(5, 9), 0);
  EXPECT_EQ(BgAt(51, 9), 0);
  EXPECT_EQ(BgAt(4, 9), 3);
  EXPECT_EQ(BgAt(52, 9), 3);
  EXPECT_EQ(FgAt(26, 9), 15);
  EXPECT_EQ(BgAt(26, 8), 3);
  EXPECT_EQ(FgAt(26, 8), 0);
  EXPECT_EQ(gScreen.fg, 0);  // normal colours back
  EXPECT_EQ(gScreen.bg, 3);
  EXPECT_EQ(gScreen.cursorRow, 25);
  EXPECT_EQ(gScreen.cursorColumn, 1);
}

TEST_F(MenuTest, KeysMoveTheCurrentItem) {
  struct Case {
    const char* name;
    int start;
    std::vector<int> keys;
    int chosen;
  };
  // Esc does not cancel: it returns the last item, wherever the bar was. A starting item outside 1
  // to 9 is moved to the nearer end before the first key is read.
  const Case cases[] = {
      {"Enter", 4, {kKeyEnter}, 4},
      {"Down", 4, {0, kScanDown, kKeyEnter}, 5},
      {"Down wraps", 9, {0, kScanDown, kKeyEnter}, 1},
      {"Up", 4, {0, kScanUp, kKeyEnter}, 3},
      {"Up wraps", 1, {0, kScanUp, kKeyEnter}, 9},
      {"PgDn", 2, {0, kScanPgDn, kKeyEnter}, 9},
      {"End", 2, {0, kScanEnd, kKeyEnter}, 9},
      {"PgUp", 7, {0, kScanPgUp, kKeyEnter}, 1},
      {"Home", 7, {0, kScanHome, kKeyEnter}, 1},
      {"Esc", 2, {kKeyEsc}, 9},
      {"Esc after moving", 2, {0, kScanDown, kKeyEsc}, 9},
      {"letters and digits", 2, {'a', '1', 'T', ' ', kKeyTab, kKeyEnter}, 2},
      {"other extended keys", 2, {0, kScanLeft, 0, kScanRight, 0, kScanDelete, kKeyEnter}, 2},
      {"current above count", 12, {kKeyEnter}, 9},
      {"current below 1", -3, {kKeyEnter}, 1},
  };
  for (const auto& c : cases) {
    ScriptReset();
    for (int k : c.keys) ScriptKey(k);
    EXPECT_EQ(Run(c.start), c.chosen) << c.name;
    EXPECT_EQ(ScriptRemaining(), 0) << c.name;
  }
}

TEST_F(MenuTest, BarFollowsTheMovesOnScreen) {
  ScriptKeys({0, kScanDown, kKeyEnter});
  Run(1);
  // Row 7 has to return to the normal background when the bar moves down to row 8; otherwise two
  // items would look chosen.
  EXPECT_EQ(BgAt(26, 7), 3);
  EXPECT_EQ(BgAt(26, 8), 0);
}

TEST_F(MenuTest, SundukFormTakesNoBottom) {
  std::vector<std::string> three{"a", "b", "c"};
  ScriptKey(kKeyEnter);
  SetColors(0, 3);
  // Without .bottom the height follows from the items: 4 + 3 + 1 puts the lower edge on row 8.
  EXPECT_EQ(MenuSelect({.left = 10, .top = 4, .right = 30, .highlightFg = 15, .highlightBg = 0}, three, 2), 2);
  EXPECT_EQ(TextAt(10, 8, 1), "╚");  // bottom = top + count + 1
  EXPECT_EQ(TextAt(10, 7, 1), "║");
}

TEST_F(MenuTest, MainMenuHighlightBackgroundCountsAsLightGrey) {
  ScriptKey(kKeyEnter);
  SetColors(0, 3);
  MenuSelect({.left = 3, .top = 6, .right = 53, .bottom = 16, .highlightFg = 0, .highlightBg = 15}, items, 1);
  // A background has three bits, so 15 is drawn as 15 & 7 = 7.
  EXPECT_EQ(BgAt(26, 7), 7);
}

// A scrolling window shows other items on its rows: a name as wide as the
// inside of the box leaves nothing behind when a shorter one takes its row.
TEST_F(MenuTest, ScrollingClearsTheWholeRow) {
  std::vector<std::string> names{"A12345678.KSD", "B.KSD", "C.KSD"};
  // Two rows show three names. The first Down moves the bar to the second row, the next one
  // scrolls, and B.KSD takes the row where the longer first name stood.
  ScriptKeys({0, kScanDown, 0, kScanDown, kKeyEnter});
  SetColors(0, 3);
  EXPECT_EQ(MenuSelect({.left = 30, .top = 9, .right = 45, .rows = 2, .highlightFg = 15, .highlightBg = 0}, names, 1),
            3);
  // The inside has 14 columns; five letters leave nine blanks, four before the name and five after
  // it.
  EXPECT_EQ(TextAt(30, 10, 16), "║    B.KSD     ║");
  EXPECT_EQ(TextAt(30, 11, 16), "║    C.KSD     ║");
  EXPECT_EQ(BgAt(31, 11), 3) << "the bar as wide as ever";
  EXPECT_EQ(BgAt(32, 11), 0);
}

struct YesNoCase {
  const char* name;
  std::vector<int> keys;
  bool yes;
};

TEST(ChooseYesNo, DefaultsToNoAndSwitchesWithLeftAndRight) {
  // Each arrow switches between the two answers, so Left twice is back at No. The letters M and K
  // have the codes 77 and 75, the same numbers as the scan codes of Right and Left, and they
  // switch the answer too.
  const YesNoCase cases[] = {
      {"Enter at once", {kKeyEnter}, false},
      {"Right", {0, kScanRight, kKeyEnter}, true},
      {"Left", {0, kScanLeft, kKeyEnter}, true},
      {"Left Left", {0, kScanLeft, 0, kScanLeft, kKeyEnter}, false},
      {"M typed", {'M', kKeyEnter}, true},
      {"K typed", {'K', kKeyEnter}, true},
      {"Esc does not close", {kKeyEsc, 0, kScanRight, kKeyEsc, kKeyEnter}, true},
      {"other keys", {'y', 0, kScanUp, kKeyTab, kKeyEnter}, false},
  };
  for (const auto& c : cases) {
    ScriptReset();
    for (int k : c.keys) ScriptKey(k);
    EXPECT_EQ(ChooseYesNo("Q?", 5, 3, 11), c.yes) << c.name;
    EXPECT_EQ(ScriptRemaining(), 0) << c.name;
  }
}

TEST(ChooseYesNo, ShowsTheChoiceThenBlanksItsLine) {
  ScriptReset();
  SetColors(9, 1);
  // A key script cannot look at the screen between keys, so check the
  // drawing with a question answered at once and look at what is left.
  WriteAt(1, 3, std::string(30, '.'));
  ScriptKeys({0, kScanRight, kKeyEnter});
  EXPECT_TRUE(ChooseYesNo("Q?", 5, 3, 11));
  // Question (2) + " Да" (3) + " Нет" (4): columns 5..13 are blanked.
  EXPECT_EQ(TextAt(1, 3, 15), "....         ..");
  EXPECT_EQ(BgAt(5, 3), 1);
}

TEST(AskYesNo, DrawsItsBoxAndAsksInside) {
  ScriptReset();
  SetColors(9, 1);
  std::string_view q = "Вы действительно хотите выйти из программы?"_cp;
  // The size is in CP866 bytes, which are columns here. The positions below depend on it: the
  // question starts at column 14, " Да" at 57 and " Нет" at 60.
  ASSERT_EQ(q.size(), 43u);
  // Stop the question with a script that runs out, to see it drawn.
  ScriptKeys({0, kScanRight});
  EXPECT_THROW(AskYesNo(q, 12, 12, 9, 11), KeyScriptExhausted);
  EXPECT_EQ(TextAt(12, 12, 1), "╔");
  // Question and answers take 43 + 7 columns, and a frame and a blank at each side add four: 54
  // columns, from 12 to 65.
  EXPECT_EQ(TextAt(65, 14, 1), "╝");
  EXPECT_EQ(TextAt(14, 13, 43 + 7), "Вы действительно хотите выйти из программы? Да Нет");
  EXPECT_EQ(FgAt(14, 13), 9);
  EXPECT_EQ(FgAt(58, 13), 11);  // " Да" chosen
  EXPECT_EQ(FgAt(61, 13), 9);
  EXPECT_EQ(BgAt(58, 13), 1);
  EXPECT_EQ(gScreen.cursorRow, 25);
}

TEST(AskYesNo, NoIsHighlightedFirst) {
  ScriptReset();
  SetColors(9, 1);
  // The script is empty, so the question is drawn and then stops at its first key, before a choice
  // can move.
  EXPECT_THROW(AskYesNo("Q?", 10, 10, 9, 11), KeyScriptExhausted);
  EXPECT_EQ(FgAt(15, 11), 9);   // " Да"
  EXPECT_EQ(FgAt(18, 11), 11);  // " Нет"
}

TEST(ShowList, ShowsAtMostHeightMinusTwoFittedItems) {
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) names.push_back("name" + std::to_string(i));
  // A leading backslash and r are not shown; they push the rest of the item to the right edge.
  names[0] = "\\rR";
  names[1] = "a-very-long-name-here";
  ScriptReset();
  SetColors(0, 3);
  // A height of 8 leaves six rows between the edges, so the list ends with name6 although ten are
  // asked for. An item too long for the 10 columns keeps its first nine characters and ends in >.
  ShowList(10, 5, 12, 8, 10, 14, names);
  EXPECT_EQ(TextAt(10, 5, 12), "╔══════════╗");
  EXPECT_EQ(TextAt(11, 6, 10), "         R");
  EXPECT_EQ(TextAt(11, 7, 10), "a-very-lo>");
  EXPECT_EQ(TextAt(11, 11, 10), "name6     ");
  EXPECT_EQ(TextAt(10, 12, 12), "╚══════════╝");
  EXPECT_EQ(FgAt(11, 8), 14);
  EXPECT_EQ(gScreen.fg, 0);  // colours restored

  ScriptReset();
  // Here the count is the smaller limit: three items are shown and the rows below them stay blank,
  // though names holds ten.
  ShowList(10, 5, 12, 8, 3, 14, names);
  EXPECT_EQ(TextAt(11, 8, 10), "name3     ");
  EXPECT_EQ(TextAt(11, 9, 10), "          ");
}
}  // namespace
