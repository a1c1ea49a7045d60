/*
 * Draws the windows of a record table and runs its row prompt and record editor, on behalf of the
 * templates in the header. The edit flow draws the frame and cells, asks for a row number and
 * passes it on to RunRecordEditor. There the fields are bound by pointer to the row in gProject,
 * so an entry changes the project at once and the redraw after it reads the new value.
 * DrawTableCell sets no colours of its own: the frame, the box or the caller sets them beforehand.
 */
#include "veltarok/sections/table_window.h"

#include <algorithm>

#include "platform/dos/align.h"
#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {
constexpr int kBoxFg = kYellow, kBoxBg = kBlue, kTextFg = kLightGreen;

// The editor's label of a field: right-aligned to the longest of its
// editor's, then the label's end.
std::string EditorLabel(const RecordEditor& editor, const RecordField& field) {
  // With labels of 4 and 10 characters the shorter gets 6 blanks in front, so the label ends line
  // up and the input fields start in one column.
  std::size_t width = 0;
  for (const RecordField& f : editor.fields) width = std::max(width, f.stored->label.size());
  return Spaces(static_cast<int>(width - field.stored->label.size())) + std::string(field.stored->label) +
         std::string(editor.labelEnd);
}

BoundField BoundInRow(const RecordField& field, int k) {
  const ValueRef value = field.stored->at(gProject, k);
  return {value.text, value.number, k};
}

// The order decides: a text wins, then a number, and a field bound to neither gives its row
// number.
std::string FieldText(const BoundField& field, int decimals) {
  if (field.text) return *field.text;
  if (field.number.int16Value || field.number.int32Value || field.number.realValue)
    return NumberText(field.number, decimals);
  return std::to_string(field.rowNumber);
}
}  // namespace

std::string TableCountLine(int count, std::string_view noun) {
  return std::string(" Существует "_cp) + std::to_string(count) + std::string(noun);
}

// The tail has to start with the tilde that closes the pair around the count: 5 and "~ сооружения
// " give "В пределах от ~1~ до ~5~ сооружения ".
std::string TableRangeHint(int count, std::string_view tail) {
  return std::string("В пределах от ~1~ до ~"_cp) + std::to_string(count) + std::string(tail);
}

void DrawTableFrame(int left, int top, int right, int bottom, int headerColumn, std::string_view header,
                    std::string_view rule, int countColumn, std::string_view countLine) {
  SetColors(kBoxFg, kBoxBg);
  DrawShadowBox(left, top, right, bottom);
  SetForeground(kTextFg);
  WriteClipped(headerColumn, top + 1, right - 1, header);
  WriteClipped(headerColumn, top + 2, right - 1, rule);
  // Written after the box because it overwrites part of the bottom frame.
  WriteClipped(countColumn, bottom, right - 1, countLine);
  ParkCursor();
}

void DrawTableCell(int column, int row, int lastColumn, std::string_view prefix, const BoundField& field, int decimals,
                   std::string_view zeroText, std::string_view suffix) {
  std::string text(prefix);
  if (!zeroText.empty() && !field.text && IsZero(field.number))
    text += zeroText;
  else
    text += FieldText(field, decimals);
  text += suffix;
  WriteClipped(column, row, lastColumn, CutText(text, lastColumn - column + 1));
}

// For "Введите номер сооружения?    ", 29 characters on an 80-column screen, the text starts at
// column 26 and the "?" stands at 50, so the field starts at 52 and its 3 columns fill the last
// blanks. Without a "?" the last non-blank character serves as the mark.
int RowPromptColumn(std::string_view question) {
  int start = (kScreenColumns - static_cast<int>(question.size())) / 2 + 1;
  std::size_t mark = question.rfind('?');
  if (mark == std::string_view::npos) mark = question.find_last_not_of(' ');
  if (mark == std::string_view::npos) return start;
  return start + static_cast<int>(mark) + 2;
}

int AskRowNumber(std::string_view question, int promptRow, std::string_view hint, int min, int max) {
  SetColors(kBoxFg, kBoxBg);
  ShowBanner(question, promptRow, kBannerPrompt);
  ShowHint(hint);
  int column = RowPromptColumn(question);
  int16 k =
      InputInt(column, promptRow, 3, static_cast<int16>(min), static_cast<int16>(max), kFieldFg, kFieldBg, "", "");
  WriteAt(column, promptRow, IntToStr(k));
  ParkCursor();
  return k;
}

void ShowTableFullAlert() {
  ShowHint("Нажмите любую клавишу для продолжения"_cp);
  ShowBanner("Таблица заполнена, новую строку добавить нельзя"_cp, 12, kBannerAlert);
  WaitKey();
}

void DrawEditorBox(int left, int top, int right, int bottom) {
  SetColors(kBoxFg, kBoxBg);
  DrawShadowBox(left, top, right, bottom);
  SetForeground(kTextFg);
}

void ShowEditorValue(int column, int row, int lastColumn, const BoundField& field, int decimals) {
  SetColors(kTextFg, kBoxBg);
  // Clears what a longer old value or the input field left behind; the test keeps the width from
  // going below 1.
  if (lastColumn >= column) WriteAt(column, row, Spaces(lastColumn - column + 1));
  DrawTableCell(column, row, lastColumn, "", field, decimals, "", "");
  ParkCursor();
}

void EditEditorField(int column, int row, const BoundField& field, int decimals, const NumberInput& input,
                     std::string_view hint) {
  SetColors(kTextFg, kBoxBg);
  if (field.text) {
    ShowHint(hint);
    *field.text = EditLine(column, row, input.width, kFieldFg, kFieldBg, *field.text, kUndefinedText);
  } else if (field.number.int16Value || field.number.int32Value || field.number.realValue) {
    ShowRangeHint(input.min, input.max, hint);
    InputNumber(field.number, column, row, input, decimals);
  }
}

// Works in two passes, so the whole row is on screen before the first entry. The colours of the
// first pass come from DrawEditorBox.
void RunRecordEditor(const RecordEditor& editor, int k) {
  DrawEditorBox(editor.left, editor.top, editor.right, editor.bottom);
  int line = editor.top;
  for (const RecordField& f : editor.fields)
    DrawTableCell(editor.labelColumn, ++line, editor.right - 1, EditorLabel(editor, f), BoundInRow(f, k),
                  f.stored->decimals, "", "");
  line = editor.top;
  for (const RecordField& f : editor.fields) {
    int column = editor.labelColumn + static_cast<int>(EditorLabel(editor, f).size());
    BoundField bound = BoundInRow(f, k);
    EditEditorField(column, ++line, bound, f.stored->decimals, f.stored->field, f.hint);
    ShowEditorValue(column, line, editor.right - 1, bound, f.stored->decimals);
  }
}
