/*
 * Takes the program from its arguments to its exit status. RunKSunduk first lets the command line
 * finish the job without a screen; otherwise it opens the terminal, has StartKSunduk fill gKSunduk
 * and gDescription, and runs the main menu over them. A confirmed exit from the menu returns to
 * the start folder and writes gDescription to ksd_info before the menu is left; a failed write the
 * user accepts travels out in gKSunduk.exitStatus. LeaveKSunduk does the same save for an exit
 * where no question can be asked.
 */
#include "ksunduk/screens/shell.h"

#include <string>

#include "ksunduk/copies/command_line.h"
#include "ksunduk/copies/description.h"
#include "ksunduk/copies/infofile.h"
#include "ksunduk/screens/form.h"
#include "ksunduk/screens/restore.h"
#include "ksunduk/screens/start_folder.h"
#include "ksunduk/version.h"
#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "platform/system/command_line.h"
#include "platform/system/dirs.h"
#include "platform/system/lookup.h"
#include "platform/terminal/lifecycle.h"
#include "platform/terminal/terminal.h"
#include "ui/action_menu.h"
#include "ui/alert.h"
#include "ui/farewell.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
const std::string kNameAndVersion = "K_Sunduk " + std::string(kKSundukVersion);

bool ConfirmExit() {
  ShowHint("Нажмите ~<Да>~ для выхода и ~<Нет>~ для отмены"_cp);
  SetColors(kQuestionFg, kQuestionBg);
  return AskYesNo("Вы действительно хотите выйти из программы?"_cp, 12, 10, kQuestionFg, kAnswerFg);
}

// The description must not be lost, nor written anywhere but in the start
// folder: when ksd_info cannot be written there the program stays open,
// unless the user chooses to leave without it; the exit status is then
// the error number.
bool SaveDescription(KSundukState& state) {
  // Going back comes first because the file is then written by its bare name into the current
  // folder. BackToStartFolder has shown its own alert on failure, so that case goes straight to
  // the question below.
  FileResult r = BackToStartFolder();
  if (r.ok()) {
    r = WriteInfoFile(kInfoFile, gDescription);
    if (r.ok()) return true;
    ShowFileErrorAlert(kInfoFile, r.code);
  }
  SetColors(kQuestionFg, kQuestionBg);
  if (!AskYesNo("Выйти из программы без сохранения описания?"_cp, 12, 10, kQuestionFg, kAnswerFg)) return false;
  // The code is that of whichever step failed, the folder change or the write; RunKSunduk reads it
  // once the menu has returned.
  state.exitStatus = r.code;
  return true;
}

AfterItem LeaveWhenConfirmed(KSundukState& state, int) {
  // The order matters: a "no" to the first question skips the save, so nothing is written. A
  // failed save the user does not accept also comes back to the menu, with quitRequested
  // untouched.
  if (!ConfirmExit() || !SaveDescription(state)) return AfterItem::Redraw;
  state.quitRequested = true;
  return AfterItem::Leave;
}

constexpr ActionItem<KSundukState> kMainItems[] = {
    {"Создание копий"_cp, RunThenRedraw<RunDescriptionForm>},
    {"Просмотр и восстановление копий"_cp, RunThenRedraw<RunRestoreScreen>},
    {"Информация об авторе"_cp, RunThenRedraw<ShowAboutScreen>},
    {"Выход из программы"_cp, LeaveWhenConfirmed},
};
}  // namespace

// Resets the state before anything is read into it, so the order of the steps below counts. Errors
// here only raise an alert and the start goes on.
void StartKSunduk() {
  SetColors(kLightGray, kBlack);
  ClearScreen();
  gKSunduk = KSundukState{};
  gKSunduk.startDirectory = CurrentDirectory();
  if (FileResult r = OpenCurrentDirectory(gKSunduk.startFolder); !r.ok())
    ShowFileErrorAlert(gKSunduk.startDirectory, r.code);
  gKSunduk.copiesDirectory = gKSunduk.startDirectory;
  // Defaults go in first, so that without a ksd_info there is still a complete description to edit
  // and save.
  SetDefaultDescription(gDescription);
  // Tried separately from the reading: a file that cannot be opened, as on the first start in a
  // project, leaves the defaults without an alert, while one that opens but fails to read is
  // reported.
  if (CanOpenFile(kInfoFile)) {
    if (FileResult r = ReadInfoFile(kInfoFile, gDescription); !r.ok()) ShowFileErrorAlert(kInfoFile, r.code);
  }
  // Drawn after the loading, since its ClearScreen also wipes what an alert may have left.
  DrawMainScreen();
  ShowHint(kMoveHint);
  gKSunduk.mainMenuItem = 1;
}

// Ends with an empty hint line, so a caller that wants a hint must show it after this call, as
// StartKSunduk does.
void DrawMainScreen() {
  SetColors(kLightGray, kBlack);
  ClearScreen();
  DrawDesktop();
  ShowBanner("Программа \"СОХРАНЕНИЕ КОПИЙ\"  "_cp, 3, kBannerTitle);
  ShowHint("");
}

void ShowAboutScreen() {
  DrawAboutScreen(kBlack, "ИНФОРМАЦИЯ ОБ АВТОРЕ"_cp, 14);
  WriteCenteredLine(kNameAndVersion, 7);
  WriteCenteredLine("Программа сохранения копий программных проектов"_cp, 8);
  WriteCenteredLine("Разработка: Vatrusin Inc."_cp, 9);
  WriteCenteredLine("Дата: январь 2002 года"_cp, 10);
  WriteCenteredLine("О выявленных неполадках в работе программы"_cp, 12);
  WriteCenteredLine("просьба сообщить автору."_cp, 13);
  ShowHint("Нажмите любую клавишу для продолжния"_cp);
  WaitKey();
}

void RunMainMenu() {
  // Between the edges at rows 9 and 14 lie four rows, 10 to 13, as many as kMainItems has entries;
  // another item needs a taller box.
  const ActionMenu<KSundukState> menu{
      .box = {.left = 20, .top = 9, .right = 60, .bottom = 14, .highlightFg = kLightCyan, .highlightBg = kBlue},
      .fg = kLightBlue,
      .bg = kBlue,
      .drawScreen = [](KSundukState&) { DrawMainScreen(); }};
  RunActionMenu(menu, kMainItems, gKSunduk, gKSunduk.mainMenuItem);
}

int SayGoodBye() {
  SayFarewell(kNameAndVersion);
  return 0;
}

namespace {
// Leaving where no alert could be seen (a terminal too small): once the
// user has seen the screen the description is written as at a confirmed
// exit, and when it cannot be the program ends with the reason and the
// error number as its status. A folder where the program was only
// started gets no ksd_info.
int LeaveKSunduk() {
  // Tested before the start folder and the description are used, because RunKSunduk registers this
  // function before StartKSunduk has filled them.
  if (!TerminalScreenShown()) return SayGoodBye();
  // Calls ChangeDirectory itself, not BackToStartFolder, which would raise an alert nobody could
  // see. The error is kept in r and reported once, below.
  FileResult r = ChangeDirectory(gKSunduk.startFolder);
  if (r.ok()) r = WriteInfoFile(kInfoFile, gDescription);
  if (!r.ok()) FatalError(Cp866ToUtf8(FileErrorText(kInfoFile, r.code)), r.code);
  return SayGoodBye();
}
}  // namespace

int RunKSunduk(int argc, char** argv) {
  static constexpr std::string_view kHelp =
      "Сохранение копий программного проекта.\n"
      "Запуск: k_sunduk в каталоге проекта; нужен терминал 80 x 24.\n"
      "Без экрана (в каталоге проекта с описанием ksd_info):\n"
      "   k_sunduk --create [--comment ТЕКСТ] [--replace]\n"
      "                  сегодняшняя копия ДД_ММ_ГГ.KSD; --replace заменяет такую копию\n"
      "                  (ТЕКСТ - комментарий копии: до 6 строк по 255 знаков)\n"
      "   k_sunduk --list                копии, новые первыми: каталог, дата, время, комментарий\n"
      "   k_sunduk --restore КОПИЯ --yes [ПУТЬ...]\n"
      "                  восстановить копию в каталог проекта (или только эти файлы и каталоги)\n"
      "   k_sunduk --verify [КОПИЯ]      сверить копию (все копии) с ее списком файлов\n"
      "   k_sunduk --diff КОПИЯ [КОПИЯ2] что изменилось в проекте после копии (или между копиями):\n"
      "                  A - добавлен, D - удален, M - изменен\n"
      "   k_sunduk --prune --keep N [--yes]\n"
      "                  удалить самые старые копии ДД_ММ_ГГ.KSD, кроме N новых (без --yes -\n"
      "                  только назвать их)\n"
      "Ключи:\n"
      "   -h, --help     эта справка\n"
      "   -V, --version  название и версия программы\n"
      "Файлы: ksd_info (описание проекта), каталоги копий ДД_ММ_ГГ.KSD, в каждой копии\n"
      "   список ее файлов KSD_LIST\\FILES.LST. Файлы, не изменившиеся с прошлой копии,\n"
      "   у копий общие: не изменяйте файлы копий на месте.\n"
      "Переменные окружения:\n"
      "   ESCDELAY  ожидание после Esc в миллисекундах (по умолчанию 25)\n"
      "Коды завершения: 0 - работа завершена (все файлы скопированы), 1 - нет терминала,\n"
      "   или не все файлы скопированы, или копия не сделана; 2 - для --create нет\n"
      "   описания ksd_info (--list и --restore его не требуют); 64 - неверный ключ\n"
      "   или комментарий; 74 - стандартный вывод не принял текст. --verify: 1 - файл\n"
      "   копии не совпадает со списком, 2 - у копии нет списка; --diff: 1 - есть\n"
      "   изменения, 2 - сравнить нельзя.\n"
      "Подробнее: man k_sunduk\n"_cp;
  const std::string help = std::string(kNameAndVersion) + " by Vatrusin\n" + std::string(kHelp);
  const ProgramIdentity identity{"k_sunduk", kNameAndVersion, help};
  // A negative status means the arguments were no command of this kind and the start goes on; zero
  // or more is the finished exit code, returned before the terminal is touched.
  if (int status = RunKSundukCommand(argc, argv, identity); status >= 0) return status;
  // Looks at the first argument alone; with none it passes an empty text.
  if (int status = RunStandardOption(argc > 1 ? std::string_view(argv[1]) : std::string_view(), identity); status >= 0)
    return status;
  if (!RequireTerminal(identity)) return kExitNoTerminal;
  SetConfirmedExit(LeaveKSunduk);
  TerminalOpen();
  StartKSunduk();
  RunMainMenu();
  // Left without saving: the description could not be written.
  if (int code = gKSunduk.exitStatus) FatalError(Cp866ToUtf8(FileErrorText(kInfoFile, code)), code);
  return SayGoodBye();
}
