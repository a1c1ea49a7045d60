// The menu of actions every screen of both programs runs: a table of
// items, each with the action it runs, shown with MenuSelect again and
// again until an action leaves. The actions work on the state of the
// screen that runs the menu, handed to each of them: the screen keeps it
// for as long as it is shown, and a screen opened from one of its items
// has its own.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/dos/colors.h"
#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "ui/menu.h"
#include "ui/screen.h"

// The status line of every menu.
inline constexpr std::string_view kMoveHint = "Перемещение ~<клавиши курсора>~, подтверждение ~<Enter>~"_cp;

// What the menu does once an item's action has run.
enum class AfterItem { Stay, Redraw, Leave };

template <typename Context>
struct ActionItem {
  std::string_view text{};
  AfterItem (*action)(Context& context, int argument) = nullptr;  // none: the item leaves the menu
  int argument = 0;                                               // tells items of one family apart
};

// An action of its own, which needs nothing of the screen's state, and
// ends with the whole screen drawn again.
template <void (*Run)(), typename Context>
AfterItem RunThenRedraw(Context& /*context*/, int /*argument*/) {
  Run();
  return AfterItem::Redraw;
}

template <typename Context>
struct ActionMenu {
  MenuBox box{};
  // The colours of the normal items, set before every choice; fg < 0
  // takes the colours the screen left.
  int fg = -1, bg = 0;
  std::string_view hint{};                         // shown before every choice, when not empty
  void (*drawScreen)(Context& context) = nullptr;  // after an action that asks for it
};

// The menu of a form of either program: black on cyan, the bar white on
// black, the hint on how to move.
template <typename Context>
constexpr ActionMenu<Context> FormMenu(MenuBox box, void (*drawScreen)(Context& context)) {
  box.highlightFg = kMenuBarFg;
  box.highlightBg = kMenuBarBg;
  return {.box = box, .fg = kMenuFg, .bg = kMenuBg, .hint = kMoveHint, .drawScreen = drawScreen};
}

// One choice of the menu: the hint, the colours, MenuSelect from item
// `current`, which is then the item chosen.
int ChooseAction(const MenuBox& box, int fg, int bg, std::string_view hint, std::span<const std::string> texts,
                 int16& current);

// Runs the menu from item `current` until an item leaves, keeping
// `current` on the item last chosen; returns that item's number.
template <typename Context>
int RunActionMenu(const ActionMenu<Context>& menu, std::span<const ActionItem<std::type_identity_t<Context>>> items,
                  Context& context, int16& current) {
  if (items.empty()) return 0;
  std::vector<std::string> texts;
  for (const ActionItem<Context>& item : items) texts.emplace_back(item.text);
  for (;;) {
    const int chosen = ChooseAction(menu.box, menu.fg, menu.bg, menu.hint, texts, current);
    const ActionItem<Context>& item = items[static_cast<std::size_t>(chosen - 1)];
    AfterItem after = item.action ? item.action(context, item.argument) : AfterItem::Leave;
    if (after == AfterItem::Leave) return chosen;
    if (after == AfterItem::Redraw && menu.drawScreen) menu.drawScreen(context);
  }
}
