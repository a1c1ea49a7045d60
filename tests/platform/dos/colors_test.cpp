// How the PC's sixteen colours reach a terminal of 16, 8 or no colours.
#include "platform/dos/colors.h"

#include <gtest/gtest.h>

namespace {
struct ColorCase {
  int fg, bg;
  ColorDepth depth;
  TerminalColors shown;
};

TEST(ColorMapping, EachDepthShowsThePcColoursItCan) {
  const ColorCase cases[] = {
      // Red and blue trade places; cyan and brown with them.
      {kBlue, kRed, ColorDepth::Sixteen, {4, 1, false, false}},
      {kCyan, kBrown, ColorDepth::Sixteen, {6, 3, false, false}},
      {kGreen, kMagenta, ColorDepth::Sixteen, {2, 5, false, false}},
      {kLightGray, kBlack, ColorDepth::Sixteen, {7, 0, false, false}},
      // Bright foregrounds from the upper half of a 16-colour palette.
      {kYellow, kBlue, ColorDepth::Sixteen, {11, 4, false, false}},
      {kLightBlue, kBlue, ColorDepth::Sixteen, {12, 4, false, false}},
      {kDarkGray, kBlack, ColorDepth::Sixteen, {8, 0, false, false}},
      {kWhite, kCyan, ColorDepth::Sixteen, {15, 6, false, false}},
      // Eight colours: the bright half becomes bold.
      {kYellow, kBlue, ColorDepth::Eight, {3, 4, true, false}},
      {kLightCyan, kBlue, ColorDepth::Eight, {6, 4, true, false}},
      {kDarkGray, kBlack, ColorDepth::Eight, {0, 0, true, false}},
      {kBrown, kCyan, ColorDepth::Eight, {3, 6, false, false}},
      // No colours: a background shows as reverse, brightness as bold.
      {kLightGray, kBlack, ColorDepth::Mono, {0, 0, false, false}},
      {kBlack, kLightGray, ColorDepth::Mono, {0, 0, false, true}},
      {kYellow, kBlue, ColorDepth::Mono, {0, 0, true, true}},
      {kWhite, kBlack, ColorDepth::Mono, {0, 0, true, false}},
      // A background counts by its low three bits, as the PC's did.
      {kBlack, 8 + kBlue, ColorDepth::Sixteen, {0, 4, false, false}},
      {kBlack, 8, ColorDepth::Mono, {0, 0, false, false}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "PC " << c.fg << " on " << c.bg << ", depth " << static_cast<int>(c.depth));
    TerminalColors got = MapPcColors(c.fg, c.bg, c.depth);
    EXPECT_EQ(c.shown.fg, got.fg);
    EXPECT_EQ(c.shown.bg, got.bg);
    EXPECT_EQ(c.shown.bold, got.bold);
    EXPECT_EQ(c.shown.reverse, got.reverse);
  }
}

TEST(ColorMapping, EveryPcColourHasItsOwnSixteenColourNumber) {
  bool seen[16] = {};
  for (int pc = 0; pc < 16; ++pc) {
    int fg = MapPcColors(pc, kBlack, ColorDepth::Sixteen).fg;
    ASSERT_GE(fg, 0);
    ASSERT_LT(fg, 16);
    EXPECT_FALSE(seen[fg]) << "PC colour " << pc;
    seen[fg] = true;
  }
}
}  // namespace
