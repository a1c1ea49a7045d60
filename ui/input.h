// The one-row line editor and the numeric fields built on it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/types.h"

void OpenEditWindow(int column, int row, int width, int fg, int bg, std::string_view text);
int LastNonBlankColumn();
// An initial text equal to undefinedText (when that is not empty) is the
// caller's undefined value, which opens as an empty field.
std::string EditLine(int column, int row, int width, int fg, int bg, std::string_view initial,
                     std::string_view undefinedText = {});
int16 InputInt(int column, int row, int width, int16 min, int16 max, int fg, int bg, std::string_view prompt,
               std::string_view initial);
int32 InputLong(int column, int row, int width, int32 min, int32 max, int fg, int bg, std::string_view prompt,
                std::string_view initial);
// initialValue is the value the initial text shows rounded: a text left
// as it was gives it back to the last digit (and is checked against the
// range as that value); a text the user typed is taken as typed.
Real InputReal(int column, int row, int width, int32 min, int32 max, int fg, int bg, std::string_view prompt,
               std::string_view initial, std::optional<Real> initialValue = std::nullopt);
// "В пределах от " + min + " до " + max + " " + unit, shown on the status line.
std::string RangeHintText(int32 min, int32 max, std::string_view unit);
void ShowRangeHint(int32 min, int32 max, std::string_view unit);
