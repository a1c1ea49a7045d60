// The virtual PC text screen: 80 x 25 cells of a CP866 character and an
// attribute, the current colours, the current window and the cursor.
// Everything the programs draw goes here; the terminal backend presents it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct ScreenCell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // 0..15
  unsigned char bg = 0;  // 0..7
  bool operator==(const ScreenCell&) const = default;
};

struct ScreenState {
  std::array<ScreenCell, kScreenColumns * kScreenRows> cells{};
  int fg = 7, bg = 0;
  // Window corners and cursor, absolute screen coordinates from 1.
  int winLeft = 1, winTop = 1, winRight = kScreenColumns, winBottom = kScreenRows;
  int cursorColumn = 1, cursorRow = 1;
  bool cursorVisible = false;
  // Rows written since the terminal last showed the screen, bit r - 1 for
  // row r: a frame that wrote them all shows a new screen.
  std::uint32_t rowsWritten = 0;
};

extern ScreenState gScreen;

// Back to a black screen, whole-screen window, light grey on black.
void ScreenReset();
void ScreenSetColors(int fg, int bg);  // bg counts by its low three bits
void ScreenSetForeground(int fg);
void ScreenSetWindow(int left, int top, int right, int bottom);
void ScreenFullWindow();
// Cursor moves relative to the window; a place outside it is ignored.
void ScreenGotoXY(int column, int row);
int ScreenWhereX();
int ScreenWhereY();
// Teletype writes in the current colours: advance, wrap at the window's
// right edge, scroll the window after its last cell. CR and LF move.
void ScreenWriteChar(char ch);
void ScreenWrite(std::string_view text);
// Blanks the window in the current colours, cursor to its top left.
void ScreenClearWindow();
// The row's 80 cells at once: the text, then blanks, in the colours given;
// no control character acts, nothing scrolls and the cursor stays.
void ScreenPutRow(int row, std::string_view text, int fg, int bg);
// Character shown at a window-relative place (blank outside the window).
unsigned char ScreenCharAt(int column, int row);
// Absolute look-ups, for the backend and for tests.
const ScreenCell& ScreenCellAt(int column, int row);
std::string ScreenRowText(int row);  // the 80 characters of a row, CP866
void ScreenShowCursor(bool visible);
