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
constexpr int kPause = -1000;  // no key byte, and neither of the terminal's own results
constexpr int kAction = -1500;    // the next of the actions runs
constexpr int kResizeTo = -2000;  // minus the rows: the terminal changes its size
std::deque<int> gScript;
std::deque<std::function<void()>> gActions;
int gPresents = 0;
int gRows = kScreenRows;
void (*gRelayout)() = nullptr;

// A pause, an action or a resize: the script's own entries, no key.
bool IsMark(int entry) { return entry == kPause || entry == kAction || entry < kResizeTo; }
}  // namespace

bool TerminalAvailable() { return true; }
void TerminalOpen() {}
void TerminalClose() {}
void TerminalPresent() { ++gPresents; }
int TerminalRows() { return gRows; }
void TerminalSetRelayout(void (*relayout)()) { gRelayout = relayout; }
void TerminalSetTextColors(int, int) {}
bool TerminalScreenShown() { return gPresents > 0; }
bool TerminalKeyWaiting() { return !gScript.empty() && !IsMark(gScript.front()); }
int TerminalNextKey() {
  while (!gScript.empty() && IsMark(gScript.front())) {
    const int mark = gScript.front();
    gScript.pop_front();
    if (mark < kResizeTo) {
      gRows = kResizeTo - mark;
      if (gRelayout) gRelayout();
    } else if (mark == kAction) {
      std::function<void()> action = std::move(gActions.front());
      gActions.pop_front();
      action();
    }
  }
  if (gScript.empty()) throw KeyScriptExhausted();
  int key = gScript.front();
  gScript.pop_front();
  return key;
}
void TerminalSuspend() {}
void TerminalResume() {}

void ScriptReset() {
  gScript.clear();
  gActions.clear();
  gPresents = 0;
  gRows = kScreenRows;
  ScreenReset();
}
void ScriptBytes(std::string_view cp866) {
  for (char c : cp866) gScript.push_back(static_cast<unsigned char>(c));
}
void ScriptText(std::string_view utf8) { ScriptBytes(Utf8ToCp866(utf8)); }
void ScriptKey(int code) { gScript.push_back(code); }
void ScriptExtended(int scan) {
  gScript.push_back(0);
  gScript.push_back(scan);
}
void ScriptKeys(std::initializer_list<int> codes) {
  for (int c : codes) gScript.push_back(c);
}
void ScriptPause() { gScript.push_back(kPause); }
void ScriptResize(int rows) { gScript.push_back(kResizeTo - rows); }
void ScriptDo(std::function<void()> action) {
  gActions.push_back(std::move(action));
  gScript.push_back(kAction);
}
int ScriptRemaining() {
  return static_cast<int>(std::count_if(gScript.begin(), gScript.end(), [](int k) { return !IsMark(k); }));
}
int PresentCount() { return gPresents; }
void ScriptTerminalRows(int rows) { gRows = rows; }

std::string RowUtf8(int row) { return Cp866ToUtf8(ScreenRowText(row)); }
std::string TextAt(int column, int row, int length) {
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(ScreenCellAt(column + i, row).ch);
  return Cp866ToUtf8(s);
}
int FgAt(int column, int row) { return ScreenCellAt(column, row).fg; }
int BgAt(int column, int row) { return ScreenCellAt(column, row).bg; }
