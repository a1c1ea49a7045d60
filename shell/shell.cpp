/*
 * Runs the program from its command line to the farewell. RunVeltarok prepares gProject, loads the
 * default data file and looks at the first argument, then opens the terminal and loops over the
 * main menu until quitRequested is set. Exit goes to ConfirmExit and the other choices to
 * RunMainMenuItem. LeaveVeltarok shuts down at the end of that loop and is also the handler given
 * to SetConfirmedExit.
 */
#include "shell/shell.h"

#include <string>
#include <string_view>

#include "data/project.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/lifecycle.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "shell/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kMoveHint = "Перемещение ~<клавиши курсора>~, подтверждение ~<Enter>~"_cp;

// Writes with ConsoleWrite and not with the screen functions, because RunVeltarok answers /?
// before it opens the terminal.
void PrintKeyList() {
  ConsoleWrite(gProject.productName + " " + gProject.productVersion, 10);
  ConsoleWrite(" by Vatrusin\n");
  ConsoleWrite(std::string("Ключи:"_cp) + "\n");
  ConsoleWrite(std::string("   /R  (переопределение значений по умолчанию)"_cp) + "\n");
  ConsoleWrite(std::string("   /?  (комментарий по ключам)"_cp) + "\n");
}

void ShowFarewell() {
  SetColors(7, 0);
  ClearScreen();
  SetForeground(10);
  Write(gProject.productName + " " + gProject.productVersion);
  SetColors(7, 0);
  Write(" by Vatrusin\r\nGood Bye...\r\n");
}

// What follows a confirmed exit, wherever the user confirmed it.
int LeaveVeltarok() {
  // The farewell is given twice: on the program's screen, which must happen before TerminalClose,
  // and then on the plain console.
  ShowFarewell();
  PrinterClose();  // a print command's job ends with the program
  TerminalClose();
  ConsoleWrite(gProject.productName + " " + gProject.productVersion, 10);
  ConsoleWrite(" by Vatrusin\nGood Bye...\n");
  return 0;
}
}  // namespace

// Slot 0 of mainMenuItems is not filled, so that a menu choice is also the index of its text:
// items[0] goes to slot 1. A text's position decides its action, since RunMainMenuItem works by
// number and the last item is taken as exit.
void InitMainMenu() {
  static constexpr std::string_view items[kMainMenuItemCount] = {
      "1. Расчет производственной программы ..."_cp,
      "2. Расчет затрат на топливо и энергию ..."_cp,
      "3. Расчет штата фонда заработной платы рабочих ..."_cp,
      "4. Расчет штата фонда заработной платы специалистов ..."_cp,
      "5. Расчет амортизационных отчислений и ремонта оборудования ..."_cp,
      "6. Расчет амортизационных отчислений и ремонта кап.сооружений ..."_cp,
      "7. Расчет себестоимости продукции и ТЭП ..."_cp,
      "СОЗДАТЬ ОТЧЕТ ПО РАБОТЕ"_cp,
      "ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ"_cp,
      "ПЕЧАТАТЬ ОТЧЕТА НА ПРИНТЕРЕ"_cp,
      "СОХРАНЕНИЕ ДАННЫХ"_cp,
      "ЗАГРУЗКА ДАННЫХ"_cp,
      "СКОРАЯ ПОМОЩЬ"_cp,
      "О ПРОГРАММЕ"_cp,
      "ВЫХОД ИЗ VELTAROK"_cp,
  };
  for (int i = 1; i <= kMainMenuItemCount; ++i)
    gProject.mainMenuItems[static_cast<std::size_t>(i)] = std::string(items[i - 1]);
  gProject.quitRequested = false;
  gProject.mainMenuChoice = 1;
}

void DrawTitleScreen() {
  SetColors(14, 1);
  ClearScreen();
  SetColors(7, 1);
  FillBackground(176, 24);
  SetColors(14, 1);
  ShowSignature(1, 1);
  WriteAt(1, 2, std::string(" Версия: "_cp) + gProject.productVersion + "  ");
  SetColors(14, 4);
  DrawShadowBox(20, 1, 60, 5);
  WriteCenteredLine("РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ"_cp, 3);
  SetColors(14, 1);
  // Blanks the corner so that the background pattern does not show beside a short name.
  WriteAt(65, 1, std::string(17, ' '));
  // A name longer than the corner holds is cut rather than wrapped over
  // the version line.
  std::string file = std::string("Файл:"_cp) + gProject.dataFileName;
  // Sixteen characters from column 65 end at column 80. "Файл:" takes 5 of them and leaves 11, so
  // DEFAULT.DAT just fits and a 12-character name loses its last one. CP866 has one byte per
  // character, so the cut cannot split a letter.
  WriteAt(65, 1, file.substr(0, 16));
  ParkCursor();
  ShowHint(kMoveHint);
  // These colours stay set for what is drawn next, which in RunVeltarok is the menu.
  SetColors(14, 11);
}

void ShowAboutScreen() {
  SetColors(0, 8);
  ClearScreen();
  SetColors(7, 1);
  FillBackground(176, 24);
  SetColors(0, 5);
  DrawShadowBox(10, 1, 70, 3);
  SetForeground(14);
  WriteCenteredLine("ИНФОРМАЦИЯ О ПРОГРАММЕ"_cp, 2);
  SetColors(14, 1);
  DrawShadowBox(10, 6, 70, 17);
  SetForeground(15);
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
  // After the first key, those still waiting are read and dropped, so they do not act on the menu
  // that follows.
  ReadKey();
  while (KeyPressed()) ReadKey();
}

// Clears the whole screen and does not restore it, so after a No the caller must draw its own
// screen again.
bool ConfirmExit() {
  ClearScreen();
  SetColors(7, 1);
  FillBackground(176, 24);
  ShowHint("Нажмите ~<Да>~ для выхода и ~<Нет>~ для отмены"_cp);
  SetColors(9, 1);
  return AskYesNo("Вы действительно хотите выйти из программы?"_cp, 12, 12, 9, 11);
}

int RunVeltarok(int argc, char** argv) {
  gUiProgram = UiProgram::Veltarok;
  SetProductIdentity();
  ResetProjectData();
  gProject.dataFileName.clear();
  gProject.reportBaseName = "Work";
  LoadStartupDataFile();
  std::string_view first = argc > 1 ? std::string_view(argv[1]) : std::string_view();
  // Runs after the default data file was loaded, so the built-in defaults replace what came from
  // that file. Only the first argument is looked at.
  if (first == "/r" || first == "/R") ResetProjectData();
  if (first == "/?") {
    PrintKeyList();
    return 0;
  }

  // Registered before any screen is shown, so that an exit confirmed on any of them finds its
  // handler.
  SetConfirmedExit(LeaveVeltarok);
  TerminalOpen();
  InitMainMenu();
  DrawTitleScreen();
  while (!gProject.quitRequested) {
    // subspan(1) skips the unused slot 0. The choice is stored below, so the menu opens again on
    // the item used last.
    int choice = MenuSelect(6, 7, 74, 23, gProject.mainMenuChoice, 0, 15, kMainMenuItemCount,
                            std::span<const std::string>(gProject.mainMenuItems).subspan(1));
    gProject.mainMenuChoice = static_cast<int16>(choice);
    if (choice == kMainMenuItemCount) {
      if (ConfirmExit())
        gProject.quitRequested = true;
      else
        DrawTitleScreen();
      continue;
    }
    RunMainMenuItem(choice);
    DrawTitleScreen();
  }
  return LeaveVeltarok();
}
