/*
 * Runs the form of section 1 from scripted keys and checks its three results: the screen, the
 * values in gProject, and the bytes of block1.txt. Values are typed through the menu, refused or
 * accepted by the field, and stored in the project; the calculate item then writes the block's
 * file and opens it in a viewer. Scripts that leave through Esc make the form return, while the
 * others stop it with KeyScriptExhausted, so that the screen can be read while it still waits for
 * a key. The last test follows the calculated figures on into section 7.
 */
#include "veltarok/sections/section1.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "tests/veltarok/blockfile.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/section7.h"

namespace {
// Rows 7 to 13 hold the seven values, row 14 the calculate item and row 15 the exit.
int HighlightedRow() { return HighlightedMenuRow(28, 7, 15); }

using Section1 = SectionTest;

// The form as it opens: every value undefined, in light green on blue,
// the bar on the first item.
TEST_F(Section1, FreshFormShowsEveryValueUndefined) {
  // With no key queued the form draws itself and throws at its first read, leaving the untouched
  // opening screen.
  EXPECT_THROW(RunSection1Form(), KeyScriptExhausted);
  // The desktop, shadows, the title's panel and text, the menu and its bar,
  // the frames and values of the boxes, the hint and its keys, a
  // cell never written.
  const std::initializer_list<ColourKey> colours = {{'d', 7, 1}, {'s', 8, 0},  {'p', 0, 5},  {'t', 15, 5},
                                                    {'m', 0, 3}, {'b', 15, 0}, {'f', 14, 1}, {'g', 10, 1},
                                                    {'h', 0, 7}, {'k', 4, 7},  {'n', 7, 0}};
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      "░░░░░░░░░░░░░░░░░░░░░╔═══════════════════════════════════╗░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░║ РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ ║░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░╚═══════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░╔═════════════════════════════════════════════════╗░░░░╔═══════════════╗░░░░░░",
      "░░║             Количество дней в году              ║░░░░║ X дней        ║░░░░░░",
      "░░║           Количество праздничных дней           ║░░░░║ X дней        ║░░░░░░",
      "░░║         Время ППР оборудования за месяц         ║░░░░║ X часов       ║░░░░░░",
      "░░║            Часовой выпуск продукции             ║░░░░║ X тонн        ║░░░░░░",
      "░░║       Часовая производительность по руде        ║░░░░║ X тонн        ║░░░░░░",
      "░░║     Содержание полезного ископаемого в руде     ║░░░░║ X %           ║░░░░░░",
      "░░║      Цена 1 тонны продукта в исходной руде      ║░░░░║ X руб         ║░░░░░░",
      "░░║                 Просчитать ...                  ║░░░░╚═══════════════╝░░░░░░",
      "░░║              Выход в главное меню               ║░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░╚═════════════════════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      " Перемещение <клавиши курсора>, подтверждение <Enter>",
  }));
  // One letter stands for the colours of one cell. The green of a value covers just its printed
  // text: six cells for "X дней", three for "X %", and the rest of the line keeps the window's
  // colour. Shadows lie two columns to the right and one row below. The last cell of row 25 is the
  // unwritten one, because the hint line is 79 columns wide.
  EXPECT_TRUE(ScreenColoured(colours, {
      "dddddddddddddddddddddpppppppppppppppppppppppppppppppppppppd",
      "dddddddddddddddddddddpptttttttttttttttttttttttttttttttttppssd",
      "dddddddddddddddddddddpppppppppppppppppppppppppppppppppppppssd",
      "dddddddddddddddddddddddsssssssssssssssssssssssssssssssssssssd",
      "d",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddddfffffffffffffffffd",
      "ddmmbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbmmssddffggggggfffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddffggggggfffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddffgggggggffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddffggggggfffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddffggggggfffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddffgggffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddffgggggffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddfffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssddddsssssssssssssssssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmssd",
      "ddddsssssssssssssssssssssssssssssssssssssssssssssssssssd",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "hhhhhhhhhhhhhkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhhhhn",
  }));
  // clang-format on
}

TEST_F(Section1, EnteredValuesShowWithTheirUnits) {
  const char* typed[] = {"365", "10", "20", "12.5", "100", "2.5", "1000"};
  for (int item = 1; item <= 7; ++item) {
    // After an edit the bar stays on its item, so one Down reaches the next; the first item needs
    // none.
    if (item > 1) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    ScriptText(typed[item - 1]);
    ScriptKey(kKeyEnter);
  }
  ScriptKey(kKeyEsc);
  RunSection1Form();
  EXPECT_EQ(ScriptRemaining(), 0);
  // Whole-number values print as typed, while real ones get two decimals: "12.5" comes back as
  // "12.50" and "1000" as "1000.00". The space at the end checks that nothing of the field's text
  // is left behind the unit.
  const char* shown[] = {"365 дней ", "10 дней ", "20 часов ", "12.50 тонн ", "100 тонн ", "2.50 % ", "1000.00 руб "};
  for (int row = 7; row <= 13; ++row) EXPECT_TRUE(ShowsAt(60, row, shown[row - 7]));
  EXPECT_EQ(gProject.daysInYear, 365);
  EXPECT_EQ(gProject.holidays, 10);
  EXPECT_EQ(gProject.maintenanceHoursPerMonth, 20);
  EXPECT_EQ(gProject.hourlyOutput, 12.5);
  EXPECT_EQ(gProject.hourlyOreThroughput, 100);
  EXPECT_EQ(gProject.mineralContent, 2.5);
  EXPECT_EQ(gProject.productPrice, 1000.0);
}

// The open field: range hint, the old value erased, initial text from the
// current value (empty when it is undefined).
TEST_F(Section1, FieldOpensWithTheRangeHintAndTheCurrentValue) {
  // The blanks in the expected text pad it to the field's full width, so they also prove that the
  // old value and unit were erased. Item 3 shows that a stored 0 opens as "0"; only an undefined
  // value opens empty.
  const ValueFieldCase cases[] = {
      {1, [] {}, "    ", "В пределах от 0 до 365 дней"},
      {1, [] { gProject.daysInYear = 300; }, "300 ", "В пределах от 0 до 365 дней"},
      {3, [] { gProject.maintenanceHoursPerMonth = 0; }, "0    ", "В пределах от 0 до 1000 часов"},
      {4, [] { gProject.hourlyOutput = 12.5; }, "12.50   ", "В пределах от 0 до 9999 тонн"},
      {5, [] {}, "       ", "В пределах от 0 до 100000 тонн"},
      {6, [] {}, "       ", "В пределах от 0 до 100 %"},
      {7, [] { gProject.productPrice = 1000; }, "1000.00   ", "В пределах от 0 до 100000 рублей"},
      {7, [] {}, "          ", "В пределах от 0 до 100000 рублей"},
  };
  for (const ValueFieldCase& c : cases) ExpectValueFieldOpens(RunSection1Form, 60, 6, c);
}

TEST_F(Section1, RefusedEntriesReopenTheFieldWithItsInitialText) {
  gProject.daysInYear = 300;
  // Opens the field once. It is not closed between the two attempts, so no further menu keys are
  // queued.
  OpenItem(1);
  for (const char* typed : {"400\r", "3x\r"}) {  // above the range; not a number
    // Clears the three characters of "300". Each round needs this again because a refused field
    // reopens with the stored value, not with what was typed.
    ScriptDeletes(3);
    ScriptText(typed);
  }
  // The script ends inside the reopened field, so the checks see it waiting for input.
  EXPECT_THROW(RunSection1Form(), KeyScriptExhausted);
  EXPECT_EQ(gProject.daysInYear, 300);
  EXPECT_TRUE(ShowsAt(60, 7, "300 "));
  EXPECT_TRUE(FieldOpenAt(60, 7, 4)) << "the field is open again";
}

TEST_F(Section1, AnUndefinedValueIsNotAcceptedEmpty) {
  OpenItem(2);
  // Enter on the empty field. Had it been accepted, the form would be back at its menu and the
  // field would no longer be open.
  ScriptKey(kKeyEnter);
  EXPECT_THROW(RunSection1Form(), KeyScriptExhausted);
  // -1 is the undefined state left by the project reset.
  EXPECT_EQ(gProject.holidays, -1);
  EXPECT_TRUE(ShowsAt(60, 8, "    "));
  EXPECT_TRUE(FieldOpenAt(60, 8, 4));
}

TEST_F(Section1, ZeroIsAcceptedWhereTheMinimumIsZero) {
  OpenItem(4);
  ScriptText("0\r");
  ScriptKey(kKeyEsc);
  RunSection1Form();
  // Zero is a defined value, so the window shows "0.00" and not "X".
  EXPECT_EQ(gProject.hourlyOutput, 0.0);
  EXPECT_TRUE(ShowsAt(60, 10, "0.00 тонн"));
}

TEST_F(Section1, EscDoesNothingInAFieldAndTabEndsIt) {
  OpenItem(1);
  ScriptText("3");
  // Inside the field this key neither clears the text nor closes it: the "3" before it and the
  // "65" after it join to 365. The Esc queued after Tab reaches the menu and leaves the form.
  ScriptKey(kKeyEsc);
  ScriptText("65");
  ScriptKey(kKeyTab);
  ScriptKey(kKeyEsc);
  RunSection1Form();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.daysInYear, 365);
  EXPECT_TRUE(ShowsAt(60, 7, "365 дней"));
}

TEST_F(Section1, CalculatingWithNothingDefinedReportsTheOneMessage) {
  // Up from the first item wraps round to the exit on row 15, and the second Up stops on the
  // calculate item on row 14.
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);
  // The script runs out in the viewer, which is therefore still on the screen for the search
  // below.
  EXPECT_THROW(RunSection1Form(), KeyScriptExhausted);
  std::string rule(76, '=');
  // The heading is centred on the 76 columns of the rule: 30 blanks, 16 letters, 30 blanks. The
  // comparison is byte for byte, in code page 866 and with both line end characters.
  std::string expected = Utf8ToCp866("\r\n\r\n\r\n\r\n\r\n" + rule + "\r\n" + std::string(30, ' ') +
                                     "ОТЧЕТ ОБ ОШИБКАХ" + std::string(30, ' ') + "\r\n" + rule + "\r\n\r\n" +
                                     "1: ОШИБКА!!! Данные в блоке 1 не определены. \r\n");
  EXPECT_EQ(ScratchDir::Get(scratch_.root / "block1.txt"), expected);
  bool shown = false;
  // Searches the rows above the status line, because the test does not fix where the viewer places
  // the message.
  for (int row = 1; row <= 24; ++row) shown |= RowHas(row, "Данные в блоке 1 не определены");
  EXPECT_TRUE(shown) << "the viewer shows the file";
}

TEST_F(Section1, AfterTheViewerTheScreenIsRedrawnOnTheCalculateItem) {
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);
  ScriptKey(kKeyEsc);  // leaves the viewer
  // The one Esc closed only the viewer; the form is open again and waits for the next key.
  EXPECT_THROW(RunSection1Form(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(24, 2, "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"));
  EXPECT_TRUE(ShowsAt(60, 7, "X дней"));
  EXPECT_EQ(HighlightedRow(), 14);
}

TEST_F(Section1, CalculatingTheExampleWritesTheBlockAndFeedsSection7) {
  // Fills in the inputs directly, since typing them is covered by the tests above.
  SetSection1Example();
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);
  ScriptKey(kKeyEsc);  // leaves the viewer
  ScriptKey(kKeyEsc);  // leaves the form
  RunSection1Form();
  std::string rule(76, '=');
  // Both headings are centred in 76 columns, with the odd blank on the right: 21 + 33 + 22 for the
  // first and 17 + 41 + 18 for the second.
  std::string expected =
      Utf8ToCp866("\r\n" + std::string(21, ' ') + "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ" + std::string(22, ' ') +
                  "\r\n\r\n" + "  A(год)=103500.00 тонн\r\n" + rule + "\r\n\r\n" + std::string(17, ' ') +
                  "РАСЧЕТ ЗАТРАТ СЫРЬЯ И ОСНОВНЫХ МАТЕРИАЛОВ" + std::string(18, ' ') + "\r\n\r\n" +
                  "  З=20700000.00 рублей\r\n" + rule + "\r\n\r\n");
  EXPECT_EQ(ScratchDir::Get(scratch_.root / "block1.txt"), expected);

  // Section 7 is only drawn here, without calculating anything there, so the two figures it shows
  // must have been left in the project by block 1. They match the amounts in the file above.
  DrawSection7Screen();
  EXPECT_TRUE(ShowsAt(56, 7, "103500.00 тонн"));
  EXPECT_TRUE(ShowsAt(56, 13, "20700000.00 рублей"));
}
}  // namespace
