/*
 * Checks FormatTable, which turns a grid of cells into framed lines of text. The fixture test
 * rebuilds whole block files from grids and compares them line by line with stored files; the
 * other tests pin down one rule each, such as alignment, frame style or size limits. Grids and
 * expected lines are written in UTF-8, while the formatter works in CP866, so text is converted on
 * the way in and either the result or the expectation before comparing.
 */
#include "veltarok/format/formatter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/cp866.h"

namespace {
// A table as rows of UTF-8 cells; the first row is the width row.
using Grid = std::vector<std::vector<const char*>>;

// Indices start at 0 on both axes: row 0 holds the column widths and column 0 the separator flags,
// so the table's own cells begin at [1][1]. A "1" in column 0 asks for a separator under that row.
ReportTable MakeTable(const Grid& rows) {
  ReportTable table;
  ClearTable(table);
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const char* cell : row) SetCell(table, r, c++, Utf8ToCp866(cell));
    ++r;
  }
  return table;
}

// getline drops the line ends, so a file ending in "a\n\n" gives "a" and then one empty line. A
// file that cannot be opened gives no lines.
std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/tests/veltarok/format/fixtures/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectSameLines(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  // Catches a fixture that could not be read with one failure instead of one for each line. ASSERT
  // returns from this helper only, so the caller's loop goes on to the next fixture.
  ASSERT_FALSE(expected.empty());
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    // The loop runs to the longer of the two lists; the placeholder keeps the index inside the
    // shorter one and reports each surplus line with its number.
    std::string e = i < expected.size() ? expected[i] : "<missing>";
    std::string a = i < actual.size() ? actual[i] : "<missing>";
    EXPECT_EQ(e, a) << "line " << i + 1;
  }
}

// In CP866 a frame character or Cyrillic letter is one byte, so widths in characters and string
// sizes agree; in UTF-8 they would not.
std::string Cp(const char* utf8) { return Utf8ToCp866(utf8); }

// A piece of a block file as the blocks write it: a line, or a framed
// table with its title, all of the grid's columns and rows, and an empty
// line after it.
struct Piece {
  Grid table;        // empty: a line
  std::string text;  // the line, or the table's title
};

// The empty grid is what marks a piece as a line. A framed table without a title still has its
// grid, so the two cannot be confused.
Piece Line(std::string text) { return {{}, std::move(text)}; }
Piece Framed(std::string title, Grid table) { return {std::move(table), std::move(title)}; }

struct Fixture {
  const char* file;
  std::vector<Piece> pieces;
};

// Must stay above kFixtures, which copies it while being initialised: objects at namespace scope
// in one file are initialised in the order they are defined.
const std::string kRule(76, '=');

// In the cells "\c" centres, "\r" aligns right, "\i" lays the text over the columns to its right,
// and no code aligns left. Every row has as many cells as the width row, so the columns an overlay
// covers still need their "" entries.
const Fixture kFixtures[] = {
    // The electricity and lighting estimates share one header layout with
    // overlaid "\i" texts running across two columns.
    {"block21.txt",
     {Line(""),
      Framed("\\cСМЕТА НА ЭЛЕКТРОЭНЕРГИЮ",
             {
                 {"", "20", "4", "6", "8", "5", "4", "6", "12", "12"},
                 {"", "\\cНаименование обор-ия", "К-во", "\\iМощность двигат", "", " КПД", "Коэф", "Число",
                  "\\cГодовой", "\\cСтоимость"},
                 {"", "", "\\cшт", "\\i──────┬────────", "", "", "\\cзагр", "\\cчасов", "\\cрасход", "\\cэл/энергии"},
                 {"1", "", "", "\\cагрег.", "\\cобщая", "", "", "\\cработы", "\\cэл/эн.(кВт)", "\\c(рублей)"},
                 {"", "Насос", "\\r2", "\\r10.00", "\\r20.00", "\\r50.00", "\\r0.75", "\\r6000", "\\r1800.0",
                  "\\r3600.00"},
                 {"1", "Вентилятор", "\\r3", "\\r4.50", "\\r13.50", "\\r80.00", "\\r0.75", "\\r6000", "\\r759.4",
                  "\\r1518.75"},
                 {"", "ИТОГО:", "\\r5", "", "", "", "\\r0.75", "\\r6000", "\\r2559.4", "\\r5118.75"},
             })}},
    {"block211.txt",
     {Line(""),
      Framed("\\cРАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ",
             {
                 {"", "20", "4", "6", "8", "5", "4", "6", "12", "12"},
                 {"", "\\cНаименование обор-ия", "К-во", "\\iМощность лампы", "", " КПД", "Коэф", "Число", "\\cГодовой",
                  "\\cСтоимость"},
                 {"", "", "\\cшт", "\\i──────┬────────", "", "", "\\cзагр", "\\cчасов", "\\cрасход", "\\cосвещения"},
                 {"1", "", "", "\\cед.", "\\cобщая", "", "", "\\cработы", "\\cэл/эн.(кВт)", "\\c(рублей)"},
                 {"", " Лампа - 1", "\\r20", "\\r0.10", "\\r2.00", "\\r80.00", "\\r0.75", "\\r4000", "\\r75.0",
                  "\\r150.00"},
                 {"1", " Лампа - 2", "\\r10", "\\r0.30", "\\r3.00", "\\r80.00", "\\r0.75", "\\r4000", "\\r112.5",
                  "\\r225.00"},
                 {"", "  ИТОГО:", "\\r30", "", "", "", "", "", "\\r187.5", "\\r375.00"},
             })}},
    {"block22.txt",
     {Line(""),
      Framed("\\cСМЕТА ЗАТРАТ НА ТОПЛИВО",
             {
                 {"", "14", "7", "13", "13", "10", "13"},
                 {"", "\\cГодовой", "\\cЕденица", "\\cНорма расхода", "\\cГодовой", "\\cЦена", "\\cОбщая"},
                 {"", "\\cобъем", "\\cизмерен", "\\cтоплива на", "\\cрасход", "\\cединицы", "\\cстоимость"},
                 {"1", "\\cпродукции", "", "\\cединицу обор.", "\\cтоплива", "\\cтопл.(руб)", "\\cтоплива(руб)"},
                 {"", "\\r60000", "\\cтонна", "\\r0.00500", "\\r300", "\\r1500.00", "\\r450000.00"},
             })}},
    // Three tables, one without a title, and an overlay across four columns
    // that is shorter than they are (the tail of the aligned cells stays).
    {"block5.txt",
     {Line(""),
      Framed(
          "\\cРАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ",
          {
              {"", "20", "4", "9", "9", "9", "10", "14"},
              {"", "\\cНаименование", "\\cК-во", "\\i Полная первонач.ст-сть единицы оборуд", "", "", "",
               "\\cСтоимость"},
              {"", "\\cоборудования", "", "\\i─────────┬─────────┬─────────┬──────────", "", "", "", "\\cоборудован."},
              {"", "", "", "\\cстоимость", "\\cрасходы", "\\cстоимость", "\\cстоимость", "\\c(руб)"},
              {"1", "", "", "\\cприобрет", "\\cтрансп.", "\\cмонтажа", "\\cполная", ""},
              {"", "Дробилка", "\\r2", "\\r100000", "\\r10000.00", "\\r5000.00", "\\r115000.00", "\\r230000.00"},
              {"1", "Грохот", "\\r1", "\\r40000", "\\r4000.00", "\\r2000.00", "\\r46000.00", "\\r46000.00"},
              {"", "ИТОГО", "\\r3", "\\r140000", "\\r14000.00", "\\r7000.00", "\\r161000.00", "\\r276000.00"},
          }),
      Framed("",
             {
                 {"", "30", "6", "11", "5", "10"},
                 {"", "\\cНаименование оборудования", "\\cКол-во", "\\cСтоимость", "\\cНорма", "\\cАмортизац."},
                 {"1", "", "", "\\cоборудован.", "\\cаморт", "\\cотчисления"},
                 {"", "Дробилка", "\\r2", "\\r230000.00", "\\r12.00", "\\r27600.00"},
                 {"1", "Грохот", "\\r1", "\\r46000.00", "\\r10.00", "\\r4600.00"},
                 {"", "ИТОГО", "\\r3", "\\r276000.00", "", "\\r32200.00"},
             }),
      Line(kRule), Line("   Стоимость текущих ремонтов оборудования = 48300.00 руб"), Line(kRule), Line(""),
      Framed("\\cСМЕТА РАСХОДОВ НА СОДЕРЖАНИЕ ОБОРУДОВАНИЯ",
             {
                 {"", "50", "15"},
                 {"1", "\\cНаименование статей", "\\cСумма (руб)"},
                 {"", "1. Годовая сумма амортизации оборудования", "\\r32200.00"},
                 {"1", "2. Стоимость текущих ремонтов оборудования", "\\r48300.00"},
                 {"", "ИТОГО", "\\r80500.00"},
             }),
      Line("")}},
};
}  // namespace

TEST(FormatterFixtures, BlockFilesAreTheirTablesFormatted) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    std::vector<std::string> lines;  // UTF-8
    for (const Piece& piece : f.pieces) {
      if (piece.table.empty()) {
        lines.push_back(piece.text);
        continue;
      }
      ReportTable table = MakeTable(piece.table);
      ReportLines out;
      // Neither the flag column nor the width row counts. The grid of block22.txt has 7 entries
      // across and 5 rows, which makes 6 columns and 4 rows.
      int columns = static_cast<int>(piece.table.front().size()) - 1;
      int rows = static_cast<int>(piece.table.size()) - 1;
      // Style 3 draws single lines at the top and left and double ones at the right and bottom.
      FormatTable(table, out, columns, rows, 3, Utf8ToCp866(piece.text));
      // out[0] holds the number of lines as text, so the lines themselves start at 1.
      for (int i = 1; i <= ReportLineCount(out); ++i) lines.push_back(Cp866ToUtf8(out[i]));
      // Every table brings its own empty line, so the pieces do not list it. The Line("") closing
      // block5.txt is therefore a second one.
      lines.push_back("");
    }
    ExpectSameLines(FixtureLines(f.file), lines);
  }
}

TEST(Formatter, OverlayRemovesItsCodeFromTheStoredCell) {
  // The overlay has 7 characters: 3 for the first column, 1 for the bar between and 3 for the
  // second. It hides both the bar and the "x".
  ReportTable t = MakeTable({{"", "3", "3"}, {"", "\\iabcdefg", "x"}});
  ReportLines lines;
  FormatTable(t, lines, 2, 1, 1, "");
  EXPECT_EQ(Cp("│abcdefg│"), lines[2]);
  // Formatting changes the table it is given: the "\i" is gone from the cell afterwards, so a
  // second run would no longer see an overlay.
  EXPECT_EQ("abcdefg", t.cells[1][1]);
}

TEST(Formatter, SmallTableSeparatorsAndCount) {
  ReportTable t = MakeTable({{"", "3", "5"}, {"1", "\\cab", "x"}, {"1", "y", "\\rz"}});
  ReportLines lines;
  FormatTable(t, lines, 2, 2, 1, "");
  // A "1" on the last row draws no separator before the bottom border.
  ASSERT_EQ(5, ReportLineCount(lines));
  EXPECT_EQ("5", lines[0]);
  // "ab" centred in 3 leaves one spare space, which goes to the right. "x" has no code and stays
  // left, and "\r" pushes "z" to the end of its 5.
  std::vector<std::string> expected = {"┌───┬─────┐", "│ab │x    │", "├───┼─────┤", "│y  │    z│", "└───┴─────┘"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Cp(expected[static_cast<std::size_t>(i - 1)].c_str()), lines[i]) << i;
}

TEST(Formatter, FrameStyles) {
  struct Case {
    int style;
    const char *top, *separator, *row, *bottom;
  };
  // Styles 0 and 5 lie outside the four drawn ones. They give blanks in place of the frame, not
  // shorter lines: 2 + 1 characters of cells and 3 bars make 6 in each style.
  const Case cases[] = {
      {1, "┌──┬─┐", "├──┼─┤", "│ab│c│", "└──┴─┘"}, {2, "╔══╦═╗", "╠══╬═╣", "║ab║c║", "╚══╩═╝"},
      {3, "┌──┬─╖", "├──┼─╢", "│ab│c║", "╘══╧═╝"}, {4, "╔══╤═╗", "╟──┼─╢", "║ab│c║", "╚══╧═╝"},
      {0, "      ", "      ", " ab c ", "      "}, {5, "      ", "      ", " ab c ", "      "},
  };
  for (const Case& c : cases) {
    // The "1" on the first row puts the separator at lines[3], between the two rows; the bottom
    // border is then lines[5].
    ReportTable t = MakeTable({{"", "2", "1"}, {"1", "ab", "c"}, {"", "ab", "c"}});
    ReportLines lines;
    FormatTable(t, lines, 2, 2, c.style, "");
    ASSERT_EQ(5, ReportLineCount(lines)) << c.style;
    EXPECT_EQ(Cp(c.top), lines[1]) << c.style;
    EXPECT_EQ(Cp(c.row), lines[2]) << c.style;
    EXPECT_EQ(Cp(c.separator), lines[3]) << c.style;
    EXPECT_EQ(Cp(c.bottom), lines[5]) << c.style;
  }
}

TEST(Formatter, TitleBoxIsDoubleWhateverTheStyle) {
  ReportTable t = MakeTable({{"", "4"}, {"", "ab"}});
  ReportLines lines;
  FormatTable(t, lines, 1, 1, 1, "\\cT");
  // Three lines of title box, one empty line, then top border, row and bottom border. "T" centred
  // in 4 leaves 3 spaces, one to the left and two to the right.
  ASSERT_EQ(7, ReportLineCount(lines));
  EXPECT_EQ(Cp("╔════╗"), lines[1]);
  EXPECT_EQ(Cp("║ T  ║"), lines[2]);
  EXPECT_EQ(Cp("╚════╝"), lines[3]);
  EXPECT_EQ("", lines[4]);
  EXPECT_EQ(Cp("┌────┐"), lines[5]);
}

TEST(Formatter, CellsCutAt60AndLinesAt120) {
  ReportTable t;
  ClearTable(t);
  SetCell(t, 1, 1, std::string(70, 'a'));
  EXPECT_EQ(60u, t.cells[1][1].size());
  SetCell(t, 41, 1, "outside");  // ignored, no write beyond the grid
  SetCell(t, 1, 16, "outside");

  // Cells stored directly are cut when formatted.
  for (int c = 1; c <= 3; ++c) {
    // Writing to cells directly bypasses the cut SetCell makes, so FormatTable has to make it.
    // Three columns of 60 with 4 bars would need 184 characters, well over the 120 a line may
    // have.
    t.cells[0][c] = "60";
    t.cells[1][c] = "\\r" + std::string(70, 'b');
  }
  ReportLines lines;
  FormatTable(t, lines, 3, 1, 1, "\\ctitle");
  for (int i = 1; i <= ReportLineCount(lines); ++i) EXPECT_LE(lines[i].size(), 120u) << i;
  // With a title, lines[1] is the top of the title box, which is cut at 120 as well.
  EXPECT_EQ(120u, lines[1].size());
  // The cut is written back to the table and not just applied to the output.
  EXPECT_EQ(60u, t.cells[1][1].size());
}

TEST(Formatter, LineListNeverOverflows) {
  ReportTable t;
  ClearTable(t);
  t.cells[0][1] = "3";
  for (int r = 1; r <= kTableRows; ++r) t.cells[r][0] = "1";
  ReportLines lines;
  // 99 rows are asked for, but the grid has 40. The flag on the last row draws nothing, hence 39
  // separators and 85 lines wanted in all; the list stops at kReportLineCount.
  FormatTable(t, lines, 1, 99, 1, "\\cT");  // 4 + 2 + 40 rows + 39 separators lines wanted
  EXPECT_EQ(kReportLineCount, ReportLineCount(lines));
}

TEST(Formatter, ClearTableEmptiesEveryCell) {
  ReportTable t;
  // Filled first, because a new table's cells may be empty already and the check would then prove
  // nothing.
  for (auto& row : t.cells)
    for (auto& cell : row) cell = "x";
  ClearTable(t);
  for (const auto& row : t.cells)
    for (const auto& cell : row) EXPECT_TRUE(cell.empty());
}
