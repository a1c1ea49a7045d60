/*
 * Drives the line editor and the number fields built on it with scripted keys, then looks at the
 * screen cells, the cursor and the returned value. A field that is still open is examined by
 * letting the script run out: the exception leaves the screen as it was at that moment. A finished
 * field is examined through its result, the blank span it leaves and the number of keys not read.
 * The script and gScreen are shared by the tests, so SetUp and the table loops reset them before
 * new keys are queued.
 */
#include "ui/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "ui/screen.h"

namespace {
constexpr int kColumn = 10;
constexpr int kRow = 5;

// Keys as a table entry: plain codes, extended keys as 0 and the scan code.
void Script(const std::vector<int>& keys) {
  for (int k : keys) ScriptKey(k);
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptReset();
    // These stand for the caller's colours. The fields are opened in 14 on 2, so a cell tells by
    // its background whether it belongs to the field or to its surroundings.
    SetColors(7, 1);
  }

  // Runs the editor until the script runs out, to look at the field while
  // it is still open. Returns the field's text; column gets the cursor.
  static std::string OpenField(int width, std::string_view initial, const std::vector<int>& keys, int& column,
                               std::string_view undefinedText = {}) {
    // The keys are queued behind whatever the script still holds, so a second call within a test
    // needs a ScriptReset first.
    Script(keys);
    EXPECT_THROW(EditLine(kColumn, kRow, width, 14, 2, initial, undefinedText), KeyScriptExhausted);
    // The screen's cursor column becomes a column of the field counted from 1: screen column 13 is
    // column 4 of a field that starts at 10.
    column = gScreen.cursorColumn - kColumn + 1;
    EXPECT_EQ(gScreen.cursorRow, kRow);
    return TextAt(kColumn, kRow, width);
  }
};

constexpr int kHome = kScanHome, kEnd = kScanEnd, kLeft = kScanLeft, kRight = kScanRight, kDel = kScanDelete;

struct EditCase {
  const char* name;
  int width;
  const char* initial;
  std::vector<int> keys;
  const char* field;  // shown while the editor runs
  // Counted from 1 within the field, not across the screen.
  int cursor;
};

// A field of width 4 holds three characters and keeps its last column for the cursor. Typing 3, 6,
// 5 therefore leaves the cursor in column 4, and a further 7 replaces the 5 instead of moving on.
// An insertion at the front of "123" pushes the 3 out for the same reason.
TEST_F(InputTest, EditorKeys) {
  const EditCase cases[] = {
      {"typing in an empty field", 4, "", {'3', '6', '5'}, "365 ", 4},
      {"typing in the last column replaces", 4, "", {'3', '6', '5', '7'}, "367 ", 4},
      {"insert drops column width-1", 4, "123", {'9'}, "912 ", 2},
      {"insert in the middle", 6, "abd", {0, kRight, 0, kRight, 'c'}, "abcd  ", 4},
      {"Backspace in column 1", 4, "12", {kKeyBackspace}, "12  ", 1},
      {"Backspace", 6, "abcd", {0, kEnd, kKeyBackspace}, "abc   ", 4},
      {"Backspace in the middle", 6, "abcd", {0, kRight, 0, kRight, kKeyBackspace}, "acd   ", 2},
      {"Delete", 6, "abcd", {0, kDel}, "bcd   ", 1},
      {"Delete in column width", 4, "abc", {0, kEnd, 0, kDel}, "abc ", 4},
      {"Delete before the last character", 4, "abc", {0, kRight, 0, kRight, 0, kDel}, "ab  ", 3},
      {"Left stops at column 1", 4, "ab", {0, kLeft, 0, kLeft}, "ab  ", 1},
      {"Right stops at column width", 4, "ab", {0, kRight, 0, kRight, 0, kRight, 0, kRight, 0, kRight}, "ab  ", 4},
      {"Home", 6, "abc", {0, kEnd, 0, kHome}, "abc   ", 1},
      {"End after the last non-blank", 6, "12 4", {0, kEnd}, "12 4  ", 5},
      {"End in a blank field", 6, "", {0, kRight, 0, kRight, 0, kEnd}, "      ", 3},
      {"Alt+S restores the initial text", 6, "ab", {'x', 'y', 0, kEnd, 0, kScanAltS}, "ab    ", 1},
      {"Up, Down, Esc and other keys do nothing",
       5,
       "ab",
       {0, kScanUp, 0, kScanDown, kKeyEsc, 0, kScanPgUp, 1, 127 + 49},
       "ab   ",
       1},
      {"box drawing and codes above 243 are ignored", 5, "", {176, 200, 223, 244, 255, 7}, "     ", 1},
      {"the initial text is cut to width-1", 4, "abcdef", {}, "abc ", 1},
  };
  for (const auto& c : cases) {
    ScriptReset();
    int column = 0;
    EXPECT_EQ(OpenField(c.width, c.initial, c.keys, column), c.field) << c.name;
    EXPECT_EQ(column, c.cursor) << c.name;
  }
}

TEST_F(InputTest, AcceptedCharacters) {
  // 32..175 and 224..243: ASCII, Cyrillic, Ё ё Є є.
  int column = 0;
  // The codes sit on the edges of the two accepted ranges, with a few from inside. Nine characters
  // fill columns 1 to 9 of the field, which puts the cursor in column 10.
  std::vector<int> keys{32, 'z', 127, 128, 175, 224, 239, 240, 243};
  std::string shown = OpenField(11, "", keys, column);
  std::string expected = Cp866ToUtf8(std::string("\x20z\x7F\x80\xAF\xE0\xEF\xF0\xF3  ", 11));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(column, 10);
}

TEST_F(InputTest, FieldHasItsColoursAndTheCursorShows) {
  int column = 0;
  OpenField(6, "ab", {}, column);
  EXPECT_EQ(FgAt(kColumn, kRow), 14);
  EXPECT_EQ(BgAt(kColumn + 5, kRow), 2);
  // The field covers columns 10 to 15; column 16 is the first beyond it and keeps the background
  // of the reset screen.
  EXPECT_EQ(BgAt(kColumn + 6, kRow), 0);
  EXPECT_TRUE(gScreen.cursorVisible);
  // While the editor runs, the window is narrowed to the field. The result test below checks that
  // it is widened again.
  EXPECT_EQ(gScreen.winLeft, kColumn);
  EXPECT_EQ(gScreen.winRight, kColumn + 5);
}

struct ResultCase {
  const char* name;
  const char* initial;
  std::vector<int> keys;
  const char* result;
};

// In a field of 8 the path "/home/user/x" shows as "/home/u". Enter alone gives back the whole
// path, but after one Delete the visible "home/u" is the result and the hidden rest is lost.
TEST_F(InputTest, ResultIsTheFieldWithoutTrailingBlanks) {
  const ResultCase cases[] = {
      {"unchanged", "abc", {kKeyEnter}, "abc"},
      {"inner and leading blanks stay", "", {' ', '5', ' ', '6', ' ', ' ', kKeyEnter}, " 5 6"},
      {"blank field", "", {' ', ' ', kKeyEnter}, ""},
      {"Tab ends like Enter", "ab", {'x', kKeyTab}, "xab"},
      {"Esc does not abandon", "ab", {'x', kKeyEsc, kKeyEnter}, "xab"},
      {"Alt+S and more typing", "ab", {'x', 0, kScanAltS, 0, kEnd, 'c', kKeyEnter}, "abc"},
      {"a text longer than the field comes back whole when unchanged", "/home/user/x", {kKeyEnter}, "/home/user/x"},
      {"a changed long text is what the field shows", "/home/user/x", {0, kScanDelete, kKeyEnter}, "home/u"},
  };
  for (const auto& c : cases) {
    ScriptReset();
    SetColors(7, 1);
    // The dots make the cleared span measurable: columns 10 to 17 must turn blank while the dots
    // in columns 9 and 18 stay.
    WriteAt(1, kRow, std::string(80, '.'));
    Script(c.keys);
    EXPECT_EQ(EditLine(kColumn, kRow, 8, 14, 2, c.initial), c.result) << c.name;
    // Nothing left over means that the editor stopped at the ending key and not before it.
    EXPECT_EQ(ScriptRemaining(), 0) << c.name;
    // The field is gone, cleared in the caller's colours.
    EXPECT_EQ(TextAt(kColumn - 1, kRow, 10), ".        .") << c.name;
    EXPECT_EQ(BgAt(kColumn, kRow), 1) << c.name;
  }
  // Once closed, the editor has hidden the cursor, restored the full window and the caller's
  // colours, and moved the cursor to column 1 of row 25. These are read after the last case of the
  // table.
  EXPECT_FALSE(gScreen.cursorVisible);
  EXPECT_EQ(gScreen.winLeft, 1);
  EXPECT_EQ(gScreen.winBottom, 25);
  EXPECT_EQ(gScreen.fg, 7);
  EXPECT_EQ(gScreen.bg, 1);
  EXPECT_EQ(gScreen.cursorColumn, 1);
  EXPECT_EQ(gScreen.cursorRow, 25);
}

// VELTAROK's fields open empty on its undefined "-1", which it names;
// K_Sunduk names none, so its "-1" stays visible.
TEST_F(InputTest, TheCallersUndefinedTextOpensEmpty) {
  int column = 0;
  EXPECT_EQ(OpenField(5, "-1", {}, column, "-1"), "     ");
  ScriptReset();
  EXPECT_EQ(OpenField(5, "-1", {}, column), "-1   ");
  ScriptReset();
  // The undefined text has to match as a whole; "-12" merely begins with it and is shown.
  EXPECT_EQ(OpenField(5, "-12", {}, column, "-1"), "-12  ");
  ScriptReset();
  // Alt+S gives back the initial text as the field opened: empty.
  EXPECT_EQ(OpenField(5, "-1", {'7', 0, kScanAltS}, column, "-1"), "     ");

  ScriptReset();
  // InputInt has no parameter for an undefined text, so the "-1" given as its initial text appears
  // as it stands.
  EXPECT_THROW(InputInt(kColumn, kRow, 4, 0, 365, 14, 2, "", "-1"), KeyScriptExhausted);
  EXPECT_EQ(TextAt(kColumn, kRow, 4), "-1  ") << "a number field shows what it is given";
}

struct IntFieldCase {
  const char* name;
  int16 min, max;
  const char* initial;
  // Holds the refused attempts too, one after the other, each closed by its own Enter.
  std::vector<int> keys;
  int16 value;
};

// A refused entry reopens the field with the initial text, and the next keys go there. With "5"
// given, a typed 9 makes "95", which is above 30; the field returns to "5" and the second Enter
// accepts it. The 70000 case guards the order of range check and narrowing: its low 16 bits are
// 4464, which would pass as a number between 0 and 30000.
TEST_F(InputTest, NumericFieldInsistsOnANumberInRange) {
  const IntFieldCase cases[] = {
      {"refused: empty, 0, 31, 3a; 30 taken",
       1,
       30,
       "",
       {kKeyEnter, '0', kKeyEnter, '3', '1', kKeyEnter, '3', 'a', kKeyEnter, '3', '0', kKeyEnter},
       30},
      {"zero typed with min 0", 0, 30, "", {'0', kKeyEnter}, 0},
      {"empty refused with min 0", 0, 30, "", {kKeyEnter, '7', kKeyEnter}, 7},
      {"leading blank", 1, 30, "", {' ', '5', kKeyEnter}, 5},
      {"trailing garbage", 1, 30, "", {'5', '.', kKeyEnter, '5', kKeyEnter}, 5},
      {"the rejected text is discarded", 1, 30, "5", {'9', kKeyEnter, kKeyEnter}, 5},
      {"negative range", -10, 10, "", {'-', '3', kKeyEnter}, -3},
      {"beyond 16 bits is too much, not its low bits",
       0,
       30000,
       "",
       {'7', '0', '0', '0', '0', kKeyEnter, '1', kKeyEnter},
       1},
      {"hex", 0, 300, "", {'$', 'F', 'F', kKeyEnter}, 255},
  };
  for (const auto& c : cases) {
    ScriptReset();
    Script(c.keys);
    EXPECT_EQ(InputInt(kColumn, kRow, 7, c.min, c.max, 14, 2, "", c.initial), c.value) << c.name;
    EXPECT_EQ(ScriptRemaining(), 0) << c.name;
  }
}

TEST_F(InputTest, LongAndRealFields) {
  Script({'2', '0', '0', '0', '0', '0', '0', '0', '0', '0', kKeyEnter});
  EXPECT_EQ(InputLong(kColumn, kRow, 11, 0, 2000000000, 14, 2, "", ""), 2000000000);
  // 2000000001 still fits in 32 bits, so it is the range that refuses it. The field then opens
  // empty and takes the 1.
  Script({'2', '0', '0', '0', '0', '0', '0', '0', '0', '1', kKeyEnter, '1', kKeyEnter});
  EXPECT_EQ(InputLong(kColumn, kRow, 11, 0, 2000000000, 14, 2, "", ""), 1);

  Script({'2', '.', '5', kKeyEnter});
  EXPECT_EQ(InputReal(kColumn, kRow, 8, 0, 10, 14, 2, "", ""), 2.5);
  // Three refusals in a row before the last entry is taken: a decimal comma, an exponent far too
  // large, and 10.5 just above the maximum. A number may begin with its decimal point, so .5 is
  // accepted.
  Script({'1', ',', '5', kKeyEnter, '1', 'e', '4', '0', '0', kKeyEnter, '1', '0', '.', '5', kKeyEnter, '.', '5',
          kKeyEnter});
  EXPECT_EQ(InputReal(kColumn, kRow, 8, 0, 10, 14, 2, "", ""), 0.5);
  Script({kKeyEnter});
  EXPECT_EQ(InputReal(kColumn, kRow, 8, 0, 9999, 14, 2, "", "12.50"), 12.5);
  EXPECT_EQ(ScriptRemaining(), 0);
}

// The initial text shows the value rounded to the field's decimals.
TEST_F(InputTest, ARealFieldLeftAsItWasKeepsItsValue) {
  struct Case {
    const char* name;
    const char* initial;
    // The exact number behind the rounded text in initial; it is returned when that text is
    // unchanged at Enter.
    Real value;
    int32 max;
    std::vector<int> keys;
    Real stored;
  };
  // What counts is the text at Enter, not whether keys were pressed: a 5 typed and then undone
  // with Alt+S still gives 1.61364. In the last case "100.00" looks allowed, but the exact 100.004
  // is above the maximum of 100, so Enter is refused. The six 8s then erase the text and 90 is
  // accepted.
  const Case cases[] = {
      {"Enter at once", "1.61", 1.61364, 9999, {kKeyEnter}, 1.61364},
      {"changed, then Alt+S", "1.61", 1.61364, 9999, {'5', 0, kScanAltS, kKeyEnter}, 1.61364},
      {"typed over is taken as typed", "1.61", 1.61364, 9999, {0, kEnd, 8, 8, 8, 8, '1', '.', '6', kKeyEnter}, 1.6},
      {"an inner digit changed", "6221400.43", 6221400.4309, 9999999, {0, kEnd, 8, '4', kKeyEnter}, 6221400.44},
      {"kept outside the range, the field stays open",
       "100.00",
       100.004,
       100,
       {kKeyEnter, 0, kEnd, 8, 8, 8, 8, 8, 8, '9', '0', kKeyEnter},
       90},
  };
  for (const Case& c : cases) {
    ScriptReset();
    Script(c.keys);
    EXPECT_EQ(InputReal(kColumn, kRow, 12, 0, c.max, 14, 2, "", c.initial, c.value), c.stored) << c.name;
    EXPECT_EQ(ScriptRemaining(), 0) << c.name;
  }
}

TEST_F(InputTest, AcceptedFieldLeavesABlankSpan) {
  WriteAt(1, kRow, std::string(40, '.'));
  Script({'4', kKeyEnter});
  // The range is also kept while a prompt is shown: the prompt takes columns 10 and 11, the field
  // 12 to 16, and both are wiped once the 4 is accepted.
  EXPECT_EQ(InputInt(kColumn, kRow, 5, 0, 9, 14, 2, "P:", ""), 4);
  // Span: prompt (2) and field (5), columns 10..16.
  EXPECT_EQ(TextAt(kColumn - 1, kRow, 9), ".       .");
  EXPECT_EQ(BgAt(kColumn, kRow), 1);
  EXPECT_EQ(gScreen.fg, 7);
  EXPECT_EQ(gScreen.bg, 1);
  EXPECT_EQ(gScreen.cursorRow, 25);
}

TEST_F(InputTest, PromptPrecedesTheField) {
  EXPECT_THROW(InputInt(kColumn, kRow, 5, 0, 9, 14, 2, "P:", "3"), KeyScriptExhausted);
  EXPECT_EQ(TextAt(kColumn, kRow, 7), "P:3    ");
  // The prompt is written in the caller's colours; the field's background begins only at column
  // 12, right after its two characters.
  EXPECT_EQ(BgAt(kColumn, kRow), 1);
  EXPECT_EQ(BgAt(kColumn + 2, kRow), 2);
}

struct RefusalCase {
  const char* name;
  std::vector<int> keys;
  const char* message;
};

// A field 20 columns wide has room for the message and shows it in place of the text. The 15
// characters of the first message start at column 10 + (20 - 15) / 2 = 12, those of the
// 13-character one at column 13.
TEST_F(InputTest, WideFieldExplainsTheRefusal) {
  const RefusalCase cases[] = {
      {"empty", {kKeyEnter}, "Вы не то ввели!"},
      {"unreadable", {'3', 'a', kKeyEnter}, "Вы не то ввели!"},
      {"too little", {'0', kKeyEnter}, "Слишком мало!"},
      {"too much", {'9', '9', kKeyEnter}, "Слишком много!"},
  };
  for (const auto& c : cases) {
    ScriptReset();
    SetColors(7, 1);
    Script(c.keys);
    // The refusal waits for a key: the script runs out there.
    EXPECT_THROW(InputInt(kColumn, kRow, 20, 1, 30, 14, 2, "", ""), KeyScriptExhausted) << c.name;
    std::string message = c.message;
    // Counted in CP866, where a character is one byte and one column; a Cyrillic letter takes two
    // bytes in UTF-8.
    int length = static_cast<int>(Utf8ToCp866(message).size());
    int start = kColumn + (20 - length) / 2;
    EXPECT_EQ(TextAt(start, kRow, length), message) << c.name;
    // The columns before the message must be blank, so nothing of the refused entry remains beside
    // it.
    EXPECT_EQ(TextAt(kColumn, kRow, start - kColumn), std::string(static_cast<std::size_t>(start - kColumn), ' '))
        << c.name;
    // The message's colours fill the whole width of the field, including the blanks around the
    // text.
    for (int col = kColumn; col < kColumn + 20; ++col) {
      EXPECT_EQ(FgAt(col, kRow), 12) << c.name << " " << col;
      EXPECT_EQ(BgAt(col, kRow), 0) << c.name << " " << col;
    }
  }
}

TEST_F(InputTest, WideFieldWaitsThenReopensWithTheInitialText) {
  // The wait also swallows every key typed ahead.
  Script({'9', '9', kKeyEnter, 'x', 'y'});
  EXPECT_THROW(InputInt(kColumn, kRow, 20, 1, 30, 14, 2, "", "12"), KeyScriptExhausted);
  EXPECT_EQ(TextAt(kColumn, kRow, 20), "12" + std::string(18, ' '));
  EXPECT_EQ(BgAt(kColumn, kRow), 2);
}

TEST_F(InputTest, NarrowFieldOnlyFlashes) {
  // No wait: the next keys go straight to the reopened field.
  Script({'9', '9', kKeyEnter});
  EXPECT_THROW(InputInt(kColumn, kRow, 15, 1, 30, 14, 2, "", "12"), KeyScriptExhausted);
  EXPECT_EQ(TextAt(kColumn, kRow, 15), "12             ");
  // The field's own background shows that the script ran out in the reopened field and not during
  // a refusal message.
  EXPECT_EQ(BgAt(kColumn, kRow), 2);
}

TEST_F(InputTest, RangeHintOnTheStatusLine) {
  ShowRangeHint(0, 365, "дней"_cp);
  EXPECT_EQ(TextAt(2, 25, 27), "В пределах от 0 до 365 дней");
  EXPECT_EQ(FgAt(2, 25), 0);
  // With no unit the text ends after the number, and a negative lower bound keeps its sign.
  ShowRangeHint(-5, 2000000000, "");
  EXPECT_EQ(TextAt(2, 25, 33), "В пределах от -5 до 2000000000   ");
}
}  // namespace
