// The sixteen PC text colours, and how they appear on a terminal of 16,
// 8 or no colours. The PC numbers red and blue the other way round from
// the terminal (1 blue, 4 red; 3 cyan, 6 brown).
#pragma once

enum PcColor : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

enum class ColorDepth { Mono, Eight, Sixteen };

// A cell as the terminal shows it: its colour numbers (ANSI order, 0..15
// foreground, 0..7 background; both 0 on a mono terminal) and attributes.
struct TerminalColors {
  int fg = 0;
  int bg = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalColors&) const = default;
};

// Bright foregrounds take the 16-colour palette where there is one and
// bold otherwise; without colours, any background but black is reverse.
constexpr TerminalColors MapPcColors(int pcFg, int pcBg, ColorDepth depth) {
  auto ansi = [](int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8); };
  pcFg &= 15;
  pcBg &= 7;
  switch (depth) {
    case ColorDepth::Sixteen: return {ansi(pcFg), ansi(pcBg), false, false};
    case ColorDepth::Eight: return {ansi(pcFg & 7), ansi(pcBg), (pcFg & 8) != 0, false};
    case ColorDepth::Mono: break;
  }
  return {0, 0, (pcFg & 8) != 0, pcBg != 0};
}
