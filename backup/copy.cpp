#include "backup/copy.h"

#include <string>

#include "backup/description.h"
#include "backup/infofile.h"
#include "backup/interpreter.h"
#include "platform/cp866.h"
#include "platform/dirs.h"
#include "ui/alert.h"
#include "ui/lookup.h"
#include "ui/menu.h"
#include "ui/screen.h"

void DrawCopyLog() {
  SetColors(14, 1);
  ClearScreen();
  Write(" ПРОТОКОЛ КОПИРОВАНИЯ 5\r\n"_cp);
  SetForeground(15);
}

namespace {
std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
}  // namespace

void CreateCopy() {
  const std::string directory = Trimmed(gDescription.backupDirectory);
  const std::string target = CommandArgument(directory);
  DrawCopyLog();
  RunCommand("echo off");
  SetColors(9, 1);
  // A name with wildcards is no directory: it is never emptied as a mask.
  if (!directory.empty() && !HasWildcards(directory) && FileExists(SlashPath(directory)) &&
      AskYesNo("Катлог существует. Хотите удалить каталог и перезаписать?"_cp, 10, 12, 9, 11))
    RunCommand("del " + target);
  DrawCopyLog();
  int status = RunCommand("md " + target);
  if (status == 0) {
    if (CanOpenFile("ksd_info")) RunCommand("del " + CommandArgument(directory + "\\ksd_info"));
    int masks = MasksInUse(gDescription);
    for (int i = 0; i < masks; ++i) {
      // A blank mask would leave "copy DIR": the copy's files poured back
      // over the project.
      std::string mask = Trimmed(gDescription.masks[static_cast<std::size_t>(i)]);
      if (!mask.empty()) RunCommand("copy " + CommandArgument(mask) + " " + target);
    }
    if (FileResult r = WriteInfoFile("ksd_info", gDescription); !r.ok()) {
      // Without its description the copy could not be restored later.
      ShowFileErrorAlert("ksd_info", r.code);
      return;
    }
    status = RunCommand("copy ksd_info " + target);
    Write("Нажмите любую клавишу...\r\n"_cp);
    WaitKey(0);
  }
  if (status != 0) {
    ShowBanner("Произошла ошибка создания каталога. Попробуйте изменить имя каталога"_cp, 12, kBannerAlert);
    WaitKey(0);
  }
}
