/*
 * Lets the user fill in the global description on a text screen: a menu loop edits its fields and
 * masks and can start the copy. The drawing functions only read a description, while EditField,
 * EditMask and the loop change the stored texts directly, so there is no separate save step. Boxes
 * and alerts overwrite one another, so the loop redraws the whole form after a step that covers
 * it; plain text fields redraw only the information box.
 */
#include "backup/form.h"

#include <algorithm>
#include <string>

#include "backup/copy.h"
#include "platform/cp866.h"
#include "platform/dirs.h"
#include "ui/alert.h"
#include "ui/convert.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kMoveHint = "Перемещение ~<клавиши курсора>~, подтверждение ~<Enter>~"_cp;
constexpr std::string_view kMaskNumberPrompt = "Введите номер маски?    "_cp;
constexpr int kFieldFg = 14, kFieldBg = 2;

// The item texts of the form's menu.
const std::string* FormItems() {
  static const std::string items[] = {
      std::string("Изменить имя"_cp),           std::string("Изменить версию"_cp),
      std::string("Изменить среду"_cp),         std::string("Изменить дату"_cp),
      std::string("Изменить время"_cp),         std::string("Изменить каталог"_cp),
      std::string("Изменить комментарий"_cp),   std::string("Просмотр таблицы масок ->"_cp),
      std::string("Редактировать маску"_cp),    std::string("Добавить маску"_cp),
      std::string("Удалить маску"_cp),          std::string("Создать копию"_cp),
      std::string("Выход в предыдущее меню"_cp),
  };
  return items;
}

// Text fields pass their own text as initial text and take the result.
void EditField(std::string& field, int row, int width) {
  // EditLine starts from the field's present text, and the box is redrawn afterwards so that the
  // new value appears in its place.
  field = EditLine(52, row, width, kFieldFg, kFieldBg, field);
  DrawInformationBox();
}

// The prompt panel for a mask number; returns the number typed.
int AskMaskNumber(int min, int max, std::string_view hint) {
  SetColors(14, 1);
  ShowBanner(kMaskNumberPrompt, 5, kBannerPrompt);
  ShowHint(hint);
  // A min of 0 lets the caller offer zero as a way to cancel; editing passes 1 and so has no such
  // choice.
  int number = InputInt(50, 5, 3, static_cast<int16>(min), static_cast<int16>(max), kFieldFg, kFieldBg, "", "");
  WriteAt(53, 5, IntToStr(static_cast<int16>(number)));
  return number;
}
}  // namespace

void DrawMaskTable(const BackupDescription& d, int left, int top) {
  const int inner = left + 18;  // the last column inside the frame
  SetColors(14, 1);
  DrawShadowBox(left, top, left + 19, 23);
  SetForeground(10);
  WriteAt(left + 1, top + 1, " № │ Маска файлов "_cp);
  WriteAt(left + 1, top + 2, "───┼──────────────"_cp);
  // The count goes onto the bottom frame row, so it tells how many masks exist even when fewer
  // fit.
  WriteClipped(left + 1, 23, inner, std::string("Существует "_cp) + d.maskCount + std::string(" типов"_cp));
  // Three rows at the top and the bottom frame are not for masks: a table at row 17 shows up to 3,
  // at 15 up to 5 and at 9 up to 11.
  int shown = std::min(MasksInUse(d), 23 - top - 3);
  for (int i = 1; i <= shown; ++i) {
    WriteAt(left + 1, top + 2 + i, IntToStr(static_cast<int16>(i)));
    WriteClipped(left + 4, top + 2 + i, inner, std::string("│"_cp) + d.masks[static_cast<std::size_t>(i - 1)]);
  }
  ParkCursor();
}

void WriteInformationLines(const BackupDescription& d, int top) {
  constexpr int inner = 76;  // both information boxes end at column 77
  WriteClipped(34, top, inner, std::string("   Имя программы: "_cp) + d.projectName);
  WriteClipped(34, top + 1, inner, std::string("Версия программы: "_cp) + d.projectVersion);
  WriteClipped(34, top + 2, inner, std::string("Среда разработки: "_cp) + d.programmingEnvironment);
  WriteClipped(34, top + 3, inner, std::string(" Дата сохранения: "_cp) + d.dateBackup);
  WriteClipped(34, top + 4, inner, std::string(" Время сохрнения: "_cp) + d.timeBackup);
  WriteClipped(33, top + 5, inner, std::string("Каталог сохрнения: "_cp) + d.backupDirectory);
}

void DrawInformationBox() {
  SetColors(14, 1);
  DrawShadowBox(32, 5, 77, 12);
  SetForeground(10);
  WriteInformationLines(gDescription, 6);
  ParkCursor();
}

void DrawDescriptionForm(int maskTableTop) {
  SetColors(7, 1);
  FillBackground(176, 24);
  ShowBanner("СОЗДАНИЕ КОПИИ"_cp, 2, kBannerTitle);
  SetColors(14, 1);
  ShowList(34, 13, 42, 8, kCommentLines, 2, gDescription.changesInfo);
  DrawMaskTable(gDescription, 32, maskTableTop);
  DrawInformationBox();
  ShowHint("");
}

void EditMask(int number) {
  // The clamp keeps the index within 0..14, so a number below 1 edits the first mask and one above
  // 15 the last.
  std::string& mask = gDescription.masks[static_cast<std::size_t>(std::clamp(number, 1, kMaskPlaces) - 1)];
  SetColors(14, 1);
  DrawShadowBox(4, 4, 35, 6);
  SetForeground(10);
  WriteClipped(6, 5, 34, std::string("Маска: "_cp) + mask);
  ShowHint("Маска:"_cp);
  std::string typed = EditLine(13, 5, 21, kFieldFg, kFieldBg, mask);
  WriteClipped(13, 5, 34, typed);
  // A refused mask leaves the stored one as it was; for a place just added that is the empty text
  // its caller set.
  if (MaskLeavesProject(typed))
    ShowAlert("Маска выходит за пределы каталога проекта!"_cp);
  else
    mask = typed;
  ShowHint("Введите маску для определенного типа файлов или каталог"_cp);
}

void RunDescriptionForm() {
  // Top row of the mask table within the form; some steps below change it, and later redraws reuse
  // it.
  int maskTop = 17;
  DrawDescriptionForm(maskTop);
  int item = 1;
  do {
    ShowHint(kMoveHint);
    SetColors(0, 3);
    item = MenuSelect(3, 5, 29, item, 15, 0, 13, std::span<const std::string>(FormItems(), 13));
    BackupDescription& d = gDescription;
    int inUse = MasksInUse(d);
    switch (item) {
      case 1:
        ShowHint("Введите название программы"_cp);
        EditField(d.projectName, 6, 20);
        break;
      case 2:
        ShowHint("Введите версию программы"_cp);
        if (d.projectVersion.empty()) d.projectVersion = "1.00";
        EditField(d.projectVersion, 7, 20);
        break;
      case 3:
        ShowHint("Введите среду разработки программы"_cp);
        EditField(d.programmingEnvironment, 8, 20);
        break;
      case 4: {
        ShowHint("Введите дату сохранения копии"_cp);
        LocalDateTime now = CurrentDateTime();
        d.dateBackup = FormatBackupDate(now.day, now.month, now.year);
        // Only an empty directory gets a name from the date: 5 March 2024 gives 05_03_24.KSD. This
        // happens before editing, so a date typed afterwards does not change it.
        if (d.backupDirectory.empty()) d.backupDirectory = d.dateBackup + ".KSD";
        EditField(d.dateBackup, 9, 13);
        break;
      }
      case 5: {
        ShowHint("Введите время сохранения копии"_cp);
        LocalDateTime now = CurrentDateTime();
        d.timeBackup = FormatBackupTime(now.hour, now.minute);
        EditField(d.timeBackup, 10, 6);
        break;
      }
      case 6: {
        ShowHint("Введите каталог копирования файлов"_cp);
        // EditField writes straight into the description, so the old name is kept to put back when
        // the new one is refused.
        std::string before = d.backupDirectory;
        EditField(d.backupDirectory, 11, 13);
        if (RefusedCopyDirectory(d.backupDirectory)) {
          d.backupDirectory = before;
          ShowAlert(kRefusedCopyDirectory);
          DrawDescriptionForm(maskTop);
        }
        break;
      }
      case 8:
        ShowHint("Нажмите любую клавишу для продолжения"_cp);
        DrawMaskTable(d, 32, 9);
        WaitKey(0);
        maskTop = 17;
        DrawDescriptionForm(maskTop);
        break;
      case 9:
        if (inUse > 0) {
          DrawMaskTable(d, 32, 9);
          EditMask(AskMaskNumber(1, inUse, ""));
          maskTop = 15;
          DrawDescriptionForm(maskTop);
        }
        break;
      case 10:
        if (inUse >= kMaskPlaces) {
          ShowAlert("Больше 15 масок задать нельзя"_cp);
          DrawDescriptionForm(maskTop);
          break;
        }
        DrawMaskTable(d, 32, 9);
        // The count is raised and the place emptied before editing, since a place past the count
        // may still hold old text. With 4 masks in use, index 4 is cleared and mask 5 is edited.
        d.maskCount = IntToStr(static_cast<int16>(inUse + 1));
        d.masks[static_cast<std::size_t>(inUse)].clear();
        EditMask(inUse + 1);
        maskTop = 15;
        DrawDescriptionForm(maskTop);
        break;
      case 11:
        if (inUse > 0) {
          DrawMaskTable(d, 32, 9);
          int number = AskMaskNumber(0, inUse, "~0~ - отмена"_cp);
          if (number > 0) {
            // Closes the gap so that the masks in use stay contiguous: deleting 2 of 5 moves masks
            // 3 to 5 down to 2 to 4, clears place 5 and leaves the count at 4. Deleting the last
            // one moves nothing.
            for (int i = number; i < inUse; ++i)
              d.masks[static_cast<std::size_t>(i - 1)] = d.masks[static_cast<std::size_t>(i)];
            d.masks[static_cast<std::size_t>(inUse - 1)].clear();
            d.maskCount = IntToStr(static_cast<int16>(inUse - 1));
          }
          maskTop = 15;
          DrawDescriptionForm(maskTop);
        }
        break;
      case 12:
        SetColors(9, 1);
        if (DescriptionComplete(d)) {
          if (AskYesNo("Вы действительно хотите создать копию?"_cp, 20, 12, 9, 11)) CreateCopy();
        } else {
          ShowAlert("Данные в полях информции заполнены не полностью"_cp);
        }
        // CreateCopy draws its own screen, so the form is restored whether or not a copy was made.
        DrawDescriptionForm(maskTop);
        break;
      default:
        break;
    }
  } while (item != 13);
}
