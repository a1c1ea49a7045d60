// Menus and yes/no dialogs.
#pragma once
#include <span>
#include <string>
#include <string_view>

// The vertical menu; returns the chosen item, 1..count. The current
// colours are the normal item colours. A current item outside 1..count
// is clamped.
int MenuSelect(int left, int top, int right, int bottom, int current, int highlightFg, int highlightBg,
               int count, std::span<const std::string> items);
// K_Sunduk's form: the box always ends at top + count + 1.
int MenuSelect(int left, int top, int right, int current, int highlightFg, int highlightBg, int count,
               std::span<const std::string> items);
// A menu of at most rows visible items over a longer list: the window
// follows the bar. With count <= rows it is the K_Sunduk menu above.
int ScrollingMenuSelect(int left, int top, int right, int rows, int current, int highlightFg, int highlightBg,
                        int count, std::span<const std::string> items);
bool ChooseYesNo(std::string_view question, int column, int row, int selectionFg);
bool AskYesNo(std::string_view question, int column, int row, int questionFg, int selectionFg);
// K_Sunduk only: a list of texts in a box, no scrolling.
void ShowList(int column, int row, int width, int height, int count, int textFg,
              std::span<const std::string> items);
