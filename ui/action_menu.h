// The menu of actions every screen of both programs runs: a table of
// items, each with the action it runs, shown with MenuSelect again and
// again until an action leaves.
#pragma once
#include <span>
#include <string_view>

#include "platform/dos/colors.h"
#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "ui/menu.h"

// The status line of every menu.
inline constexpr std::string_view kMoveHint = "Перемещение ~<клавиши курсора>~, подтверждение ~<Enter>~"_cp;

// What the menu does once an item's action has run.
enum class AfterItem { Stay, Redraw, Leave };

struct ActionItem {
  std::string_view text{};
  AfterItem (*action)(int argument) = nullptr;  // none: the item leaves the menu
  int argument = 0;                             // tells items of one family apart
};

// An action of its own that ends with the whole screen drawn again.
template <void (*Run)()>
AfterItem RunThenRedraw(int /*argument*/) {
  Run();
  return AfterItem::Redraw;
}

struct ActionMenu {
  MenuBox box{};
  // The colours of the normal items, set before every choice; fg < 0
  // takes the colours the screen left.
  int fg = -1, bg = 0;
  std::string_view hint{};         // shown before every choice, when not empty
  void (*drawScreen)() = nullptr;  // after an action that asks for it
};

// Runs the menu from item `current` until an item leaves, keeping
// `current` on the item last chosen; returns that item's number.
int RunActionMenu(const ActionMenu& menu, std::span<const ActionItem> items, int16& current);
