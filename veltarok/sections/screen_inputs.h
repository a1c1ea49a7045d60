// Every number the screens of sections 1-6 take as an input, as their own
// field definitions have it: the label it is entered under, the range its
// field accepts and the line of the data file that holds it. What a block
// publishes (and a screen lets the user overwrite) is no input, nor is the
// summary of section 7.
#pragma once
#include <string_view>
#include <vector>

#include "veltarok/sections/value_window.h"

struct ScreenInput {
  NumberRef value{};
  NumberInput input{};       // its field's width and range
  std::string_view label{};  // CP866: the form's item, or the editor's line without its padding and colon
  std::string_view table{};  // CP866: what a row of its table is ("Лампа"); empty for a value of its own
  int row = 0;               // its row in that table, from 1
  int dataFileLine = 0;
};

// In the order of the data file, each value once (a value that two screens
// edit with the field of the first), a table's rows as far as they are in
// use.
std::vector<ScreenInput> ScreenInputs();
// Whether its field would refuse that value for it. A value of its own
// that is undefined has not been entered, and so is not outside; a table
// row has no undefined values.
bool OutOfRange(const ScreenInput& input, Real value);
// The label of the form item that edits the value at that place of
// gProject, to which the forms are bound (section 7's included); empty
// for a value no form edits.
std::string_view FieldLabel(const void* place);
