#include "ui/action_menu.h"

#include <string>
#include <vector>

#include "ui/menu.h"
#include "ui/screen.h"

int RunActionMenu(const ActionMenu& menu, std::span<const ActionItem> items, int16& current) {
  if (items.empty()) return 0;
  std::vector<std::string> texts;
  for (const ActionItem& item : items) texts.emplace_back(item.text);
  for (;;) {
    if (!menu.hint.empty()) ShowHint(menu.hint);
    if (menu.fg >= 0) SetColors(menu.fg, menu.bg);
    int chosen = MenuSelect(menu.box, texts, current);
    current = static_cast<int16>(chosen);
    const ActionItem& item = items[static_cast<std::size_t>(chosen - 1)];
    AfterItem after = item.action ? item.action(item.argument) : AfterItem::Leave;
    if (after == AfterItem::Leave) return chosen;
    if (after == AfterItem::Redraw && menu.drawScreen) menu.drawScreen();
  }
}
