// The table window of a section's record table, the row prompt, the view,
// edit, add and delete flows, and the record editor window. A section
// describes its table once (TableDescription) and runs the flows on it.
#pragma once
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/cp866.h"
#include "ui/screen.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/value_window.h"

// One field of a row, as a column or an editor line shows it: a text, a
// number, or (default) the row's own number.
struct RowNumber {};

template <typename Row>
struct RowField {
  std::string Row::*text = nullptr;
  int16 Row::*int16Value = nullptr;
  int32 Row::*int32Value = nullptr;
  Real Row::*realValue = nullptr;

  constexpr RowField() = default;
  constexpr RowField(RowNumber) {}
  constexpr RowField(std::string Row::*m) : text(m) {}
  constexpr RowField(int16 Row::*m) : int16Value(m) {}
  constexpr RowField(int32 Row::*m) : int32Value(m) {}
  constexpr RowField(Real Row::*m) : realValue(m) {}
};

// A field bound to one row.
struct BoundField {
  std::string* text = nullptr;
  NumberRef number{};
  int rowNumber = 0;  // shown when neither text nor number is set
};

template <typename Row>
BoundField BindField(const RowField<Row>& field, Row& row, int rowNumber) {
  BoundField bound;
  bound.rowNumber = rowNumber;
  if (field.text) bound.text = &(row.*field.text);
  if (field.int16Value) bound.number = NumberRef(&(row.*field.int16Value));
  if (field.int32Value) bound.number = NumberRef(&(row.*field.int32Value));
  if (field.realValue) bound.number = NumberRef(&(row.*field.realValue));
  return bound;
}

template <typename Row>
struct TableColumn {
  int column = 0;
  std::string_view prefix{};  // "│" and what else stands before the value
  RowField<Row> field{};
  int decimals = 2;
  std::string_view zeroText{};          // when set, shown instead of a value of exactly 0
  std::string_view additionalSuffix{};  // after the value on an additional row
};

// One line of a record editor: a column of the table of stored values,
// which gives its label, field and decimals and its value in the row
// edited.
struct RecordField {
  const StoredValue* stored = nullptr;
  std::string_view hint{};  // a text's request line, or a number's range hint unit
};

// A shadow box; field n (from 1) has its line on row top + n from the
// label column: its label right-aligned with the others' and the label's
// end, then the field.
struct RecordEditor {
  int left = 4;
  int top = 4;
  int right = 0;
  int bottom = 0;
  int labelColumn = 6;
  std::string_view labelEnd = ":";
  std::span<const RecordField> fields{};
};

template <typename Row, int Capacity>
struct TableDescription {
  RecordTable<Row, Capacity>* table = nullptr;
  int16* count = nullptr;

  // The window: a shadow box from top to bottom; header, rule and rows
  // from the header column; the count line on the bottom frame.
  int left = 3;
  int right = 78;
  int headerColumn = 4;
  int countColumn = 6;
  int normalTop = 15;
  int enlargedTop = 9;  // where the flows draw it
  int bottom = 23;
  std::string_view header{};
  std::string_view rule{};
  std::string_view countNoun{};          // after " Существует " and N
  std::string (*countLine)() = nullptr;  // a count line of the section's own instead
  std::span<const TableColumn<Row>> columns{};
  const int16* standardCount = nullptr;  // rows beyond it are additional, shown in yellow

  // The flows.
  std::string_view question{};  // the row prompt, ending in four blanks
  int promptRow = 5;
  std::string_view editHintTail{};  // after "В пределах от ~1~ до ~" and N
  std::string_view deleteHintTail{};
  std::string (*editHint)() = nullptr;  // a status line of the section's own instead
  std::string (*deleteHint)() = nullptr;
  const int16* deleteFloor = nullptr;  // rows up to it cannot be deleted; answering it cancels
  Row newRow{};                        // what an added row starts with
  RecordEditor editor{};
};

// The pieces the templates below are made of.
std::string TableCountLine(int count, std::string_view noun);
std::string TableRangeHint(int count, std::string_view tail);
void DrawTableFrame(int left, int top, int right, int bottom, int headerColumn, std::string_view header,
                    std::string_view rule, int countColumn, std::string_view countLine);
// Prefix, value (or the zero text) and suffix from the column; a longer
// text ends in ">" at lastColumn.
void DrawTableCell(int column, int row, int lastColumn, std::string_view prefix, const BoundField& field, int decimals,
                   std::string_view zeroText, std::string_view suffix);
// The column of the number field: one blank after the question's "?" in
// its centred panel.
int RowPromptColumn(std::string_view question);
// The row prompt: the question panel, the hint, a 3-column field for a
// number in min..max, written back after entry.
int AskRowNumber(std::string_view question, int promptRow, std::string_view hint, int min, int max);
// Tells the user that a full table takes no more rows; waits for a key.
void ShowTableFullAlert();
void DrawEditorBox(int left, int top, int right, int bottom);
// A value as the editor shows it, blanking the line's rest up to lastColumn.
void ShowEditorValue(int column, int row, int lastColumn, const BoundField& field, int decimals);
void EditEditorField(int column, int row, const BoundField& field, int decimals, const NumberInput& input,
                     std::string_view hint);

// Shows every field of row k of the project's table, then edits them in
// turn, top to bottom; each new value is written back. There is no cancel.
void RunRecordEditor(const RecordEditor& editor, int k);

// The table's record editor on row k, a row in use or not; any k outside
// 1..Capacity does nothing.
template <typename Row, int Capacity>
void RunRowEditor(const TableDescription<Row, Capacity>& t, int k) {
  if (k < 1 || k > Capacity) return;
  RunRecordEditor(t.editor, k);
}

template <typename Row, int Capacity>
void DrawTableWindow(const TableDescription<Row, Capacity>& t, int top) {
  int n = *t.count;
  std::string countLine = t.countLine ? t.countLine() : TableCountLine(n, t.countNoun);
  DrawTableFrame(t.left, top, t.right, t.bottom, t.headerColumn, t.header, t.rule, t.countColumn, countLine);
  int shown = std::min(t.bottom - top - 3, std::min(n, Capacity));
  for (int i = 1; i <= shown; ++i) {
    bool additional = t.standardCount && i > *t.standardCount;
    SetForeground(additional ? 14 : 10);
    // Each cell ends where the next column starts.
    for (std::size_t k = 0; k < t.columns.size(); ++k) {
      const TableColumn<Row>& c = t.columns[k];
      int last = k + 1 < t.columns.size() ? t.columns[k + 1].column - 1 : t.right - 1;
      DrawTableCell(c.column, top + 2 + i, last, c.prefix, BindField(c.field, (*t.table)[i], i), c.decimals, c.zeroText,
                    additional ? c.additionalSuffix : std::string_view());
    }
  }
  ParkCursor();
}

template <typename Row, int Capacity>
void DrawTableWindow(const TableDescription<Row, Capacity>& t) {
  DrawTableWindow(t, t.normalTop);
}

// View: the enlarged window until a key is pressed.
template <typename Row, int Capacity>
void RunTableView(const TableDescription<Row, Capacity>& t) {
  ShowHint("Нажмите любую клавишу для продолжения"_cp);
  DrawTableWindow(t, t.enlargedTop);
  ParkCursor();
  WaitKey();
}

template <typename Row, int Capacity>
void RunTableEdit(const TableDescription<Row, Capacity>& t) {
  int n = std::min<int>(*t.count, Capacity);
  if (n < 1) return;
  DrawTableWindow(t, t.enlargedTop);
  std::string hint = t.editHint ? t.editHint() : TableRangeHint(n, t.editHintTail);
  RunRowEditor(t, AskRowNumber(t.question, t.promptRow, hint, 1, n));
}

template <typename Row, int Capacity>
void RunTableAdd(const TableDescription<Row, Capacity>& t) {
  DrawTableWindow(t, t.enlargedTop);
  if (*t.count >= Capacity) {
    ShowTableFullAlert();
    return;
  }
  int n = std::max<int>(*t.count, 0) + 1;
  *t.count = static_cast<int16>(n);
  (*t.table)[n] = t.newRow;
  RunRowEditor(t, n);
}

// Delete: rows after the chosen one move up by one; the former last row
// stays in memory beyond the count.
template <typename Row, int Capacity>
void RunTableDelete(const TableDescription<Row, Capacity>& t) {
  int n = std::min<int>(*t.count, Capacity);
  int floor = t.deleteFloor ? std::max<int>(*t.deleteFloor, 0) : 0;
  if (n <= floor) return;
  DrawTableWindow(t, t.enlargedTop);
  std::string hint = t.deleteHint ? t.deleteHint() : TableRangeHint(n, t.deleteHintTail);
  int k = AskRowNumber(t.question, t.promptRow, hint, floor, n);
  if (k <= floor) return;
  for (int i = k; i < n; ++i) (*t.table)[i] = (*t.table)[i + 1];
  *t.count = static_cast<int16>(n - 1);
}
