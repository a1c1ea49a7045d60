/*
 * Makes one menu choice, setting the colours first because MenuSelect draws its normal items in
 * the current ones.
 */
#include "ui/action_menu.h"

#include "ui/screen.h"

int ChooseAction(const MenuBox& box, int fg, int bg, std::string_view hint, std::span<const std::string> texts,
                 int16& current) {
  if (!hint.empty()) ShowHint(hint);
  if (fg >= 0) SetColors(fg, bg);
  current = static_cast<int16>(MenuSelect(box, texts, current));
  return current;
}
