/*
 * Builds the notice for a terminal window that is too small, and the escape sequence asking the
 * terminal to resize.
 */
#include "platform/small_terminal.h"

#include <string_view>

#include "platform/cp866.h"
#include "platform/wrap.h"

namespace {
// The size is one word: no-break spaces (CP866 255) keep it on a line.
constexpr std::string_view kNotice = "Нужно 80\u00A0x\u00A025: окно терминала мало. Esc - выход"_cp;
constexpr std::string_view kShortNotice = "Нужно 80\u00A0x\u00A025. Esc - выход"_cp;
}  // namespace

std::vector<std::string> TooSmallNotice(int columns, int rows) {
  if (columns < 1 || rows < 1) return {};
  auto width = static_cast<std::size_t>(columns);
  auto height = static_cast<std::size_t>(rows);
  std::vector<std::string> lines = WrapAtBlanks(kNotice, width);
  // At 20 columns and 2 rows the full notice needs three lines, the short one two. If even that is
  // too tall, its last lines are cut.
  if (lines.size() > height) lines = WrapAtBlanks(kShortNotice, width);
  if (lines.size() > height) lines.resize(height);
  return lines;
}

// The sequence takes rows first: (80, 25) gives ESC[8;25;80t.
std::string WindowSizeRequest(int columns, int rows) {
  return "\x1B[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}
