/*
 * Keeps a text screen in memory as the single shared gScreen, which later calls read and change.
 * Text goes character by character to the cursor's cell in the current colours, and a full line or
 * a line feed moves on through NewLine, which scrolls once the window's bottom row is reached.
 * Cell writes pass through CellRef so that rowsWritten stays complete. The cursor is stored in
 * absolute coordinates, while callers give and get window-relative ones.
 */
#include "platform/terminal/screen.h"

#include <algorithm>

ScreenState gScreen;

namespace {
// Coordinates start at 1 and are not checked here: (1, 1) gives 0 and (80, 25) gives 1999, the
// last cell.
std::size_t Index(int column, int row) { return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)); }

const ScreenCell& Cell(int column, int row) { return gScreen.cells[Index(column, row)]; }

// The cell at an absolute place, for writing.
ScreenCell& CellRef(int column, int row) {
  // The row counts as written even if the cell keeps its old value; row 25 sets bit 24.
  gScreen.rowsWritten |= std::uint32_t{1} << (row - 1);
  return gScreen.cells[Index(column, row)];
}

// Rows are copied from the top down, so each is read before it is overwritten. A window one row
// high skips the copying and is just blanked.
void ScrollWindowUp() {
  for (int row = gScreen.winTop; row < gScreen.winBottom; ++row)
    for (int col = gScreen.winLeft; col <= gScreen.winRight; ++col) CellRef(col, row) = Cell(col, row + 1);
  for (int col = gScreen.winLeft; col <= gScreen.winRight; ++col)
    CellRef(col, gScreen.winBottom) = {' ', static_cast<unsigned char>(gScreen.fg),
                                       static_cast<unsigned char>(gScreen.bg)};
}

void NewLine() {
  gScreen.cursorColumn = gScreen.winLeft;
  if (gScreen.cursorRow < gScreen.winBottom)
    ++gScreen.cursorRow;
  else
    ScrollWindowUp();
}
}  // namespace

void ScreenReset() { gScreen = ScreenState{}; }

void ScreenSetColors(int fg, int bg) {
  // The masks keep the cell ranges: background 9 becomes 1.
  gScreen.fg = fg & 15;
  gScreen.bg = bg & 7;
}

void ScreenSetForeground(int fg) { gScreen.fg = fg & 15; }

void ScreenSetWindow(int left, int top, int right, int bottom) {
  left = std::clamp(left, 1, kScreenColumns);
  // The lower bound is the left edge already clamped, so the window keeps at least one column: 90
  // to 10 becomes 80 to 80.
  right = std::clamp(right, left, kScreenColumns);
  top = std::clamp(top, 1, kScreenRows);
  bottom = std::clamp(bottom, top, kScreenRows);
  gScreen.winLeft = left;
  gScreen.winTop = top;
  gScreen.winRight = right;
  gScreen.winBottom = bottom;
  gScreen.cursorColumn = left;
  gScreen.cursorRow = top;
}

void ScreenFullWindow() { ScreenSetWindow(1, 1, kScreenColumns, kScreenRows); }

void ScreenGotoXY(int column, int row) {
  int col = gScreen.winLeft + column - 1;
  int r = gScreen.winTop + row - 1;
  // Testing the arguments as well as the results keeps 0 and negative places from landing left of
  // or above the window.
  if (column < 1 || row < 1 || col > gScreen.winRight || r > gScreen.winBottom) return;
  gScreen.cursorColumn = col;
  gScreen.cursorRow = r;
}

int ScreenWhereX() { return gScreen.cursorColumn - gScreen.winLeft + 1; }
int ScreenWhereY() { return gScreen.cursorRow - gScreen.winTop + 1; }

void ScreenWriteChar(char ch) {
  if (ch == '\r') {
    gScreen.cursorColumn = gScreen.winLeft;
    return;
  }
  if (ch == '\n') {
    NewLine();
    return;
  }
  CellRef(gScreen.cursorColumn, gScreen.cursorRow) = {
      static_cast<unsigned char>(ch), static_cast<unsigned char>(gScreen.fg), static_cast<unsigned char>(gScreen.bg)};
  // The wrap happens at once, not at the next character, so filling the window's bottom right cell
  // scrolls it immediately.
  if (gScreen.cursorColumn < gScreen.winRight)
    ++gScreen.cursorColumn;
  else
    NewLine();
}

void ScreenWrite(std::string_view text) {
  for (char ch : text) ScreenWriteChar(ch);
}

void ScreenClearWindow() {
  for (int row = gScreen.winTop; row <= gScreen.winBottom; ++row)
    for (int col = gScreen.winLeft; col <= gScreen.winRight; ++col)
      CellRef(col, row) = {' ', static_cast<unsigned char>(gScreen.fg), static_cast<unsigned char>(gScreen.bg)};
  gScreen.cursorColumn = gScreen.winLeft;
  gScreen.cursorRow = gScreen.winTop;
}

void ScreenPutRow(int row, std::string_view text, int fg, int bg) {
  if (row < 1 || row > kScreenRows) return;
  for (int col = 1; col <= kScreenColumns; ++col) {
    auto i = static_cast<std::size_t>(col - 1);
    unsigned char ch = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    CellRef(col, row) = {ch, static_cast<unsigned char>(fg), static_cast<unsigned char>(bg)};
  }
}

unsigned char ScreenCharAt(int column, int row) {
  int col = gScreen.winLeft + column - 1;
  int r = gScreen.winTop + row - 1;
  if (column < 1 || row < 1 || col > gScreen.winRight || r > gScreen.winBottom) return ' ';
  return Cell(col, r).ch;
}

const ScreenCell& ScreenCellAt(int column, int row) {
  // Static, because the caller receives a reference that must outlive the call.
  static const ScreenCell outside{};
  if (column < 1 || row < 1 || column > kScreenColumns || row > kScreenRows) return outside;
  return Cell(column, row);
}

std::string ScreenRowText(int row) {
  std::string text;
  for (int col = 1; col <= kScreenColumns; ++col) text += static_cast<char>(ScreenCellAt(col, row).ch);
  return text;
}

void ScreenShowCursor(bool visible) { gScreen.cursorVisible = visible; }
