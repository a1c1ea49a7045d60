// The headless terminal backend of the tests: a scripted key source.
#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include "platform/dos/cp866.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/terminal.h"
#include "tests/support/keyscript.h"

namespace {
constexpr int kPause = -1000;     // no key byte, and neither of the terminal's own results
constexpr int kAction = -1500;    // the next of the actions runs
// Resizing to 50 rows is scripted as -2050. IsMark wants entries strictly below -2000, so the
// number of rows has to be at least 1.
constexpr int kResizeTo = -2000;  // minus the rows: the terminal changes its size

// Everything the backend keeps between calls.
struct HeadlessTerminal {
  std::deque<int> script;
  std::deque<std::function<void()>> actions;  // those of the script's kAction marks, in order
  int presents = 0;
  int rows = kScreenRows;
  void (*relayout)() = nullptr;
};

HeadlessTerminal gHeadless;

// A pause, an action or a resize: the script's own entries, no key.
bool IsMark(int entry) { return entry == kPause || entry == kAction || entry < kResizeTo; }
}  // namespace

bool TerminalAvailable() { return true; }
void TerminalOpen() {}
void TerminalClose() {}
void TerminalPresent() { ++gHeadless.presents; }
int TerminalRows() { return gHeadless.rows; }
void TerminalSetRelayout(void (*relayout)()) { gHeadless.relayout = relayout; }
void TerminalSetTextColors(int, int) {}
bool TerminalScreenShown() { return gHeadless.presents > 0; }
// A mark at the front hides the keys behind it, so code that drains typed-ahead keys stops at a
// ScriptPause and leaves the later keys for the next read.
bool TerminalKeyWaiting() { return !gHeadless.script.empty() && !IsMark(gHeadless.script.front()); }
// Works through the marks in front of the next key, then hands out that key. Marks at the very end
// of a script still run before KeyScriptExhausted is thrown.
int TerminalNextKey() {
  while (!gHeadless.script.empty() && IsMark(gHeadless.script.front())) {
    const int mark = gHeadless.script.front();
    // The mark goes before its work is done, because an action or a relayout may itself read keys
    // or add to the script.
    gHeadless.script.pop_front();
    if (mark < kResizeTo) {
      gHeadless.rows = kResizeTo - mark;
      if (gHeadless.relayout) gHeadless.relayout();
    } else if (mark == kAction) {
      // Moved out first, since pop_front destroys the stored function. The front is taken
      // unchecked: each kAction entry needs its function in the queue, which ScriptDo provides.
      std::function<void()> action = std::move(gHeadless.actions.front());
      gHeadless.actions.pop_front();
      action();
    }
  }
  if (gHeadless.script.empty()) throw KeyScriptExhausted();
  int key = gHeadless.script.front();
  gHeadless.script.pop_front();
  return key;
}
void TerminalSuspend() {}
void TerminalResume() {}

void ScriptReset() {
  gHeadless.script.clear();
  gHeadless.actions.clear();
  gHeadless.presents = 0;
  gHeadless.rows = kScreenRows;
  ScreenReset();
}
void ScriptBytes(std::string_view cp866) {
  // Without the cast a signed char would turn the CP866 letters from 128 up into negative entries.
  for (char c : cp866) gHeadless.script.push_back(static_cast<unsigned char>(c));
}
void ScriptText(std::string_view utf8) { ScriptBytes(Utf8ToCp866(utf8)); }
void ScriptKey(int code) { gHeadless.script.push_back(code); }
// One extended key makes two entries, so ScriptRemaining counts it as two.
void ScriptExtended(int scan) {
  gHeadless.script.push_back(0);
  gHeadless.script.push_back(scan);
}
void ScriptKeys(std::initializer_list<int> codes) {
  for (int c : codes) gHeadless.script.push_back(c);
}
void ScriptPause() { gHeadless.script.push_back(kPause); }
void ScriptResize(int rows) { gHeadless.script.push_back(kResizeTo - rows); }
void ScriptDo(std::function<void()> action) {
  gHeadless.actions.push_back(std::move(action));
  gHeadless.script.push_back(kAction);
}
int ScriptRemaining() {
  return static_cast<int>(
      std::count_if(gHeadless.script.begin(), gHeadless.script.end(), [](int k) { return !IsMark(k); }));
}
int PresentCount() { return gHeadless.presents; }
// Takes effect at once and calls no relayout, unlike ScriptResize, which waits for its place in
// the script.
void ScriptTerminalRows(int rows) { gHeadless.rows = rows; }

std::string RowUtf8(int row) { return Cp866ToUtf8(ScreenRowText(row)); }
std::string TextAt(int column, int row, int length) {
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(ScreenCellAt(column + i, row).ch);
  return Cp866ToUtf8(s);
}
int FgAt(int column, int row) { return ScreenCellAt(column, row).fg; }
int BgAt(int column, int row) { return ScreenCellAt(column, row).bg; }
