/*
 * Fits text into a number of columns or writes it over part of a line. AlignText removes the
 * alignment codes before measuring, so they take no width.
 */
#include "platform/dos/align.h"

#include <algorithm>
#include <string>

#include "platform/dos/convert.h"

namespace {
enum class Mode { Left, Centre, Right };

// Deletes the first occurrence of the code; true when there was one.
bool TakeCode(std::string& s, std::string_view code) {
  std::size_t at = s.find(code);
  if (at == std::string::npos) return false;
  s.erase(at, code.size());
  return true;
}

std::string LeftFitted(const std::string& s, int width) {
  std::string fitted = CutText(s, width);
  return fitted + Spaces(width - static_cast<int>(fitted.size()));
}
}  // namespace

std::string CutText(std::string_view text, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(text.size()) <= width) return std::string(text);
  return std::string(text.substr(0, static_cast<std::size_t>(width - 1))) + ">";
}

std::string AlignText(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string s(text);
  Mode mode = Mode::Left;
  // With several different codes the last test that succeeds wins, whatever their order in the
  // text: "\r" beats "\l", which beats "\c".
  if (TakeCode(s, "\\c")) mode = Mode::Centre;
  if (TakeCode(s, "\\l")) mode = Mode::Left;
  if (TakeCode(s, "\\r")) mode = Mode::Right;
  if (s.empty()) return Spaces(width);
  int d = static_cast<int>(s.size()) - width;
  if (d >= 0 || mode == Mode::Left) return LeftFitted(s, width);
  // An odd blank goes to the right: "abc" in 8 columns has d = -5, so 2 blanks before and 3 after.
  if (mode == Mode::Centre) return Spaces(-d / 2) + s + Spaces(-d - (-d / 2));
  return Spaces(-d) + s;
}

void OverwriteAt(std::string& line, std::string_view text, int position) {
  std::size_t at = static_cast<std::size_t>(std::max(position, 1) - 1);
  if (at >= line.size()) {
    line += text;  // past the end the text is appended
    return;
  }
  // The whole text goes in, so the line may grow: "XYZ" at position 3 of "abcd" replaces "cd" and
  // gives "abXYZ".
  line.replace(at, std::min(text.size(), line.size() - at), text);
}
