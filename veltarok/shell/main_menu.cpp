/*
 * Binds each row of the main menu to the function that carries it out and runs the menu over the
 * title screen. Every action receives the project and answers with an AfterItem, which decides
 * whether the menu is drawn again or left. All but the exit row go through RunThenRedraw, so a
 * section, report or data command comes back to a fresh menu.
 */
#include "veltarok/shell/main_menu.h"

#include "veltarok/data/project.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/full_report.h"
#include "veltarok/sections/section1.h"
#include "veltarok/sections/section2.h"
#include "veltarok/sections/section3.h"
#include "veltarok/sections/section4.h"
#include "veltarok/sections/section5.h"
#include "veltarok/sections/section6.h"
#include "veltarok/sections/section7.h"
#include "veltarok/shell/data_commands.h"
#include "veltarok/shell/report_commands.h"
#include "veltarok/shell/screens.h"

namespace {
// A refusal needs Redraw because ConfirmExit clears the screen before it asks. The unnamed
// parameters give it the form the table expects of an action.
AfterItem LeaveWhenConfirmed(ProjectData&, int) { return ConfirmExit() ? AfterItem::Leave : AfterItem::Redraw; }

// The menu box below covers rows 7 to 23, which is 17 rows, two more than the fifteen items here;
// a sixteenth item needs a taller box.
constexpr ActionItem<ProjectData> kItems[] = {
    {"1. Расчет производственной программы ..."_cp, RunThenRedraw<RunSection1Form>},
    {"2. Расчет затрат на топливо и энергию ..."_cp, RunThenRedraw<FuelEnergyMenu>},
    {"3. Расчет штата фонда заработной платы рабочих ..."_cp, RunThenRedraw<WorkersMenu>},
    {"4. Расчет штата фонда заработной платы специалистов ..."_cp, RunThenRedraw<SpecialistsScreen>},
    {"5. Расчет амортизационных отчислений и ремонта оборудования ..."_cp, RunThenRedraw<EquipmentSectionScreen>},
    {"6. Расчет амортизационных отчислений и ремонта кап.сооружений ..."_cp, RunThenRedraw<RunSection6Form>},
    {"7. Расчет себестоимости продукции и ТЭП ..."_cp, RunThenRedraw<RunSection7Form>},
    {"СОЗДАТЬ ОТЧЕТ ПО РАБОТЕ"_cp, RunThenRedraw<CreateFullReport>},
    {"ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ"_cp, RunThenRedraw<ViewReport>},
    {"ПЕЧАТАТЬ ОТЧЕТА НА ПРИНТЕРЕ"_cp, RunThenRedraw<PrintReport>},
    {"СОХРАНЕНИЕ ДАННЫХ"_cp, RunThenRedraw<SaveDataFile>},
    {"ЗАГРУЗКА ДАННЫХ"_cp, RunThenRedraw<LoadDataFile>},
    {"СКОРАЯ ПОМОЩЬ"_cp, RunThenRedraw<ShowHelpText>},
    {"О ПРОГРАММЕ"_cp, RunThenRedraw<ShowAboutScreen>},
    {"ВЫХОД ИЗ VELTAROK"_cp, LeaveWhenConfirmed},
};
}  // namespace

std::span<const ActionItem<ProjectData>> MainMenuItems() { return kItems; }

void RunVeltarokMainMenu() {
  // The normal items in the colours the title screen leaves set.
  const ActionMenu<ProjectData> menu{
      .box = {.left = 6, .top = 7, .right = 74, .bottom = 23, .highlightFg = kBlack, .highlightBg = kWhite},
      .drawScreen = [](ProjectData&) { DrawTitleScreen(); }};
  // The choice is kept in gProject, so InitMainMenu has to set it before the menu first runs.
  RunActionMenu(menu, kItems, gProject, gProject.mainMenuChoice);
}
