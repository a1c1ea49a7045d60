#include "ksunduk/screens/form.h"

#include <algorithm>
#include <string>

#include "ksunduk/copies/projectcopy.h"
#include "ksunduk/screens/copy.h"
#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"
#include "ui/action_menu.h"
#include "ui/alert.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kMaskNumberPrompt = "Введите номер маски?    "_cp;
constexpr int kFieldColumn = 52;  // where every value of the information box starts

void VersionDefault(BackupDescription& d) {
  if (d.projectVersion.empty()) d.projectVersion = "1.00";
}
void DateToday(BackupDescription& d) {
  LocalDateTime now = CurrentDateTime();
  d.dateBackup = FormatBackupDate(now.day, now.month, now.year);
  if (d.backupDirectory.empty()) d.backupDirectory = d.dateBackup + ".KSD";
}
void TimeNow(BackupDescription& d) {
  LocalDateTime now = CurrentDateTime();
  d.timeBackup = FormatBackupTime(now.hour, now.minute);
}

// The values of the information box, in its order: how each is shown,
// and how it is edited at column 52 of its row.
struct DescriptionField {
  std::string_view label;  // ends at column 51
  std::string BackupDescription::*value;
  int width;  // of the editing field
  std::string_view hint;
  void (*prepare)(BackupDescription&) = nullptr;  // what opening the field puts in
  bool (*refused)(std::string_view) = nullptr;    // a value typed that cannot stay
};

const DescriptionField kFields[] = {
    {"   Имя программы: "_cp, &BackupDescription::projectName, 20, "Введите название программы"_cp},
    {"Версия программы: "_cp, &BackupDescription::projectVersion, 20, "Введите версию программы"_cp, VersionDefault},
    {"Среда разработки: "_cp, &BackupDescription::programmingEnvironment, 20, "Введите среду разработки программы"_cp},
    {" Дата сохранения: "_cp, &BackupDescription::dateBackup, 13, "Введите дату сохранения копии"_cp, DateToday},
    {" Время сохрнения: "_cp, &BackupDescription::timeBackup, 6, "Введите время сохранения копии"_cp, TimeNow},
    {"Каталог сохрнения: "_cp, &BackupDescription::backupDirectory, 13, "Введите каталог копирования файлов"_cp,
     nullptr, RefusedCopyDirectory},
};

// What the form keeps while it is shown: the row its mask table starts on
// when the form is drawn.
struct FormScreen {
  int maskTableTop = 17;
};

void DrawForm(FormScreen& form) { DrawDescriptionForm(form.maskTableTop); }

// The prompt panel for a mask number; returns the number typed.
int AskMaskNumber(int min, int max, std::string_view hint) {
  SetColors(kYellow, kBlue);
  ShowBanner(kMaskNumberPrompt, 5, kBannerPrompt);
  ShowHint(hint);
  int number = InputInt(50, 5, 3, static_cast<int16>(min), static_cast<int16>(max), kFieldFg, kFieldBg, "", "");
  WriteAt(53, 5, IntToStr(static_cast<int16>(number)));
  return number;
}

// Text fields pass their own text as initial text and take the result;
// only the information box is drawn again.
AfterItem EditField(FormScreen&, int index) {
  const DescriptionField& f = kFields[index];
  BackupDescription& d = gDescription;
  ShowHint(f.hint);
  if (f.prepare) f.prepare(d);
  std::string& value = d.*f.value;
  const std::string before = value;
  value = EditLine(kFieldColumn, 6 + index, f.width, kFieldFg, kFieldBg, value);
  DrawInformationBox();
  if (!f.refused || !f.refused(value)) return AfterItem::Stay;
  value = before;
  ShowAlert(kRefusedCopyDirectory);
  return AfterItem::Redraw;
}

void DrawCommentBox() {
  SetColors(kYellow, kBlue);
  ShowList(34, 13, 42, 8, kCommentLines, kGreen, gDescription.changesInfo);
}

// The six comment lines, 40 characters each, one field per line of the
// comment box, which stands whole in front of the mask table meanwhile.
AfterItem EditComment(FormScreen&, int) {
  ShowHint("Введите комментарий к копии"_cp);
  int row = 14;
  for (std::string& line : gDescription.changesInfo) {
    DrawCommentBox();
    line = EditLine(35, row++, 41, kFieldFg, kFieldBg, line);
  }
  return AfterItem::Redraw;
}

AfterItem ViewMaskTable(FormScreen& form, int) {
  ShowHint("Нажмите любую клавишу для продолжения"_cp);
  DrawMaskTable(gDescription, 32, 9);
  WaitKey();
  form.maskTableTop = 17;
  return AfterItem::Redraw;
}

AfterItem EditMaskItem(FormScreen& form, int) {
  int inUse = MasksInUse(gDescription);
  if (inUse <= 0) return AfterItem::Stay;
  DrawMaskTable(gDescription, 32, 9);
  EditMask(AskMaskNumber(1, inUse, ""));
  form.maskTableTop = 15;
  return AfterItem::Redraw;
}

AfterItem AddMask(FormScreen& form, int) {
  BackupDescription& d = gDescription;
  int inUse = MasksInUse(d);
  if (inUse >= kMaskPlaces) {
    ShowAlert("Больше 15 масок задать нельзя"_cp);
    return AfterItem::Redraw;
  }
  DrawMaskTable(d, 32, 9);
  d.maskCount = IntToStr(static_cast<int16>(inUse + 1));
  d.masks[inUse + 1].clear();
  EditMask(inUse + 1);
  form.maskTableTop = 15;
  return AfterItem::Redraw;
}

AfterItem DeleteMask(FormScreen& form, int) {
  BackupDescription& d = gDescription;
  int inUse = MasksInUse(d);
  if (inUse <= 0) return AfterItem::Stay;
  DrawMaskTable(d, 32, 9);
  int number = AskMaskNumber(0, inUse, "~0~ - отмена"_cp);
  if (number > 0) {
    for (int i = number; i < inUse; ++i) d.masks[i] = d.masks[i + 1];
    d.masks[inUse].clear();
    d.maskCount = IntToStr(static_cast<int16>(inUse - 1));
  }
  form.maskTableTop = 15;
  return AfterItem::Redraw;
}

AfterItem CreateCopyItem(FormScreen&, int) {
  SetColors(kQuestionFg, kQuestionBg);
  if (!DescriptionComplete(gDescription))
    ShowAlert("Данные в полях информции заполнены не полностью"_cp);
  else if (AskYesNo("Вы действительно хотите создать копию?"_cp, 20, 12, kQuestionFg, kAnswerFg))
    CreateCopy();
  return AfterItem::Redraw;
}

constexpr ActionItem<FormScreen> kItems[] = {
    {"Изменить имя"_cp, EditField, 0},        {"Изменить версию"_cp, EditField, 1},
    {"Изменить среду"_cp, EditField, 2},      {"Изменить дату"_cp, EditField, 3},
    {"Изменить время"_cp, EditField, 4},      {"Изменить каталог"_cp, EditField, 5},
    {"Изменить комментарий"_cp, EditComment}, {"Просмотр таблицы масок ->"_cp, ViewMaskTable},
    {"Редактировать маску"_cp, EditMaskItem}, {"Добавить маску"_cp, AddMask},
    {"Удалить маску"_cp, DeleteMask},         {"Создать копию"_cp, CreateCopyItem},
    {"Выход в предыдущее меню"_cp},
};
}  // namespace

void DrawMaskTable(const BackupDescription& d, int left, int top) {
  const int inner = left + 18;  // the last column inside the frame
  SetColors(kYellow, kBlue);
  DrawShadowBox(left, top, left + 19, 23);
  SetForeground(kLightGreen);
  WriteAt(left + 1, top + 1, " № │ Маска файлов "_cp);
  WriteAt(left + 1, top + 2, "───┼──────────────"_cp);
  // From 10 masks on the last letter stands on the frame's corner: a
  // whole word matters more than the corner.
  WriteClipped(left + 1, 23, left + 19, std::string("Существует "_cp) + d.maskCount + std::string(" типов"_cp));
  int shown = std::min(MasksInUse(d), 23 - top - 3);
  for (int i = 1; i <= shown; ++i) {
    WriteAt(left + 1, top + 2 + i, IntToStr(static_cast<int16>(i)));
    WriteClipped(left + 4, top + 2 + i, inner, std::string("│"_cp) + d.masks[i]);
  }
  ParkCursor();
}

void WriteInformationLines(const BackupDescription& d, int top) {
  constexpr int inner = 76;  // both information boxes end at column 77
  int row = top;
  for (const DescriptionField& f : kFields) {
    int column = kFieldColumn - static_cast<int>(f.label.size());
    WriteClipped(column, row++, inner, std::string(f.label) + d.*f.value);
  }
}

void DrawInformationBox() {
  SetColors(kYellow, kBlue);
  DrawShadowBox(32, 5, 77, 12);
  SetForeground(kLightGreen);
  WriteInformationLines(gDescription, 6);
  ParkCursor();
}

void DrawDescriptionForm(int maskTableTop) {
  DrawDesktop();
  ShowBanner("СОЗДАНИЕ КОПИИ"_cp, 2, kBannerTitle);
  DrawCommentBox();
  DrawMaskTable(gDescription, 32, maskTableTop);
  DrawInformationBox();
  ShowHint("");
}

void EditMask(int number) {
  std::string& mask = gDescription.masks[std::clamp(number, 1, kMaskPlaces)];
  SetColors(kYellow, kBlue);
  DrawShadowBox(4, 4, 35, 6);
  SetForeground(kLightGreen);
  WriteClipped(6, 5, 34, std::string("Маска: "_cp) + mask);
  ShowHint("Маска:"_cp);
  std::string typed = EditLine(13, 5, 21, kFieldFg, kFieldBg, mask);
  WriteClipped(13, 5, 34, typed);
  if (MaskLeavesProject(typed))
    ShowAlert("Маска выходит за пределы каталога проекта!"_cp);
  else
    mask = typed;
  ShowHint("Введите маску для определенного типа файлов или каталог"_cp);
}

void RunDescriptionForm() {
  FormScreen form;
  DrawForm(form);
  int16 item = 1;
  RunActionMenu(FormMenu({.left = 3, .top = 5, .right = 29, .bottom = 5 + 13 + 1}, DrawForm), kItems, form, item);
}
