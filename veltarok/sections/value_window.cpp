/*
 * Turns stored values into text, draws them in a framed window and edits one of them where it
 * stands. EditValueInPlace shows the hint, clears the old text, lets InputNumber write the entry
 * through the item's reference into gProject, and then redraws the whole window. The window keeps
 * no copy of a value, so its text is built from the project at each drawing.
 */
#include "veltarok/sections/value_window.h"

#include <optional>

#include "platform/dos/align.h"
#include "platform/dos/convert.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "veltarok/data/project.h"

void InputNumber(const NumberRef& n, int column, int row, const NumberInput& input, int decimals) {
  // An undefined value opens as an empty field.
  std::string initial = IsUndefined(n) ? std::string() : NumberText(n, decimals);
  // The pointer that is set chooses the type of the field; with none set nothing is asked.
  if (n.int16Value) {
    *n.int16Value = InputInt(column, row, input.width, static_cast<int16>(input.min), static_cast<int16>(input.max),
                             kFieldFg, kFieldBg, "", initial);
  } else if (n.int32Value) {
    *n.int32Value = InputLong(column, row, input.width, input.min, input.max, kFieldFg, kFieldBg, "", initial);
  } else if (n.realValue) {
    // The text shows the value rounded; left as it is, it keeps the value.
    std::optional<Real> shown;
    // Stays unset for an undefined value, which has no earlier number to keep.
    if (!initial.empty()) shown = *n.realValue;
    *n.realValue = InputReal(column, row, input.width, input.min, input.max, kFieldFg, kFieldBg, "", initial, shown);
  }
}

NumberRef ItemNumber(const ValueItem& item) { return item.stored->at(gProject, 0).number; }

std::string ValueText(const ValueItem& item) {
  const NumberRef value = ItemNumber(item);
  // Undefined is tested first, so the zero and non-zero texts apply to defined values.
  if (IsUndefined(value))
    return item.undefinedText.empty() ? "X" + std::string(item.unit) : std::string(item.undefinedText);
  if (!item.zeroText.empty() && IsZero(value)) return std::string(item.zeroText);
  if (!item.nonZeroText.empty() && !IsZero(value)) return std::string(item.nonZeroText);
  return NumberText(value, item.stored->decimals) + std::string(item.unit);
}

void DrawValueWindow(const ValueWindow& window) {
  SetColors(kYellow, kBlue);
  DrawShadowBox(window.left, window.top, window.right, window.bottom);
  SetForeground(kLightGreen);
  // A value beyond what the field takes (read from a file) ends at the frame.
  int room = window.right - window.left - 2;
  int row = window.top;
  for (const ValueItem& item : window.items) WriteAt(window.left + 2, ++row, CutText(ValueText(item), room));
  ParkCursor();
}

void EditValueInPlace(const ValueWindow& window, int n) {
  // n counts from 1, as the rows below the window's top do; a number outside the window's items is
  // ignored.
  if (n < 1 || n > static_cast<int>(window.items.size())) return;
  const ValueItem& item = window.items[static_cast<std::size_t>(n - 1)];
  int column = window.left + 2, row = window.top + n;
  const NumberInput& field = item.stored->field;
  if (item.hint.empty())
    ShowRangeHint(field.min, field.max, item.hintUnit);
  else
    ShowHint(item.hint);
  SetColors(kYellow, kBlue);
  WriteAt(column, row, Spaces(item.eraseWidth));
  InputNumber(ItemNumber(item), column, row, field, item.stored->decimals);
  // Runs before the redraw, so the window also shows values that this step changes.
  if (item.afterEdit) item.afterEdit();
  DrawValueWindow(window);
}
