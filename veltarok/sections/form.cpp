/*
 * Draws section screens and runs a form as an action menu. RunForm gives each menu item its index
 * in the form; the menu calls PerformFormItem with it, and the answer tells whether to stay,
 * redraw through DrawFormScreen or leave.
 */
#include "veltarok/sections/form.h"

#include <algorithm>
#include <array>

#include "ui/action_menu.h"
#include "ui/screen.h"
#include "veltarok/sections/calc_sequence.h"

void DrawSectionScreen(std::string_view title, void (*drawWindows)()) {
  DrawDesktop();
  SetColors(kBlack, kMagenta);
  ShowBanner(title, 2, kBannerTitle);
  if (drawWindows) drawWindows();
  ShowHint("");
}

namespace {
AfterItem PerformFormItem(const FormDescription& form, int index) {
  const FormItem& item = form.items[static_cast<std::size_t>(index)];
  switch (item.action) {
    case FormAction::EditValue:
      // The edit redraws the value window itself, so the menu can stay without drawing the screen
      // again.
      if (form.values) EditValueInPlace(*form.values, item.value);
      return AfterItem::Stay;
    case FormAction::Calculate: RunCalculateSequence(Block(item.block)); return AfterItem::Redraw;
    case FormAction::Run:
      if (item.run) item.run();
      return AfterItem::Redraw;
    // Exit falls out of the switch to the Leave below.
    case FormAction::Exit: break;
  }
  return AfterItem::Leave;
}

void DrawFormScreen(const FormDescription& form) {
  if (form.drawScreen) form.drawScreen();
}
}  // namespace

void RunForm(const FormDescription& form) {
  // Items past the limit are dropped. As the exit item stands last, a form must keep within
  // kMaxFormItems or lose it.
  std::size_t count = std::min(form.items.size(), static_cast<std::size_t>(kMaxFormItems));
  if (count < 1) return;
  std::array<ActionItem<const FormDescription>, kMaxFormItems> items;
  // The index passed on counts from 0, while the menu's chosen item counts from 1.
  for (std::size_t i = 0; i < count; ++i) items[i] = {form.items[i].text, PerformFormItem, static_cast<int>(i)};
  DrawFormScreen(form);
  const MenuBox box = {.left = form.left, .top = form.top, .right = form.right, .bottom = form.bottom};
  int16 chosen = 1;
  RunActionMenu(FormMenu(box, DrawFormScreen), std::span(items.data(), count), form, chosen);
}
