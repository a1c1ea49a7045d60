/*
 * Decides what to show when the terminal has fewer rows or columns than the screen.
 * ShownScreenRows picks all 25 rows, 24 or none; with 24, one row is left out, chosen by HiddenRow
 * and steadied by HeldHiddenRow. ScreenRowAt and TerminalRowOf then convert rows both ways and
 * must be given the same hidden row to agree.
 */
#include "platform/terminal/small_terminal.h"

#include <algorithm>
#include <string_view>

#include "platform/dos/colors.h"
#include "platform/dos/cp866.h"
#include "platform/dos/wrap.h"

namespace {
// The size is one word: no-break spaces (CP866 255) keep it on a line.
constexpr std::string_view kNotice = "Нужно 80\u00A0x\u00A024: окно терминала мало. Esc - выход"_cp;
constexpr std::string_view kShortNotice = "Нужно 80\u00A0x\u00A024. Esc - выход"_cp;
constexpr unsigned char kDesktopChar = 176;  // ░
constexpr int kLastDesktopRow = kScreenRows - 1;
constexpr std::uint32_t kDesktopRows = (std::uint32_t{1} << kLastDesktopRow) - 1;  // rows 1-24

// What no one reads: the desktop pattern, or a cell a box's shadow darkened.
bool OnlyBackground(const ScreenCell& cell) {
  bool desktop = cell.ch == kDesktopChar && cell.fg == kLightGray && cell.bg == kBlue;
  bool shadow = cell.fg == kDarkGray && cell.bg == kBlack;
  return desktop || shadow;
}
}  // namespace

std::vector<std::string> TooSmallNotice(int columns, int rows) {
  if (columns < 1 || rows < 1) return {};
  auto width = static_cast<std::size_t>(columns);
  auto height = static_cast<std::size_t>(rows);
  std::vector<std::string> lines = WrapAtBlanks(kNotice, width);
  // The shorter text is tried only when the full one needs too many lines; if that is still too
  // tall, its last lines are cut.
  if (lines.size() > height) lines = WrapAtBlanks(kShortNotice, width);
  if (lines.size() > height) lines.resize(height);
  return lines;
}

std::string WindowSizeRequest(int columns, int rows) {
  return "\x1B[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

int ShownScreenRows(int columns, int rows) {
  if (columns < kScreenColumns || rows < kLastDesktopRow) return 0;
  return rows >= kScreenRows ? kScreenRows : kLastDesktopRow;
}

int HiddenRow(std::span<const ScreenCell> cells) {
  // Row 24 starts at cell 1840, so fewer than 1920 cells fall back to hiding row 1.
  auto first = static_cast<std::size_t>((kLastDesktopRow - 1) * kScreenColumns);
  if (cells.size() < first + kScreenColumns) return 1;
  std::span<const ScreenCell> row = cells.subspan(first, kScreenColumns);
  return std::all_of(row.begin(), row.end(), OnlyBackground) ? kLastDesktopRow : 1;
}

int HeldHiddenRow(int held, std::uint32_t rowsWritten, std::span<const ScreenCell> cells) {
  int now = HiddenRow(cells);
  // Until rows 1 to 24 have all been written, the choice can only move from 24 to 1, not back, so
  // the picture does not jump between partial updates.
  if (held == 0 || (rowsWritten & kDesktopRows) == kDesktopRows) return now;
  return std::min(held, now);
}

int ScreenRowAt(int terminalRow, int shownRows, int hidden) {
  if (shownRows >= kScreenRows || terminalRow < 1) return terminalRow;
  if (terminalRow >= shownRows) return kScreenRows;
  // With row 1 hidden, terminal row 1 is screen row 2; with row 24 hidden, rows 1 to 23 keep their
  // numbers.
  return terminalRow < hidden ? terminalRow : terminalRow + 1;
}

int TerminalRowOf(int screenRow, int shownRows, int hidden) {
  if (shownRows >= kScreenRows) return screenRow;
  if (screenRow == kScreenRows) return shownRows;
  if (screenRow == hidden) return 0;
  return screenRow < hidden ? screenRow : screenRow - 1;
}
