#include "platform/dos/align.h"

#include <gtest/gtest.h>

#include "platform/dos/cp866.h"

namespace {
struct AlignCase {
  const char* text;
  int width;
  const char* fitted;
};

TEST(AlignText, FitsTheTextByItsCode) {
  const AlignCase cases[] = {
      {"\\cabc", 8, "  abc   "},
      {"\\rabc", 8, "     abc"},
      {"abc", 8, "abc     "},
      {"\\labc", 8, "abc     "},
      {"abcdefghij", 8, "abcdefg>"},
      {"\\cabcdefghij", 8, "abcdefg>"},  // too long: cut as if left
      {"\\rabcdefghij", 8, "abcdefg>"},
      {"\\rabcdefgh", 8, "abcdefgh"},
      {"\\cab", 5, " ab  "},  // odd surplus: the extra blank goes right
      {"\\c", 4, "    "},
      {"", 3, "   "},
      {"x\\r", 3, "  x"},            // the code may stand anywhere
      {"\\c\\rab", 4, "  ab"},       // right beats centre
      {"\\l\\cab", 4, "ab  "},       // left beats centre
      {"\\r\\lab", 4, "  ab"},       // right beats left
      {"a\\cb\\cc", 7, " ab\\cc "},  // only the first code of a kind goes
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AlignText(c.text, c.width), c.fitted) << c.text << " in " << c.width;
}

TEST(AlignText, CountsCp866CharactersAsOneColumnEach) {
  EXPECT_EQ(AlignText("\\cИТОГО"_cp, 9), std::string("  ") + std::string("ИТОГО"_cp) + "  ");
  EXPECT_EQ(AlignText("x", 150).size(), 150u);
}

struct OverwriteCase {
  const char* line;
  const char* text;
  int position;
  const char* result;
};

TEST(OverwriteAt, ReplacesFromThePositionOn) {
  const OverwriteCase cases[] = {
      {"abcdefgh", "XY", 3, "abXYefgh"},   {"abcdefgh", "XYZ", 7, "abcdefXYZ"},  // runs past the end
      {"abcdefgh", "XY", 9, "abcdefghXY"},                                       // just after the end: appended
      {"abc", "XY", 20, "abcXY"},          {"abcdefgh", "", 3, "abcdefgh"},
      {"abcdefgh", "XY", 1, "XYcdefgh"},   {"", "XY", 1, "XY"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    OverwriteAt(line, c.text, c.position);
    EXPECT_EQ(line, c.result) << c.line << " / " << c.text << " @ " << c.position;
  }
}
}  // namespace
