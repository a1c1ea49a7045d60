// The value window beside a form's menu and the editing of a value in
// place; also the numeric fields the record editors share.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/types.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/data/value_ref.h"

// The numeric field of the value's type at (column, row), yellow on green,
// with the value's text as initial text; stores the accepted value. A text
// left as it was keeps the value as it was, to the last digit.
void InputNumber(const NumberRef& n, int column, int row, const NumberInput& input, int decimals);

struct ValueItem {
  const StoredValue* stored = nullptr;  // the value: its label, decimals and field, and its place in the project
  std::string_view unit{};              // after the number, with its blank: " дней"
  std::string_view undefinedText{};     // empty: "X" and the unit
  std::string_view zeroText{};          // when set, shown for exactly 0
  std::string_view nonZeroText{};       // when set, shown for any other defined value
  std::string_view hintUnit{};          // unit text of the range hint
  std::string_view hint{};              // when set, this status line instead of the range hint
  int eraseWidth = 14;                  // blanks written over the old value
  void (*afterEdit)() = nullptr;        // a step of the section's own after the entry
};

// A shadow box whose value n (from 1) stands on row top + n at column
// left + 2, beside the menu item that edits it.
struct ValueWindow {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::span<const ValueItem> items{};
};

// The item's number in the project the screens edit.
NumberRef ItemNumber(const ValueItem& item);
std::string ValueText(const ValueItem& item);
void DrawValueWindow(const ValueWindow& window);
// Range hint, erase, the field at the value's place, then the value
// window again.
void EditValueInPlace(const ValueWindow& window, int n);
