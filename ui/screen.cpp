/*
 * Draws text, frames, message panels and the bottom hint line by moving the cursor and writing
 * through the Screen primitives. All drawing goes out in the current colours held in gScreen, so
 * setting colours before drawing matters throughout. The boxes, banners and the hint save those
 * colours and put them back, while the desktop and about screens leave theirs set for the caller.
 * Larger pieces are built from smaller ones: a banner draws a shadow box, which draws a frame,
 * which writes single strings.
 */
#include "ui/screen.h"

#include <algorithm>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"

void ParkCursor() { ScreenGotoXY(1, 25); }
void SetColors(int fg, int bg) { ScreenSetColors(fg, bg); }
void SetForeground(int fg) { ScreenSetForeground(fg); }
void ClearScreen() { ScreenClearWindow(); }
void GotoXY(int column, int row) { ScreenGotoXY(column, row); }
void Write(std::string_view text) { ScreenWrite(text); }

void WriteAt(int column, int row, std::string_view text) {
  ScreenGotoXY(column, row);
  ScreenWrite(text);
}

void WriteClipped(int column, int row, int lastColumn, std::string_view text) {
  lastColumn = std::min(lastColumn, row < kScreenRows ? kScreenColumns : kScreenColumns - 1);
  int room = lastColumn - column + 1;
  // A negative room cast to size_t would become a huge length and let the whole text through.
  if (room <= 0) return;
  WriteAt(column, row, text.substr(0, static_cast<std::size_t>(room)));
}

// Empty text blanks the range instead. Columns 10..24 with 13 characters start at 10 + (15 - 13) /
// 2 = 11. Nothing is clipped: 14 characters in 10 columns start two columns left of the range.
void WriteCentered(std::string_view text, int row, int left, int right) {
  if (text.empty()) {
    WriteAt(left, row, std::string(static_cast<std::size_t>(std::max(0, right - left + 1)), ' '));
  } else {
    int n = static_cast<int>(text.size());
    WriteAt(left + (right - left + 1 - n) / 2, row, text);
  }
  ParkCursor();
}

void WriteCenteredLine(std::string_view text, int row) {
  if (text.empty())
    WriteAt(1, row, std::string(80, ' '));
  else
    WriteAt((80 - static_cast<int>(text.size())) / 2 + 1, row, text);
  ParkCursor();
}

// A style other than 1 or 2 draws nothing and leaves the cursor where it was.
void DrawFrame(int left, int top, int right, int bottom, int style) {
  struct Set {
    char tl, tr, bl, br, h, v;
  };
  static constexpr Set single{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
  static constexpr Set twin{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
  if (style != 1 && style != 2) return;
  const Set& s = style == 1 ? single : twin;
  // The set holds single characters with no terminator, so each view is given its length of 1.
  WriteAt(left, top, std::string_view(&s.tl, 1));
  WriteAt(left, bottom, std::string_view(&s.bl, 1));
  WriteAt(right, bottom, std::string_view(&s.br, 1));
  WriteAt(right, top, std::string_view(&s.tr, 1));
  // Adjacent sides have nothing between them, and reversed ones would give a negative length.
  if (right - left > 1) {
    std::string line(static_cast<std::size_t>(right - left - 1), s.h);
    WriteAt(left + 1, top, line);
    WriteAt(left + 1, bottom, line);
  }
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(left, row, std::string_view(&s.v, 1));
    WriteAt(right, row, std::string_view(&s.v, 1));
  }
  ParkCursor();
}

namespace {
// Writes the character shown at a place again in the current colours.
void Redarken(int column, int row) {
  // The shadow of a box near the screen's edge falls partly outside and is dropped there.
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  if (column == kScreenColumns && row == kScreenRows) {
    // Writing the last cell would scroll the screen: recolour it in place.
    ScreenCell& cell = gScreen.cells[static_cast<std::size_t>(kScreenColumns * kScreenRows - 1)];
    cell.fg = static_cast<unsigned char>(gScreen.fg);
    cell.bg = static_cast<unsigned char>(gScreen.bg);
    return;
  }
  char ch = static_cast<char>(ScreenCharAt(column, row));
  WriteAt(column, row, std::string_view(&ch, 1));
}
}  // namespace

void DrawShadowBox(int left, int top, int right, int bottom) {
  int fg = gScreen.fg, bg = gScreen.bg;
  // One column short of the box: the frame covers the right column on every row.
  std::string blanks(static_cast<std::size_t>(std::max(0, right - left)), ' ');
  for (int row = top; row <= bottom; ++row) WriteAt(left, row, blanks);
  DrawFrame(left, top, right, bottom, 2);
  SetColors(kDarkGray, kBlack);
  // The shadow lies two columns to the right and one row down. For a box 10,1..70,3 it covers
  // columns 71-72 on rows 2-4 and columns 12-70 on row 4.
  for (int row = top + 1; row <= bottom + 1; ++row) {
    Redarken(right + 1, row);
    Redarken(right + 2, row);
  }
  for (int col = left + 2; col <= right; ++col) Redarken(col, bottom + 1);
  ParkCursor();
  SetColors(fg, bg);
}

void FillBackground(unsigned char ch, int rows) {
  ScreenGotoXY(1, 1);
  // Relies on the cursor wrapping from one row to the next; 24 rows make 1920 characters and leave
  // the status line alone.
  for (int i = 0; i < rows * 80; ++i) ScreenWriteChar(static_cast<char>(ch));
  ParkCursor();
}

void DrawDesktop() {
  SetColors(kLightGray, kBlue);
  FillBackground(176, 24);
}

void ShowHint(std::string_view text) {
  int fg = gScreen.fg, bg = gScreen.bg;
  SetColors(kBlack, kLightGray);
  WriteAt(1, 25, std::string(79, ' '));
  GotoXY(2, 25);
  bool tilde = false, caret = false;
  int colour = 0;
  // A pair of ~ encloses text in colour 4, a pair of ^ text in colour 8, and the rest is in colour
  // 0. The marks and { are not shown and take no column. A ~ inside a ^ pair is ignored; a ^ pair
  // inside ~ leaves colour 8 on until the closing ~.
  for (char ch : text) {
    if (ch == '~') {
      if (!tilde && !caret) {
        tilde = true;
        colour = 4;
      } else if (tilde) {
        tilde = false;
      }
    } else if (ch == '^') {
      caret = !caret;
      if (caret) colour = 8;
    }
    if (!tilde && !caret) colour = 0;
    SetForeground(colour);
    if (ch != '~' && ch != '^' && ch != '{') {
      // The status line ends at column 79; a longer hint is cut, never
      // written into the last cell where it would scroll the screen.
      if (ScreenWhereX() > 79 || ScreenWhereY() != 25) break;
      ScreenWriteChar(ch);
    }
  }
  ParkCursor();
  SetColors(fg, bg);
}

void ShowBannerLines(std::span<const std::string> lines, int row, int kind) {
  struct Kind {
    int boxFg, boxBg, textFg;
  };
  static constexpr Kind kinds[] = {{kYellow, kBlue, kYellow}, {kBlack, kRed, kWhite}, {kBlack, kMagenta, kWhite}};
  // An unknown kind is shown as an alert.
  const Kind& k = kinds[kind >= 0 && kind <= 2 ? kind : 1];
  int fg = gScreen.fg, bg = gScreen.bg;
  SetColors(k.boxFg, k.boxBg);
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  int count = static_cast<int>(lines.size());
  int first = row - (count - 1) / 2;
  int h = width / 2;
  // A width of 20 gives a box over columns 28..52 with the text in 31..50. Four lines on row 12
  // start at row 11, inside a box over rows 10..15.
  DrawShadowBox(38 - h, first - 1, h + 42, first + count);
  SetForeground(k.textFg);
  if (count == 1)
    WriteCenteredLine(lines[0], row);
  else
    for (int i = 0; i < count; ++i) WriteAt((80 - width) / 2 + 1, first + i, lines[static_cast<std::size_t>(i)]);
  ParkCursor();
  SetColors(fg, bg);
}

void ShowBanner(std::string_view text, int row, int kind) {
  const std::string line(text);
  ShowBannerLines({&line, 1}, row, kind);
}

void ShowSignature(int column, int row) {
  // Empty text blanks the 15 columns first, so nothing old shows beside the shorter name.
  WriteCentered("", row, column, column + 14);
  WriteCentered("Vatrusin Inc.", row, column, column + 14);
}

void DrawAboutScreen(int clearBackground, std::string_view title, int boxBottom) {
  SetColors(kBlack, clearBackground);
  ClearScreen();
  DrawDesktop();
  SetColors(kBlack, kMagenta);
  DrawShadowBox(10, 1, 70, 3);
  SetForeground(kYellow);
  WriteCenteredLine(title, 2);
  SetColors(kYellow, kBlue);
  DrawShadowBox(10, 6, 70, boxBottom);
  SetForeground(kWhite);
}

void WaitKey() {
  // A special key arrives as 0 and then its scan code, so the loop also takes that second half.
  ReadKey();
  while (KeyPressed()) ReadKey();
}
