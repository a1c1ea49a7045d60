/*
 * Edits one line of text inside a one-row window, with the screen cells themselves as the buffer:
 * keys shift and overwrite characters there, and the finished text is read back from them. The
 * window in gScreen must therefore stay on the field while editing runs. The numeric fields loop
 * over this editor, parse its text and return only a value inside their bounds.
 */
#include "ui/input.h"

#include <algorithm>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "ui/screen.h"

namespace {
// In CP866 these ranges hold ASCII and the Cyrillic letters; the gap from 176 to 223 is
// box-drawing characters, which are refused.
bool Accepted(int key) { return (key >= 32 && key <= 175) || (key >= 224 && key <= 243); }

int FieldWidth() { return gScreen.winRight - gScreen.winLeft + 1; }

// Puts one character at a column of the field; the cursor ends after it.
void PutAt(int column, unsigned char ch) {
  GotoXY(column, 1);
  ScreenWriteChar(static_cast<char>(ch));
}

void InsertChar(unsigned char ch) {
  int width = FieldWidth();
  if (width < 2) return;  // the last column is never typed into
  int c = std::min(ScreenWhereX(), width - 1);
  // Runs from the right so that each character is copied before it is overwritten. With width 9
  // and the cursor at 3, columns 8 to 4 take their left neighbours, and what stood in column 8 is
  // lost.
  for (int i = width - 1; i > c; --i) PutAt(i, ScreenCharAt(i - 1, 1));
  PutAt(c, ch);
}

// Moves the characters of columns from..width one column left.
void ShiftLeft(int from) {
  int width = FieldWidth();
  // The free last column is copied too, which brings a blank into the column before it. From must
  // be at least 2; the cursor ends away from the edit, so callers place it again.
  for (int i = from; i <= width; ++i) PutAt(i - 1, ScreenCharAt(i, 1));
}
}  // namespace

void OpenEditWindow(int column, int row, int width, int fg, int bg, std::string_view text) {
  // From here on coordinates count from the field's own first cell, and ClearScreen touches the
  // field alone.
  ScreenSetWindow(column, row, column + width - 1, row);
  SetColors(fg, bg);
  ClearScreen();
  Write(text);
  GotoXY(1, 1);
}

// Gives 0 for a blank field. Trailing blanks look the same as unused cells, so they never become
// part of the result.
int LastNonBlankColumn() {
  for (int c = FieldWidth(); c >= 1; --c)
    if (ScreenCharAt(c, 1) != ' ') return c;
  return 0;
}

std::string EditLine(int column, int row, int width, int fg, int bg, std::string_view initial,
                     std::string_view undefinedText) {
  std::string init(initial);
  if (!undefinedText.empty() && init == undefinedText) init.clear();
  // The field stays inside the screen, and its last column stays free so
  // that nothing ever wraps or scrolls the one-row window.
  column = std::clamp(column, 1, kScreenColumns);
  row = std::clamp(row, 1, kScreenRows);
  width = std::clamp(width, 1, kScreenColumns - column + 1);
  // A text longer than the field shows cut; left unchanged, it comes back
  // whole (a long directory must not shrink because Enter was pressed).
  const std::string whole = init;
  if (static_cast<int>(init.size()) > width - 1) init.resize(static_cast<std::size_t>(width - 1));
  // Trimmed because the text read back from the screen has no trailing blanks either; for an
  // all-blank text npos + 1 is 0, giving an empty string.
  std::string shownCut = init.substr(0, init.find_last_not_of(' ') + 1);

  int normalFg = gScreen.fg, normalBg = gScreen.bg;
  OpenEditWindow(column, row, width, fg, bg, init);
  ScreenShowCursor(true);
  for (;;) {
    int key = ReadKey();
    if (key == kKeyEnter || key == kKeyTab) break;
    int c = ScreenWhereX();
    if (key == kKeyBackspace) {
      if (c > 1) {
        ShiftLeft(c);
        GotoXY(c - 1, 1);
      }
    } else if (key == 0) {
      // A 0 announces a special key, whose scan code is the next key read.
      switch (ReadKey()) {
        case kScanDelete:
          if (c < width) {
            ShiftLeft(c + 1);
            GotoXY(c, 1);
          }
          break;
        case kScanLeft: GotoXY(std::max(c - 1, 1), 1); break;
        case kScanRight: GotoXY(std::min(c + 1, width), 1); break;
        case kScanHome: GotoXY(1, 1); break;
        case kScanEnd:
          // The column after the text exists because the last one stays free; in a blank field the
          // cursor does not move.
          if (int last = LastNonBlankColumn(); last > 0) GotoXY(last + 1, 1);
          break;
        // Undoes the editing by opening the field again with the text it started from.
        case kScanAltS: OpenEditWindow(column, row, width, fg, bg, init); break;
        default: break;
      }
    } else if (Accepted(key)) {
      InsertChar(static_cast<unsigned char>(key));
    }
  }

  std::string result;
  int last = LastNonBlankColumn();
  for (int c = 1; c <= last; ++c) result += static_cast<char>(ScreenCharAt(c, 1));
  if (whole.size() > init.size() && result == shownCut) result = whole;
  // The order matters: the caller's colours come back first so that the field is wiped in them,
  // and the full window comes last, or ClearScreen would wipe the whole screen.
  SetColors(normalFg, normalBg);
  ClearScreen();
  ScreenFullWindow();
  ScreenShowCursor(false);
  ParkCursor();
  return result;
}

namespace {
enum class NumberKind { Integer, Real };

// The loop every numeric field shares: edit, read, check the range,
// refuse with a flash (and messages in a wide field) until accepted.
// Bounds and value travel as Real, which holds every 32-bit value exactly.
Real RunNumberField(NumberKind kind, int column, int row, int width, Real min, Real max, int fg, int bg,
                    std::string_view prompt, std::string_view initial, std::optional<Real> initialValue = {}) {
  std::string init(initial);
  std::string promptText(prompt);
  int normalFg = gScreen.fg, normalBg = gScreen.bg;
  int plen = static_cast<int>(promptText.size());
  // The last column of prompt and field together: column 10, a prompt of 6 and a width of 8 give
  // 23.
  int spanRight = column + plen + width - 1;
  for (;;) {
    WriteCentered("", row, column, spanRight);
    WriteAt(column, row, promptText);
    // After a refusal the field opens with the initial text again, not with what was typed.
    std::string typed = EditLine(column + plen, row, width, fg, bg, init);
    Real value = 0;
    int status = 0;
    if (initialValue && typed == init) {
      value = *initialValue;
    } else if (kind == NumberKind::Integer) {
      int32 whole = 0;
      status = ParseLong(typed, whole);
      value = whole;
    } else {
      status = ParseReal(typed, value);
    }
    // The parse status decides only for zero: text that could not be read and left 0 is refused
    // even where the range, say 0 to 10, includes 0.
    bool accepted = value != 0 ? min <= value && value <= max : status == 0 && min <= 0 && 0 <= max;
    if (accepted) {
      SetColors(normalFg, normalBg);
      WriteCentered("", row, column, spanRight);
      ParkCursor();
      return value;
    }
    SetColors(kLightRed, kBlack);
    WriteCentered("", row, column, spanRight);
    // The longest message has 15 characters. Narrower fields show none and do not wait for a key.
    if (width > 15) {
      if (value < min) WriteCentered("Слишком мало!"_cp, row, column, spanRight);
      if (value > max) WriteCentered("Слишком много!"_cp, row, column, spanRight);
      // Written last, so it replaces a range message when the text was also unreadable.
      if (status != 0) WriteCentered("Вы не то ввели!"_cp, row, column, spanRight);
      WaitKey();
    }
    SetColors(normalFg, normalBg);
  }
}
}  // namespace

int16 InputInt(int column, int row, int width, int16 min, int16 max, int fg, int bg, std::string_view prompt,
               std::string_view initial) {
  // The narrowing loses nothing, as an accepted value lies between two int16 bounds.
  return static_cast<int16>(RunNumberField(NumberKind::Integer, column, row, width, min, max, fg, bg, prompt, initial));
}

int32 InputLong(int column, int row, int width, int32 min, int32 max, int fg, int bg, std::string_view prompt,
                std::string_view initial) {
  return static_cast<int32>(RunNumberField(NumberKind::Integer, column, row, width, min, max, fg, bg, prompt, initial));
}

Real InputReal(int column, int row, int width, int32 min, int32 max, int fg, int bg, std::string_view prompt,
               std::string_view initial, std::optional<Real> initialValue) {
  return RunNumberField(NumberKind::Real, column, row, width, min, max, fg, bg, prompt, initial, initialValue);
}

// With bounds 1 and 99 this gives "В пределах от 1 до 99 " followed by the unit.
std::string RangeHintText(int32 min, int32 max, std::string_view unit) {
  std::string hint("В пределах от "_cp);
  hint += LongToStr(min) + std::string(" до "_cp) + LongToStr(max) + " ";
  hint += unit;
  return hint;
}

void ShowRangeHint(int32 min, int32 max, std::string_view unit) { ShowHint(RangeHintText(min, max, unit)); }
