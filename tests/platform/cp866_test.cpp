#include "platform/cp866.h"

#include <gtest/gtest.h>

TEST(Cp866, LiteralsBecomeCp866AtCompileTime) {
  constexpr std::string_view s = "Аа Яя░═Ёё"_cp;
  static_assert(s.size() == 9);
  EXPECT_EQ(s, std::string_view("\x80\xA0 \x9F\xEF\xB0\xCD\xF0\xF1", 9));
}

TEST(Cp866, RoundTripsEveryPrintableByteThroughUtf8) {
  for (int b = 32; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(one)), one) << b;
  }
}

TEST(Cp866, DropsWhatItLacksAndMalformedBytes) {
  EXPECT_EQ(Utf8ToCp866("a€b\xC3"), "ab");
  EXPECT_EQ(Utf8ToCp866("\xE2\x94"), "");
}

// A report file as today's tools want it: only CR LF changes, a form feed
// and a lone CR stay.
TEST(Cp866, TextFilesBecomeUtf8LinesEndedByLf) {
  EXPECT_EQ(Cp866TextToUtf8("Аа\r\n\f\r\nб\rв\r"_cp), "Аа\n\f\nб\rв\r");
  EXPECT_EQ(Cp866TextToUtf8(""), "");
}

TEST(Cp866, SpellsOnlyNamesItHasEveryCharacterOf) {
  EXPECT_TRUE(SpelledInCp866("Отчет 1.txt"));
  EXPECT_FALSE(SpelledInCp866("données.dat"));
  EXPECT_FALSE(SpelledInCp866("a\xC3"));
}
