/*
 * Paints the common background of the section screens and runs their menus. RunForm loops over
 * MenuSelect until an Exit item is chosen and dispatches each choice by its action.
 */
#include "sections/form.h"

#include <algorithm>
#include <array>
#include <string>

#include "blocks/calc_sequence.h"
#include "platform/cp866.h"
#include "ui/menu.h"
#include "ui/screen.h"

void DrawSectionScreen(std::string_view title, void (*drawWindows)()) {
  SetColors(7, 1);
  FillBackground(176, 24);
  SetColors(0, 5);
  ShowBanner(title, 2, kBannerTitle);
  if (drawWindows) drawWindows();
  ShowHint("");
}

void RunForm(const FormDescription& form) {
  int count = std::min(static_cast<int>(form.items.size()), kMaxFormItems);
  if (count < 1) return;
  // MenuSelect takes a span of strings, so the texts are copied out of the items first; items past
  // kMaxFormItems are left off the menu.
  std::array<std::string, kMaxFormItems> texts;
  for (int i = 0; i < count; ++i) texts[static_cast<std::size_t>(i)] = form.items[static_cast<std::size_t>(i)].text;

  if (form.drawScreen) form.drawScreen();
  int current = 1;
  for (;;) {
    ShowHint("Перемещение ~<клавиши курсора>~, подтверждение ~<Enter>~"_cp);
    SetColors(0, 3);
    current = MenuSelect(form.left, form.top, form.right, form.bottom, current, 15, 0, count,
                         std::span<const std::string>(texts.data(), static_cast<std::size_t>(count)));
    // The choice counts from 1 and the items from 0, so choice 3 is items[2].
    const FormItem& item = form.items[static_cast<std::size_t>(current - 1)];
    switch (item.action) {
      case FormAction::Exit:
        return;
      case FormAction::EditValue:
        if (form.values) EditValueInPlace(*form.values, item.value);
        break;
      case FormAction::Calculate:
        RunCalculateSequence(Block(item.block));
        // Only Calculate and Run repaint the form; an edited value is handled in place.
        if (form.drawScreen) form.drawScreen();
        break;
      case FormAction::Run:
        if (item.run) item.run();
        if (form.drawScreen) form.drawScreen();
        break;
    }
  }
}
