#include "platform/viewer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/colors.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/exec.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/temp_folder.h"

namespace {
constexpr int kTextRows = kScreenRows - 1;  // the last row is the status line
constexpr int kTabWidth = 8;
constexpr int kHorizontalStep = 8;
constexpr std::size_t kMaxLineColumns = 1024;  // wider lines are cut there
constexpr std::size_t kMaxLines = 100000;      // a larger file shows its start
constexpr char kFormFeed = '\f';
constexpr unsigned char kPageBreakChar = 0xC4;  // ─

constexpr int kTextFg = kLightGray, kTextBg = kBlue;
constexpr int kBreakFg = kCyan;
constexpr int kStatusFg = kBlack, kStatusBg = kCyan;

struct ViewLine {
  std::string text;
  bool pageBreak = false;
};

struct ViewState {
  std::vector<ViewLine> lines;
  std::size_t widest = 0;
  int top = 0;   // first line shown, from 0
  int left = 0;  // first column shown, from 0
};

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

int MaxTop(const ViewState& view) { return std::max(0, static_cast<int>(view.lines.size()) - kTextRows); }
int MaxLeft(const ViewState& view) { return std::max(0, static_cast<int>(view.widest) - kScreenColumns); }

// Whole rows go straight into the cells: the teletype writes of the screen
// would scroll after the last cell and read CR and LF as moves.
void PutRow(int row, std::string_view text, int fg, int bg) {
  for (int col = 1; col <= kScreenColumns; ++col) {
    auto i = static_cast<std::size_t>(col - 1);
    unsigned char ch = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    gScreen.cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (col - 1))] = {
        ch, static_cast<unsigned char>(fg), static_cast<unsigned char>(bg)};
  }
}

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

void Draw(const ViewState& view, std::string_view name) {
  for (int row = 1; row <= kTextRows; ++row) {
    auto index = static_cast<std::size_t>(view.top + row - 1);
    if (index >= view.lines.size()) {
      PutRow(row, {}, kTextFg, kTextBg);
    } else if (view.lines[index].pageBreak) {
      PutRow(row, std::string(kScreenColumns, static_cast<char>(kPageBreakChar)), kBreakFg, kTextBg);
    } else {
      std::string_view text = view.lines[index].text;
      PutRow(row, text.substr(std::min(text.size(), static_cast<std::size_t>(view.left))), kTextFg, kTextBg);
    }
  }
  std::string position = std::string("   Строка "_cp) + std::to_string(view.lines.empty() ? 0 : view.top + 1) +
                         std::string(" из "_cp) + std::to_string(view.lines.size());
  if (view.widest > static_cast<std::size_t>(kScreenColumns))
    position += std::string("   Колонка "_cp) + std::to_string(view.left + 1);
  PutRow(kScreenRows, StatusText(name, position, "Esc - выход "_cp), kStatusFg, kStatusBg);
}

void Scroll(ViewState& view, int scan) {
  switch (scan) {
    case kScanUp: view.top -= 1; break;
    case kScanDown: view.top += 1; break;
    case kScanPgUp: view.top -= kTextRows; break;
    case kScanPgDn: view.top += kTextRows; break;
    case kScanHome: view.top = 0; view.left = 0; break;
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
  PutRow(kScreenRows, notice, kStatusFg, kStatusBg);
  if (ReadKey() == 0) ReadKey();
}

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
    CloseText(file);
  }
  for (;;) {
    Draw(view, cp866Path);
    int key = ReadKey();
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
  std::string copy = folder.path + "/" + std::string(slash == std::string_view::npos ? cp866Path : cp866Path.substr(slash + 1));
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
  return RunProgram({viewer, shown}) >= 0;
}
}  // namespace

void ViewTextFile(std::string_view cp866Path) {
  if (ViewExternal(cp866Path)) return;
  ScreenState saved = gScreen;
  gScreen.cursorVisible = false;
  ViewBuiltIn(cp866Path);
  saved.cells = gScreen.cells;  // the caller redraws its own screen
  gScreen = saved;
}
