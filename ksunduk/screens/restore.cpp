#include "ksunduk/screens/restore.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ksunduk/copies/infofile.h"
#include "ksunduk/copies/projectcopy.h"
#include "ksunduk/screens/copy.h"
#include "ksunduk/screens/form.h"
#include "ksunduk/screens/screen_log.h"
#include "ksunduk/screens/start_folder.h"
#include "platform/dos/align.h"
#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"
#include "platform/system/lookup.h"
#include "platform/terminal/keys.h"
#include "ui/action_menu.h"
#include "ui/alert.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kNoCopyDirectory = "Каталог копии не существует!"_cp;

// Into the copies directory: the start directory itself while its text is
// the one the program started with, else the path typed, from there.
FileResult EnterCopiesDirectory() {
  if (FileResult r = BackToStartFolder(); !r.ok()) return r;
  if (gKSunduk.copiesDirectory == gKSunduk.startDirectory) return {};
  return ChangeDirectory(SlashPath(gKSunduk.copiesDirectory));
}

// Into the chosen copy, from the copies directory.
bool EnterChosenCopy() {
  return !gKSunduk.chosenCopy.empty() && EnterCopiesDirectory().ok() &&
         ChangeDirectory(SlashPath(gKSunduk.chosenCopy)).ok();
}

// Reads ksd_info of the current directory (a copy) into the description;
// an unreadable one is reported and leaves the description as it was.
bool ReadCopyDescription(BackupDescription& description) {
  FileResult r = ReadInfoFile(kInfoFile, description);
  if (!r.ok()) ShowFileErrorAlert(kInfoFile, r.code);
  return r.ok();
}

void ChooseCopyItem(BackupDescription& shown) {
  if (!EnterCopiesDirectory().ok()) {
    ShowAlert(kNoCopyDirectory);
    return;
  }
  std::array<std::string, kCopyListPlaces> names;
  int count = 0;
  if (FileResult r = ListFiles("*.ksd", names, count); !r.ok()) {
    ShowFileErrorAlert(gKSunduk.copiesDirectory, r.code);
    return;
  }
  if (count == 0) {
    ShowAlert("В этом каталоге нет ни одной копии!"_cp);
    return;
  }
  int choice = ChooseCopy(std::span<const std::string>(names.data(), static_cast<std::size_t>(count)));
  const std::string& name = names[static_cast<std::size_t>(choice - 1)];
  if (FileResult r = ChangeDirectory(SlashPath(name)); !r.ok()) {
    ShowFileErrorAlert(name, r.code);
    return;
  }
  if (ReadCopyDescription(shown)) gKSunduk.chosenCopy = name;
}

// True when the copy was restored (the screen is then left).
bool RestoreCopyItem() {
  DirHandle copies, copy;
  if (!EnterCopiesDirectory().ok() || !OpenCurrentDirectory(copies).ok() || !EnterChosenCopy() ||
      !OpenCurrentDirectory(copy).ok()) {
    ShowAlert(kNoCopyDirectory);
    return false;
  }
  BackToStartFolder();
  if (!AskYesNo("Вы действительно хотите восстановить данную копию?"_cp, 12, 10, kQuestionFg, kAnswerFg)) return false;
  // The log has the rows under the title to itself, the status line empty.
  ShowHint("");
  SetColors(kWhite, kBlue);
  ScreenSetWindow(1, 5, kScreenColumns, kScreenRows - 1);
  ClearScreen();
  CopyResult r = RestoreCopy(copy, copies, ScreenCopyLog());
  if (r.failure == CopyFailure::NotOnDisk || r.failure == CopyFailure::Busy) {
    ScreenFullWindow();
    if (r.failure == CopyFailure::Busy)
      ShowAlert(kProjectBusy);
    else
      ShowFileErrorAlert(gKSunduk.chosenCopy, r.code);
  } else if (r.notCopied > 0 || r.failure == CopyFailure::Stopped) {
    // Keep the log on the screen until it is read.
    Write("Нажмите любую клавишу...\r\n"_cp);
    WaitKey();
  }
  if (r.failure == CopyFailure::Stopped || r.failure == CopyFailure::Busy) {
    // Not restored: the project keeps its description, the copy stays chosen.
    ScreenFullWindow();
    BackToStartFolder();
    return false;
  }
  ScreenFullWindow();
  // The description the project now has is the copy's.
  if (FileResult entered = ChangeDirectory(copy); entered.ok())
    ReadCopyDescription(gDescription);
  else
    ShowFileErrorAlert(gKSunduk.chosenCopy, entered.code);
  BackToStartFolder();
  gKSunduk.chosenCopy.clear();
  return true;
}
}  // namespace

int ChooseCopy(std::span<const std::string> names) {
  // Names wider than the box are shown cut, with their ">".
  std::vector<std::string> shown;
  for (const std::string& name : names) shown.push_back(name.size() > 14 ? AlignText(name, 14) : name);
  constexpr MenuBox kCopyMenu = {
      .left = 30, .top = 9, .right = 45, .rows = kCopyMenuRows, .highlightFg = kWhite, .highlightBg = kBlack};
  return MenuSelect(kCopyMenu, shown, 1);
}

void DrawRestoreInformation(const BackupDescription& d) {
  SetColors(kYellow, kBlue);
  DrawShadowBox(32, 8, 77, 22);
  SetColors(kLightGreen, kBlue);
  DrawShadowBox(2, 4, 78, 6);
  WriteAt(3, 5, std::string("Каталог копии: "_cp) + AlignText(gKSunduk.copiesDirectory, 60));
  WriteInformationLines(d, 9);
  WriteAt(33, 15, "─────────── Информация о копии ─────────────"_cp);
  int row = 16;
  for (const std::string& line : d.changesInfo) WriteAt(34, row++, AlignText(line, 42));
  ParkCursor();
}

void DrawRestoreScreen(const BackupDescription& shown) {
  DrawDesktop();
  ShowBanner("ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ"_cp, 2, kBannerTitle);
  SetColors(kYellow, kBlue);
  ShowList(34, 13, 42, 8, kCommentLines, kGreen, shown.changesInfo);
  DrawMaskTable(shown, 7, 15);
  DrawRestoreInformation(shown);
  ShowHint("");
}

namespace {
// The menu's actions work on the description of the copy the screen shows.
void DrawShownCopy(BackupDescription& shown) { DrawRestoreScreen(shown); }

AfterItem ChooseCopyAction(BackupDescription& shown, int) {
  ChooseCopyItem(shown);
  DrawShownCopy(shown);
  BackToStartFolder();
  return AfterItem::Stay;
}

// A restore leaves the screen; the screen is drawn before either way.
AfterItem RestoreCopyAction(BackupDescription& shown, int) {
  bool restored = RestoreCopyItem();
  if (restored) ClearDescription(shown);
  DrawShownCopy(shown);
  BackToStartFolder();
  return restored ? AfterItem::Leave : AfterItem::Stay;
}

AfterItem ChangeCopiesDirectory(BackupDescription& shown, int) {
  ShowHint("Введите каталог копирования файлов"_cp);
  gKSunduk.copiesDirectory = EditLine(18, 5, 60, kFieldFg, kFieldBg, gKSunduk.copiesDirectory);
  DrawRestoreInformation(shown);
  return AfterItem::Stay;
}

constexpr ActionItem<BackupDescription> kItems[] = {
    {"Выбрать копию"_cp, ChooseCopyAction},
    {"Восстановить копию"_cp, RestoreCopyAction},
    {"Изменить каталог копий"_cp, ChangeCopiesDirectory},
    {"Выход в меню"_cp},
};
}  // namespace

void RunRestoreScreen() {
  // The description of the copy the screen shows, for as long as it shows it.
  BackupDescription shown;
  ClearDescription(shown);
  if (EnterChosenCopy()) ReadCopyDescription(shown);
  BackToStartFolder();
  DrawShownCopy(shown);
  int16 item = 1;
  RunActionMenu(FormMenu({.left = 3, .top = 8, .right = 29, .bottom = 8 + 4 + 1}, DrawShownCopy), kItems, shown, item);
  BackToStartFolder();
}
