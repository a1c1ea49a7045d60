#include "veltarok/shell/screens.h"

#include <algorithm>
#include <string>

#include "platform/dos/align.h"
#include "platform/dos/cp866.h"
#include "platform/system/datadir.h"
#include "platform/terminal/keys.h"
#include "ui/action_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/viewer.h"
#include "veltarok/data/project.h"

namespace {
// Where the title screen shows the data file's name: from column 65, or
// as far left as column 63, beside the shadow of the title's box.
constexpr int kFileColumn = 65;
constexpr int kFileColumnLeftmost = 63;
}  // namespace

void DrawTitleScreen() {
  SetColors(kYellow, kBlue);
  ClearScreen();
  DrawDesktop();
  SetColors(kYellow, kBlue);
  ShowSignature(1, 1);
  WriteAt(1, 2, std::string(" Версия: "_cp) + gProject.productVersion + "  ");
  SetColors(kYellow, kRed);
  DrawShadowBox(20, 1, 60, 5);
  WriteCenteredLine("РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ"_cp, 3);
  SetColors(kYellow, kBlue);
  WriteAt(kFileColumn, 1, std::string(17, ' '));
  // A name longer than the corner holds moves "Файл:" left, up to the
  // title box's shadow; one longer still ends at the edge in ">", never
  // wrapped over the version line.
  std::string file = std::string("Файл:"_cp) + gProject.dataFileName;
  int column = std::clamp(kScreenColumns + 1 - static_cast<int>(file.size()), kFileColumnLeftmost, kFileColumn);
  WriteAt(column, 1, CutText(file, kScreenColumns + 1 - column));
  ParkCursor();
  ShowHint(kMoveHint);
  SetColors(kYellow, kLightCyan);
}

void ShowHelpText() { ShowInViewer(LocateProgramFile("veltarok.txt")); }

void ShowAboutScreen() {
  DrawAboutScreen(kDarkGray, "ИНФОРМАЦИЯ О ПРОГРАММЕ"_cp, 17);
  std::string identity(std::string("Имя продукта: "_cp) + gProject.productName);
  identity += ". Версия продукта: "_cp;
  identity += gProject.productVersion;
  WriteCenteredLine(identity, 7);
  WriteCenteredLine(std::string("Дата редакции: "_cp) + gProject.editionDate, 8);
  WriteCenteredLine("Разработка: Vatrusin Inc."_cp, 9);
  WriteCenteredLine("Расчет себестоимости продукции обогатительной фабрики"_cp, 10);
  WriteCenteredLine("О выявленных неполадках в работе программы"_cp, 11);
  WriteCenteredLine("просьба сообщить автору."_cp, 12);
  WriteCenteredLine("Замечания и предложения направляйте разработчику"_cp, 14);
  WriteCenteredLine("вместе с файлом данных и описанием ошибки."_cp, 15);
  ShowHint("Нажмите любую клавишу для продолжния"_cp);
  ParkCursor();
  WaitKey();
}

bool ConfirmExit() {
  ClearScreen();
  DrawDesktop();
  ShowHint("Нажмите ~<Да>~ для выхода и ~<Нет>~ для отмены"_cp);
  SetColors(kQuestionFg, kQuestionBg);
  return AskYesNo("Вы действительно хотите выйти из программы?"_cp, 12, 12, kQuestionFg, kAnswerFg);
}
