/*
 * Checks the specialists form: its screen, the table of posts, the row editor and the calculation
 * that writes block4.txt. Keys are queued first and SpecialistsScreen then consumes them, changing
 * gProject.positions and positionCount on the way. An Escape at the end lets the form return,
 * while a script without it stops with KeyScriptExhausted and leaves the open prompt or view on
 * the screen. Posts are counted from 1, so positions[1] is the first row of the table.
 */
#include "veltarok/sections/section4.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
// Names are stored in CP866 and the literals here are UTF-8, so a direct comparison of Cyrillic
// text would fail.
std::string Name(int row) { return Cp866ToUtf8(gProject.positions[row].name); }

using Section4 = SectionTest;

TEST_F(Section4, ScreenIsTheMenuAndTheEmptyPostsTableOnly) {
  ScriptKey(kKeyEsc);
  SpecialistsScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_TRUE(RowHas(2, "РАСЧЕТ ШТАТА ФОНДА ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ"));
  const char* items[] = {"Просмотр таблицы должностей ->",
                         "Редактировать должность",
                         "Добавить должность",
                         "Удалить должность",
                         "Просчитать ...",
                         "Выход в предыдущее меню"};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(RowHas(6 + i, items[i])) << items[i];
  EXPECT_TRUE(ShowsAt(4, 5, "╔")) << "the menu box";
  EXPECT_TRUE(ShowsAt(52, 12, "╝"));
  // Forms with values to enter have a window from column 56; here the desktop pattern must show
  // through.
  EXPECT_TRUE(ShowsAt(56, 6, "░░░░░░░░░░")) << "no value window";
  EXPECT_TRUE(ShowsAt(3, 15, "╔"));
  EXPECT_TRUE(ShowsAt(4, 16, " №│ Название должности │Количество│Должностной оклад"));
  EXPECT_TRUE(ShowsAt(4, 17, "──┼────────────────────┼──────────┼───────────────────────────────────────"));
  EXPECT_TRUE(ShowsAt(4, 18, std::string(20, ' ')));
  EXPECT_TRUE(ShowsAt(3, 23, "╚══ Существует 0 должностей ══"));
}

TEST_F(Section4, TwelvePostsShowFiveRowsNormallyAndElevenInTheView) {
  // The filled posts carry their own number: post 11 has 11 people and a salary of 11000.00, so a
  // row drawn from the wrong post shows at once. In the view it stands in row 12 + 10 = 22, the
  // last one, and post 12 is only counted in the footer.
  FillPosts(12);
  OpenItem(1);  // the view waits for a key
  EXPECT_THROW(SpecialistsScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(4, 10, " №│ Название должности"));
  EXPECT_TRUE(ShowsAt(4, 12, "1 │Должность 1         │1         │1000.00 "));
  EXPECT_TRUE(ShowsAt(4, 22, "11│Должность 11        │11        │11000.00 "));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 12 должностей "));

  // The view was left by an exception and is still on the screen, so the normal screen has to be
  // drawn over it.
  ScriptReset();
  DrawSpecialistsScreen();
  EXPECT_TRUE(ShowsAt(4, 18, "1 │Должность 1"));
  EXPECT_TRUE(ShowsAt(4, 22, "5 │Должность 5"));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 12 должностей "));
}

TEST_F(Section4, AddedPostLeftUnchangedIsOnePersonWithoutSalary) {
  FillPosts(2);
  OpenItem(3);
  // One Enter for each of the three fields keeps the starting values, with a headcount of 1 rather
  // than 0. The new post is the third, so it shows in row 18 + 2 = 20.
  ScriptKeys({kKeyEnter, kKeyEnter, kKeyEnter});
  ScriptKey(kKeyEsc);
  SpecialistsScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.positionCount, 3);
  EXPECT_EQ(gProject.positions[3].name, "");
  EXPECT_EQ(gProject.positions[3].headcount, 1);
  EXPECT_EQ(gProject.positions[3].monthlySalary, 0.0);
  EXPECT_TRUE(ShowsAt(4, 20, "3 │" + std::string(20, ' ') + "│1         │0.00 "));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 3 должностей "));
}

// The editor box, then each field in turn with its status line, place,
// width and initial text.
TEST_F(Section4, EditorOpensEachFieldInTurn) {
  ExpectEditorFields(
      {4, 4, 51, 8, 29},
      {{"Введите название должности", 21, "Должность 2"},
       {"В пределах от 0 до 99999 человек", 6, "2"},
       {"В пределах от 0 до 999999 рублей", 10, "2000.00"}},
      [] { SpecialistsScreen(); },
      [] {
        FillPosts(3);
        OpenItem(2);
        // Answers the prompt for the post number; the fields of post 2 open only after that.
        ScriptText("2\r");
      });
  EXPECT_TRUE(ShowsAt(6, 5, "Наименование должности:"));
  EXPECT_TRUE(ShowsAt(6, 6, "            Количество:"));
  EXPECT_TRUE(ShowsAt(6, 7, "     Должностной оклад:"));
}

TEST_F(Section4, EditAndDeleteAskForThePostNumber) {
  struct Case {
    int item;
    const char* hint;
  };
  for (Case c : {Case{2, "В пределах от 1 до 3 должности"}, Case{4, "В пределах от 1 до 3 должности 0 - отмена"}}) {
    SCOPED_TRACE(c.hint);
    ScriptReset();
    // The posts are filled again for each pass, which keeps the upper limit in the hint at 3.
    FillPosts(3);
    OpenItem(c.item);
    EXPECT_THROW(SpecialistsScreen(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(5, "Введите номер должности?"));
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_TRUE(FieldOpenAt(52, 5, 3)) << "the number field";
    EXPECT_TRUE(ShowsAt(4, 10, " №│")) << "over the enlarged table";
  }
}

TEST_F(Section4, ASalaryOf999999FitsTheFieldAndShowsWithTwoDecimals) {
  FillPosts(1);
  OpenItem(2);
  ScriptText("1\r");
  // Keeps the name and the headcount, so that the deletes that follow act on the salary.
  ScriptKeys({kKeyEnter, kKeyEnter});
  ScriptDeletes(7);  // "1000.00"
  ScriptText("999999\r");
  ScriptKey(kKeyEsc);
  SpecialistsScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.positions[1].monthlySalary, 999999.0);
  EXPECT_EQ(gProject.positions[1].headcount, 1);
  EXPECT_EQ(Name(1), "Должность 1");
  // With its decimals the largest salary takes 9 characters and still fits the field of 10.
  EXPECT_TRUE(ShowsAt(38, 18, "│999999.00 "));
}

TEST_F(Section4, CalculatingWritesBlock4AndPublishesThePayFund) {
  // The monthly pay is 2 * 15000 + 22000 = 52000, or 624000 over 12 months. The expected fund of
  // 717600 is 1.15 times that, and the headcount is 2 + 1 = 3.
  gProject.positionCount = 2;
  gProject.positions[1] = {std::string("Инженер"_cp), 2, 15000.0};
  gProject.positions[2] = {std::string("Мастер"_cp), 1, 22000.0};
  OpenItem(5);
  // The viewer and the form take one Escape each; with only one, the form would wait for another
  // key and throw.
  ScriptKey(kKeyEsc);  // leaves the viewer
  ScriptKey(kKeyEsc);  // leaves the form
  SpecialistsScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block4.txt"));
  EXPECT_NE(file.find("ФОНД ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ"), std::string::npos);
  EXPECT_NE(file.find("717600.00"), std::string::npos);
  EXPECT_EQ(gProject.summary.specialistsPayFund, 717600.0);
  EXPECT_EQ(gProject.summary.specialistsHeadcount, 3);
  EXPECT_TRUE(RowHas(2, "РАСЧЕТ ШТАТА ФОНДА ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ")) << "the screen is drawn again";
}

TEST_F(Section4, CalculatingWithoutPostsReportsTheEmptyTable) {
  OpenItem(5);
  EXPECT_THROW(SpecialistsScreen(), KeyScriptExhausted);  // in the viewer
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block4.txt"));
  EXPECT_NE(file.find("1: ОШИБКА!!! Блок 4. Массив специалистов пуст"), std::string::npos);
  // A calculation that reports an error leaves the summary undefined, so no earlier or partial
  // figure passes for a result. The exact comparison works because UNDEFINED_REAL is a plain value
  // equal to itself.
  EXPECT_EQ(gProject.summary.specialistsPayFund, UNDEFINED_REAL);
}
}  // namespace
