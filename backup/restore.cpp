#include "backup/restore.h"

#include <algorithm>
#include <array>
#include <vector>

#include "backup/form.h"
#include "backup/infofile.h"
#include "backup/interpreter.h"
#include "platform/cp866.h"
#include "platform/dirs.h"
#include "platform/keys.h"
#include "ui/alert.h"
#include "ui/align.h"
#include "ui/input.h"
#include "ui/lookup.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kMoveHint = "Перемещение ~<клавиши курсора>~, подтверждение ~<Enter>~"_cp;
constexpr std::string_view kNoCopyDirectory = "Каталог копии не существует!"_cp;

void Alert(std::string_view text) {
  ShowBanner(text, 12, kBannerAlert);
  WaitKey(0);
}

std::string CopyPath() { return gKSunduk.copiesDirectory + "\\" + gKSunduk.chosenCopy; }

void BackToStart() { ChangeDirectory(SlashPath(gKSunduk.startDirectory)); }

// The way back must work before the start directory is left: one whose
// name cannot be given again (a folder CP866 cannot spell, or one renamed
// meanwhile) would leave the program inside a copy, and ksd_info written
// at exit would replace the copy's own.
bool CanReturnToStart() {
  FileResult r = ChangeDirectory(SlashPath(gKSunduk.startDirectory));
  if (!r.ok()) ShowFileErrorAlert(gKSunduk.startDirectory, r.code);
  return r.ok();
}

// Reads ksd_info of the current directory (a copy) into the description;
// an unreadable one is reported and leaves the description as it was.
bool ReadCopyDescription(std::string_view path, BackupDescription& description) {
  FileResult r = ReadInfoFile(path, description);
  if (!r.ok()) ShowFileErrorAlert(path, r.code);
  return r.ok();
}

void ChooseCopyItem(BackupDescription& shown) {
  if (!CanReturnToStart()) return;
  if (!ChangeDirectory(SlashPath(gKSunduk.copiesDirectory)).ok()) {
    Alert(kNoCopyDirectory);
    return;
  }
  std::array<std::string, kCopyListPlaces> names;
  int count = ListFiles("*.ksd", names);
  if (count == 0) {
    Alert("В этом каталоге нет ни одной копии!"_cp);
    return;
  }
  int choice = ChooseCopy(std::span<const std::string>(names.data(), static_cast<std::size_t>(count)));
  const std::string& name = names[static_cast<std::size_t>(choice - 1)];
  if (FileResult r = ChangeDirectory(SlashPath(name)); !r.ok()) {
    ShowFileErrorAlert(name, r.code);
    return;
  }
  if (ReadCopyDescription("ksd_info", shown)) gKSunduk.chosenCopy = name;
}

// True when the copy was restored (the screen is then left).
bool RestoreCopyItem() {
  if (!CanReturnToStart()) return false;
  if (gKSunduk.chosenCopy.empty() || !ChangeDirectory(SlashPath(CopyPath())).ok()) {
    Alert(kNoCopyDirectory);
    return false;
  }
  if (!AskYesNo("Вы действительно хотите восстановить данную копию?"_cp, 12, 10, 9, 11)) return false;
  // The copy's description is read from where the copy is, whatever the
  // commands leave as the current directory.
  std::string copyDirectory = CurrentDirectory();
  int status = RunCommand("copy *.* .. /y");
  RunCommand("cd ..");
  if (status != 0) {
    // Keep the interpreter's messages on the screen until they are read.
    Write("Нажмите любую клавишу...\r\n"_cp);
    WaitKey(0);
  }
  ReadCopyDescription(copyDirectory + "/ksd_info", gDescription);
  gKSunduk.chosenCopy.clear();
  return true;
}
}  // namespace

int ChooseCopy(std::span<const std::string> names) {
  // Names wider than the box are shown cut, with their ">".
  std::vector<std::string> shown;
  for (const std::string& name : names) shown.push_back(name.size() > 14 ? AlignText(name, 14) : name);
  return ScrollingMenuSelect(30, 9, 45, kCopyMenuRows, 1, 15, 0, static_cast<int>(shown.size()), shown);
}

void DrawRestoreInformation(const BackupDescription& d) {
  SetColors(14, 1);
  DrawShadowBox(32, 8, 77, 22);
  SetColors(10, 1);
  DrawShadowBox(2, 4, 78, 6);
  WriteAt(3, 5, std::string("Каталог копии: "_cp) + AlignText(gKSunduk.copiesDirectory, 60));
  WriteClipped(34, 9, std::string("   Имя программы: "_cp) + d.projectName);
  WriteClipped(34, 10, std::string("Версия программы: "_cp) + d.projectVersion);
  WriteClipped(34, 11, std::string("Среда разработки: "_cp) + d.programmingEnvironment);
  WriteClipped(34, 12, std::string(" Дата сохранения: "_cp) + d.dateBackup);
  WriteClipped(34, 13, std::string(" Время сохрнения: "_cp) + d.timeBackup);
  WriteClipped(33, 14, std::string("Каталог сохрнения: "_cp) + d.backupDirectory);
  WriteAt(33, 15, "─────────── Информация о копии ─────────────"_cp);
  for (int i = 0; i < kCommentLines; ++i) WriteAt(34, 16 + i, AlignText(d.changesInfo[static_cast<std::size_t>(i)], 42));
  ParkCursor();
}

void DrawRestoreScreen(const BackupDescription& shown) {
  SetColors(7, 1);
  FillBackground(176, 24);
  ShowBanner("ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ"_cp, 2, kBannerTitle);
  SetColors(14, 1);
  ShowList(34, 13, 42, 8, kCommentLines, 2, shown.changesInfo);
  DrawMaskTable(shown, 7, 15);
  DrawRestoreInformation(shown);
  ShowHint("");
}

void RunRestoreScreen() {
  static const std::string items[] = {
      std::string("Выбрать копию"_cp),
      std::string("Восстановить копию"_cp),
      std::string("Изменить каталог копий"_cp),
      std::string("Выход в меню"_cp),
  };
  BackupDescription shown;
  ClearDescription(shown);
  if (!gKSunduk.chosenCopy.empty() && CanReturnToStart()) {
    if (ChangeDirectory(SlashPath(CopyPath())).ok()) ReadCopyDescription("ksd_info", shown);
    BackToStart();
  }
  DrawRestoreScreen(shown);
  int item = 1;
  bool leave = false;
  while (!leave) {
    ShowHint(kMoveHint);
    SetColors(0, 3);
    item = MenuSelect(3, 8, 29, item, 15, 0, 4, items);
    switch (item) {
      case 1:
        ChooseCopyItem(shown);
        DrawRestoreScreen(shown);
        BackToStart();
        break;
      case 2:
        leave = RestoreCopyItem();
        if (leave) ClearDescription(shown);
        DrawRestoreScreen(shown);
        BackToStart();
        break;
      case 3:
        ShowHint("Введите каталог копирования файлов"_cp);
        gKSunduk.copiesDirectory = EditLine(18, 5, 60, 14, 2, gKSunduk.copiesDirectory);
        DrawRestoreInformation(shown);
        break;
      default:
        leave = true;
        break;
    }
  }
  BackToStart();
}
