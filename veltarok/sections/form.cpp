#include "veltarok/sections/form.h"

#include <algorithm>
#include <array>

#include "veltarok/sections/calc_sequence.h"
#include "ui/action_menu.h"
#include "ui/screen.h"

void DrawSectionScreen(std::string_view title, void (*drawWindows)()) {
  DrawDesktop();
  SetColors(kBlack, kMagenta);
  ShowBanner(title, 2, kBannerTitle);
  if (drawWindows) drawWindows();
  ShowHint("");
}

namespace {
// The form whose menu runs. A form's item may open another form, which
// keeps this for its own time and gives it back when it leaves.
const FormDescription* gForm = nullptr;

struct CurrentForm {
  const FormDescription* caller = gForm;
  explicit CurrentForm(const FormDescription& form) { gForm = &form; }
  ~CurrentForm() { gForm = caller; }
  CurrentForm(const CurrentForm&) = delete;
  CurrentForm& operator=(const CurrentForm&) = delete;
};

AfterItem PerformFormItem(int index) {
  const FormItem& item = gForm->items[static_cast<std::size_t>(index)];
  switch (item.action) {
    case FormAction::EditValue:
      if (gForm->values) EditValueInPlace(*gForm->values, item.value);
      return AfterItem::Stay;
    case FormAction::Calculate:
      RunCalculateSequence(Block(item.block));
      return AfterItem::Redraw;
    case FormAction::Run:
      if (item.run) item.run();
      return AfterItem::Redraw;
    case FormAction::Exit:
      break;
  }
  return AfterItem::Leave;
}
}  // namespace

void RunForm(const FormDescription& form) {
  std::size_t count = std::min(form.items.size(), static_cast<std::size_t>(kMaxFormItems));
  if (count < 1) return;
  std::array<ActionItem, kMaxFormItems> items;
  for (std::size_t i = 0; i < count; ++i) items[i] = {form.items[i].text, PerformFormItem, static_cast<int>(i)};
  CurrentForm current(form);
  if (form.drawScreen) form.drawScreen();
  const ActionMenu menu{.box = {.left = form.left,
                                .top = form.top,
                                .right = form.right,
                                .bottom = form.bottom,
                                .highlightFg = kMenuBarFg,
                                .highlightBg = kMenuBarBg},
                        .fg = kMenuFg,
                        .bg = kMenuBg,
                        .hint = kMoveHint,
                        .drawScreen = form.drawScreen};
  int16 chosen = 1;
  RunActionMenu(menu, std::span<const ActionItem>(items.data(), count), chosen);
}
