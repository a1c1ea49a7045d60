#include "ui/viewer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/colors.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/exec.h"
#include "platform/system/files.h"
#include "platform/system/temp_folder.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/terminal.h"

namespace {
constexpr int kTabWidth = 8;
constexpr int kHorizontalStep = 8;
constexpr std::size_t kMaxLineColumns = 1024;  // wider lines are cut there
constexpr std::size_t kMaxLines = 100000;      // a larger file shows its start
constexpr char kFormFeed = '\f';
constexpr unsigned char kPageBreakChar = 0xC4;  // ─

constexpr int kTextFg = kLightGray, kTextBg = kBlue;
constexpr int kBreakFg = kCyan;
// The status line is in the text's colours too: a line scrolled and its
// new number then cost the terminal no colour change (TerminalSetTextColors).
constexpr int kStatusFg = kTextFg, kStatusBg = kTextBg;
constexpr int kNoticeFg = kBlack, kNoticeBg = kCyan;  // over the caller's screen

struct ViewLine {
  std::string text;
  bool pageBreak = false;
};

struct ViewState {
  std::vector<ViewLine> lines;
  std::size_t widest = 0;
  int top = 0;   // first line shown, from 0
  int left = 0;  // first column shown, from 0
  // The screen rows of the text, above the status line: 1-24, or 2-24
  // where the terminal shows 24 rows, so that its window hides the empty
  // row 1 and a page is what the user sees.
  int firstRow = 1;
  int rows = kScreenRows - 1;
  // What of the file the view lacks, said on the status line until the
  // first key; empty when it shows the whole file.
  std::string notice;
};

void FitToTerminal(ViewState& view) {
  int shown = TerminalRows();
  view.firstRow = kScreenRows - shown + 1;
  view.rows = shown - 1;
}

void AddLine(ViewState& view, ViewLine line) {
  if (view.lines.size() >= kMaxLines) return;
  view.widest = std::max(view.widest, line.text.size());
  view.lines.push_back(std::move(line));
}

// One line of the file: tabs expanded, each form feed a page break line
// between the text before and after it.
void AddFileLine(ViewState& view, const std::string& raw) {
  std::string segment;
  bool hadFormFeed = false;
  for (char c : raw) {
    if (c == kFormFeed) {
      if (!segment.empty()) AddLine(view, {segment, false});
      AddLine(view, {"", true});
      segment.clear();
      hadFormFeed = true;
    } else if (segment.size() < kMaxLineColumns) {
      if (c == '\t')
        segment.append(kTabWidth - segment.size() % kTabWidth, ' ');
      else
        segment += c;
    }
  }
  if (segment.size() > kMaxLineColumns) segment.resize(kMaxLineColumns);
  if (!segment.empty() || !hadFormFeed) AddLine(view, {segment, false});
}

int MaxTop(const ViewState& view) { return std::max(0, static_cast<int>(view.lines.size()) - view.rows); }
int MaxLeft(const ViewState& view) { return std::max(0, static_cast<int>(view.widest) - kScreenColumns); }

// The name, shortened at its start when needed, the position, and the Esc
// hint at the right.
std::string StatusText(std::string_view name, std::string_view position, std::string_view hint) {
  std::size_t room = kScreenColumns - std::min<std::size_t>(kScreenColumns, 2 + position.size() + hint.size());
  std::string shown(name);
  if (shown.size() > room) shown = room > 3 ? "..." + shown.substr(shown.size() - (room - 3)) : "";
  std::string text = " " + shown + std::string(position);
  text.resize(kScreenColumns - std::min<std::size_t>(kScreenColumns, hint.size()), ' ');
  text += hint;
  text.resize(kScreenColumns, ' ');
  return text;
}

// Laid out for the rows the terminal shows now.
void Draw(ViewState& view, std::string_view name) {
  FitToTerminal(view);
  view.top = std::clamp(view.top, 0, MaxTop(view));
  for (int row = 1; row < view.firstRow; ++row) ScreenPutRow(row, {}, kTextFg, kTextBg);
  for (int i = 0; i < view.rows; ++i) {
    auto index = static_cast<std::size_t>(view.top + i);
    int row = view.firstRow + i;
    if (index >= view.lines.size()) {
      ScreenPutRow(row, {}, kTextFg, kTextBg);
    } else if (view.lines[index].pageBreak) {
      ScreenPutRow(row, std::string(kScreenColumns, static_cast<char>(kPageBreakChar)), kBreakFg, kTextBg);
    } else {
      std::string_view text = view.lines[index].text;
      ScreenPutRow(row, text.substr(std::min(text.size(), static_cast<std::size_t>(view.left))), kTextFg, kTextBg);
    }
  }
  std::string position = std::string("   Строка "_cp) + std::to_string(view.lines.empty() ? 0 : view.top + 1) +
                         std::string(" из "_cp) + std::to_string(view.lines.size());
  if (view.widest > static_cast<std::size_t>(kScreenColumns))
    position += std::string("   Колонка "_cp) + std::to_string(view.left + 1);
  if (view.notice.empty())
    ScreenPutRow(kScreenRows, StatusText(name, position, "Esc - выход "_cp), kStatusFg, kStatusBg);
  else
    ScreenPutRow(kScreenRows, StatusText(name, view.notice, ""), kNoticeFg, kNoticeBg);
}

void Scroll(ViewState& view, int scan) {
  switch (scan) {
    case kScanUp: view.top -= 1; break;
    case kScanDown: view.top += 1; break;
    case kScanPgUp: view.top -= view.rows; break;
    case kScanPgDn: view.top += view.rows; break;
    case kScanHome:
      view.top = 0;
      view.left = 0;
      break;
    case kScanEnd: view.top = MaxTop(view); break;
    case kScanLeft: view.left -= kHorizontalStep; break;
    case kScanRight: view.left += kHorizontalStep; break;
    default: break;
  }
  view.top = std::clamp(view.top, 0, MaxTop(view));
  view.left = std::clamp(view.left, 0, MaxLeft(view));
}

void ShowUnreadable(std::string_view name, int code) {
  std::string notice = std::string(" Файл "_cp) + std::string(name) + std::string(" не прочитан: "_cp) +
                       FileErrorReason(code) + std::string(". Нажмите любую клавишу"_cp);
  ScreenPutRow(kScreenRows, notice, kNoticeFg, kNoticeBg);
  if (ReadKey() == 0) ReadKey();
}

// The view on the screen, drawn again when the terminal changes its size
// (a page is what the terminal shows).
struct ShownView {
  static inline ViewState* view = nullptr;
  static inline std::string_view name;
  ShownView(ViewState& v, std::string_view n) {
    view = &v;
    name = n;
    TerminalSetRelayout([] { Draw(*view, name); });
    TerminalSetTextColors(kTextFg, kTextBg);
  }
  ~ShownView() {
    TerminalSetTextColors(-1, -1);
    TerminalSetRelayout(nullptr);
    view = nullptr;
  }
  ShownView(const ShownView&) = delete;
  ShownView& operator=(const ShownView&) = delete;
};

void ViewBuiltIn(std::string_view cp866Path) {
  ViewState view;
  {
    TextFile file;
    FileResult opened = OpenText(file, cp866Path, TextFileMode::Read);
    if (!opened.ok()) {
      ShowUnreadable(cp866Path, opened.code);
      return;
    }
    std::string raw;
    // Read far beyond the widest line so that tabs expand over the whole of it.
    while (view.lines.size() < kMaxLines && ReadTextLine(file, raw, kMaxLineColumns * kTabWidth))
      AddFileLine(view, raw);
    const bool cut = !TextAtEnd(file);
    if (FileResult read = CloseText(file); !read.ok())
      view.notice = std::string(" прочитан не весь: "_cp) + FileErrorReason(read.code);
    else if (cut)
      view.notice = std::string(" показан не весь: больше "_cp) + std::to_string(kMaxLines) + std::string(" строк"_cp);
  }
  ShownView shown(view, cp866Path);
  for (;;) {
    Draw(view, cp866Path);
    int key = ReadKey();
    view.notice.clear();
    if (key == kKeyEsc) return;
    if (key == 0) Scroll(view, ReadKey());
  }
}

// A UTF-8 copy with LF line ends, under the file's own name (so a viewer
// shows that name) in a folder that goes with its files; the CP866 path
// of the copy, empty when it cannot be made.
std::string Utf8Copy(std::string_view cp866Path, TemporaryFolder& folder) {
  std::string bytes;
  if (!ReadFileBytes(cp866Path, bytes).ok() || MakeTemporaryFolder(folder, "veltarok-view").code != 0) return {};
  std::size_t slash = cp866Path.rfind('/');
  std::string copy =
      folder.path + "/" + std::string(slash == std::string_view::npos ? cp866Path : cp866Path.substr(slash + 1));
  TextFile out;
  if (!OpenText(out, copy, TextFileMode::Create).ok()) return {};
  WriteTextRaw(out, Cp866TextToUtf8(bytes));
  return CloseText(out).ok() ? copy : std::string();
}

// The external viewer, when one is configured; false when it did not start.
// A viewer of today expects UTF-8: in a UTF-8 locale it gets a copy, unless
// VELTAROK_VIEWER_ENCODING=cp866 asks for the file itself.
bool ViewExternal(std::string_view cp866Path) {
  const char* viewer = std::getenv("VELTAROK_VIEWER");
  if (!viewer || !*viewer) return false;
  const char* encoding = std::getenv("VELTAROK_VIEWER_ENCODING");
  TemporaryFolder folder;
  std::string copy;
  if (LocaleIsUtf8() && !(encoding && std::string_view(encoding) == "cp866")) copy = Utf8Copy(cp866Path, folder);
  std::string shown = copy.empty() ? ResolvePath(cp866Path) : NativePath(copy);
  if (shown.empty()) return false;
  // A bare name ("-x.txt", "+!sh.txt") could be taken for an option or a
  // command of the viewer's: it gets a path.
  if (shown.front() != '/' && shown.front() != '.') shown.insert(0, "./");
  TerminalSuspend();
  const int status = RunProgram({viewer, shown});
  TerminalResume();
  return status >= 0;
}
}  // namespace

void ShowInViewer(std::string_view cp866Path) {
  if (ViewExternal(cp866Path)) return;
  ScreenState saved = gScreen;
  gScreen.cursorVisible = false;
  ViewBuiltIn(cp866Path);
  // The caller redraws its own screen.
  saved.cells = gScreen.cells;
  saved.rowsWritten = gScreen.rowsWritten;
  gScreen = saved;
}
