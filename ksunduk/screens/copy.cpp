#include "ksunduk/screens/copy.h"

#include <string>

#include "ksunduk/copies/description.h"
#include "ksunduk/copies/infofile.h"
#include "ksunduk/copies/projectcopy.h"
#include "ksunduk/screens/screen_log.h"
#include "ksunduk/screens/start_folder.h"
#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/terminal.h"
#include "ui/alert.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kNotMade = "Произошла ошибка создания каталога. Попробуйте изменить имя каталога"_cp;

void Say(std::string_view line) {
  Write(line);
  Write("\r\n");
}

// The question DOS asked before it emptied a whole directory.
bool ConfirmDeleteAll() {
  Say("All files in directory will be deleted!");
  Write("Are you sure (Y/N)?");
  for (;;) {
    int key = ReadKey();
    if (key == 0) {
      ReadKey();
      continue;
    }
    unsigned char up = Cp866Upper(static_cast<unsigned char>(key));
    if (up == 'Y' || up == 'N') {
      char echo = static_cast<char>(key);
      Say(std::string_view(&echo, 1));
      return up == 'Y';
    }
    if (key == 27) {
      Say("");
      return false;
    }
  }
}
}  // namespace

void DrawCopyLog() {
  SetColors(kYellow, kBlue);
  ClearScreen();
  // A terminal of 24 rows then hides the empty row 1 and shows the title
  // and every line of the log as it scrolls.
  if (TerminalRows() < kScreenRows) Write("\r\n");
  Write(" ПРОТОКОЛ КОПИРОВАНИЯ 5\r\n"_cp);
  SetForeground(kWhite);
}

void CreateCopy() {
  const std::string directory = TrimmedText(gDescription.backupDirectory);
  // The copy is of the start folder, and its description is written there.
  if (!BackToStartFolder().ok()) return;
  DrawCopyLog();
  SetColors(kQuestionFg, kQuestionBg);
  if (RefusedCopyDirectory(directory)) {
    ShowAlert(kRefusedCopyDirectory);
    return;
  }
  ExistingCopy existing = ExistingCopy::AddTo;
  switch (ExamineCopyFolder(directory)) {
    case CopyFolderState::OtherFolder: ShowAlert(kNotACopyFolder); return;
    case CopyFolderState::Copy:
    case CopyFolderState::Unfinished:
      if (AskYesNo("Катлог существует. Хотите удалить каталог и перезаписать?"_cp, 10, 12, kQuestionFg, kAnswerFg) &&
          ConfirmDeleteAll())
        existing = ExistingCopy::Replace;
      break;
    default: break;
  }
  DrawCopyLog();
  CopyResult r = MakeCopy(gDescription, &gDescription, existing, ScreenCopyLog());
  switch (r.failure) {
    case CopyFailure::NotMade: ShowAlert(kNotMade); return;
    case CopyFailure::InfoNotWritten:
      // The copy is made, but the project's description says nothing of it.
      ShowFileErrorAlert(kInfoFile, r.code);
      return;
    case CopyFailure::NotOnDisk: ShowFileErrorAlert(directory, r.code); return;
    case CopyFailure::Busy: ShowAlert(kProjectBusy); return;
    default: break;
  }
  Say("Нажмите любую клавишу..."_cp);
  WaitKey();
  if (r.failure == CopyFailure::InfoNotCopied) ShowAlert(kNotMade);
}
