// The section screen and the form menu loop every input section runs.
#pragma once
#include <span>
#include <string_view>

#include "platform/dos/cp866.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/sections/value_window.h"

// Desktop, title banner on row 2, the section's windows, a blank status line.
void DrawSectionScreen(std::string_view title, void (*drawWindows)());

enum class FormAction {
  EditValue,  // edit a value of the form's value window in place
  Calculate,  // the calculate sequence of the item's block
  Run,        // a table flow, a sub-form or a step of the section's own
  Exit,       // leave the form
};

struct FormItem {
  std::string_view text{};
  FormAction action = FormAction::Exit;
  int value = 0;                    // EditValue: the value's number in the value window
  BlockId block = BlockId::Block1;  // Calculate
  void (*run)() = nullptr;          // Run
};

// The item that edits value n of the form's value window, under the value's label.
constexpr FormItem EditValueItem(std::span<const ValueItem> values, int n) {
  return {.text = values[static_cast<std::size_t>(n - 1)].stored->label, .action = FormAction::EditValue, .value = n};
}

// The item that runs the calculate sequence of the section's block.
constexpr FormItem CalculateItem(BlockId block) {
  return {.text = "Просчитать ..."_cp, .action = FormAction::Calculate, .block = block};
}

inline constexpr int kMaxFormItems = 20;

struct FormDescription {
  int left = 0;  // the menu box
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::span<const FormItem> items{};  // the exit item last: Esc chooses it
  void (*drawScreen)() = nullptr;
  const ValueWindow* values = nullptr;
};

// Draws the screen and runs the menu from item 1 until the exit item is
// chosen. An edit redraws the value window only; a calculation or a Run
// item redraws the whole screen.
void RunForm(const FormDescription& form);
