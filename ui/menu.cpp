#include "ui/menu.h"

#include <algorithm>

#include "platform/dos/align.h"
#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "ui/screen.h"

// The items stand from row top + 1; where they are more than the rows
// shown the window follows the bar, and arrows on the frame show that more
// lie above or below.
int MenuSelect(const MenuBox& menu, std::span<const std::string> items, int current) {
  const int count = static_cast<int>(items.size());
  const int rows = std::clamp(menu.rows > 0 ? menu.rows : count, 1, std::max(count, 1));
  const int left = menu.left, top = menu.top, right = menu.right;
  const int bottom = menu.bottom > 0 ? menu.bottom : top + rows + 1;
  int fg = gScreen.fg, bg = gScreen.bg;
  DrawShadowBox(left, top, right, bottom);
  if (count < 1) {
    ParkCursor();
    return 0;  // nothing to choose from
  }
  current = std::clamp(current, 1, count);
  int first = 1;
  for (bool done = false; !done;) {
    first = std::clamp(first, std::max(1, current - rows + 1), current);
    for (int k = 0; k < rows; ++k) {
      int item = first + k;
      // A window that scrolls puts other items on its rows: the whole
      // inner width is blanked, so nothing of a longer item stays behind.
      if (rows < count) {
        SetColors(fg, bg);
        WriteCentered("", top + 1 + k, left + 1, right - 1);
      }
      if (item == current)
        SetColors(menu.highlightFg, menu.highlightBg);
      else
        SetColors(fg, bg);
      WriteCentered("", top + 1 + k, left + 2, right - 2);
      WriteCentered(items[static_cast<std::size_t>(item - 1)], top + 1 + k, left + 1, right - 1);
    }
    if (rows < count) {
      SetColors(fg, bg);
      WriteAt(right - 1, top, first > 1 ? "\x18" : "\xCD");
      WriteAt(right - 1, bottom, first + rows <= count ? "\x19" : "\xCD");
    }
    ParkCursor();
    int key = ReadKey();
    if (key == kKeyEnter) {
      done = true;
    } else if (key == kKeyEsc) {
      current = count;
      done = true;
    } else if (key == 0) {
      switch (ReadKey()) {
        case kScanDown: current = current == count ? 1 : current + 1; break;
        case kScanUp: current = current == 1 ? count : current - 1; break;
        case kScanHome:
        case kScanPgUp: current = 1; break;
        case kScanEnd:
        case kScanPgDn: current = count; break;
        default: break;
      }
    }
  }
  SetColors(fg, bg);
  ParkCursor();
  return current;
}

bool ChooseYesNo(std::string_view question, int column, int row, int selectionFg) {
  int fg = gScreen.fg, bg = gScreen.bg;
  WriteAt(column, row, question);
  bool yes = false;
  for (;;) {
    SetColors(fg, bg);
    WriteAt(column, row, question);
    SetForeground(yes ? selectionFg : fg);
    Write(" Да"_cp);
    SetForeground(yes ? fg : selectionFg);
    Write(" Нет"_cp);
    ParkCursor();
    int key = ReadKey();
    if (key == kKeyEnter) break;
    // The codes of Right and Left after their 0; M and K give them too.
    if (key == kScanRight || key == kScanLeft) yes = !yes;
  }
  WriteCentered("", row, column, column + static_cast<int>(question.size()) + 6);
  ParkCursor();
  return yes;
}

bool AskYesNo(std::string_view question, int column, int row, int questionFg, int selectionFg) {
  DrawShadowBox(column, row, column + static_cast<int>(question.size()) + 10, row + 2);
  SetForeground(questionFg);
  return ChooseYesNo(question, column + 2, row + 1, selectionFg);
}

void ShowList(int column, int row, int width, int height, int count, int textFg, std::span<const std::string> items) {
  int fg = gScreen.fg, bg = gScreen.bg;
  int n = std::max(0, std::min({height - 2, count, static_cast<int>(items.size())}));
  DrawShadowBox(column, row, column + width - 1, row + height - 1);
  SetForeground(textFg);
  for (int i = 0; i < n; ++i)
    WriteAt(column + 1, row + 1 + i, AlignText(items[static_cast<std::size_t>(i)], width - 2));
  SetColors(fg, bg);
}
