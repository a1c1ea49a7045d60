// Menus and yes/no dialogs.
#pragma once
#include <span>
#include <string>
#include <string_view>

// A vertical menu as a screen places it: its box and the colours of the
// bar on the chosen item (the normal items take the current colours).
struct MenuBox {
  int left = 0, top = 0, right = 0;
  int bottom = 0;  // 0: the row just below the last item shown
  // The items shown at once; over a longer list the window follows the
  // bar. 0: every item.
  int rows = 0;
  int highlightFg = 0, highlightBg = 0;
};

// Returns the chosen item, 1..items.size(); a current item outside that
// range is clamped.
int MenuSelect(const MenuBox& menu, std::span<const std::string> items, int current);
bool ChooseYesNo(std::string_view question, int column, int row, int selectionFg);
bool AskYesNo(std::string_view question, int column, int row, int questionFg, int selectionFg);
// K_Sunduk only: a list of texts in a box, no scrolling.
void ShowList(int column, int row, int width, int height, int count, int textFg, std::span<const std::string> items);
