#include "platform/dos/cp866.h"

#include <gtest/gtest.h>

#include <string>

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

// A name is spelled only when CP866 has every character of it; what it
// lacks shows as "?".
TEST(Cp866, SpellsNamesItHasEveryCharacterOf) {
  struct Case {
    const char* utf8;
    bool spelled;
    std::string cp866;
  };
  const Case cases[] = {
      {"Отчет 1.txt", true, std::string("Отчет 1.txt"_cp)},
      {"données.dat", false, "donn?es.dat"},
      {"a\xC3", false, "a?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string cp866;
    EXPECT_EQ(SpellInCp866(c.utf8, cp866), c.spelled);
    EXPECT_EQ(cp866, c.cp866);
  }
}

// Two bytes are the same letter exactly when Unicode makes them one: the
// Latin and Cyrillic letters CP866 has, Ё, Є, Ї and Ў among them.
TEST(Cp866, NamesCompareIgnoringOnlyTheCaseOfTheirLetters) {
  auto upper = [](char32_t c) -> char32_t {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
  };
  for (int a = 32; a < 256; ++a)  // below 32 the glyphs, 0 shown as a blank
    for (int b = 32; b < 256; ++b) {
      const bool same = a == b || upper(kCp866ToUnicode[static_cast<std::size_t>(a)]) ==
                                      upper(kCp866ToUnicode[static_cast<std::size_t>(b)]);
      ASSERT_EQ(Cp866SameLetter(static_cast<char>(a), static_cast<char>(b)), same) << a << " " << b;
    }
  const struct {
    std::string_view a, b;
    bool same;
  } names[] = {
      {"ksd_info", "KSD_INFO", true}, {"Копия.ksd"_cp, "КОПИЯ.KSD"_cp, true}, {"", "", true},
      {"ksd_info", "ksd_inf", false}, {"ksd_inf", "ksd_info", false},         {"копия"_cp, "копиЮ"_cp, false},
  };
  for (const auto& n : names)
    EXPECT_EQ(Cp866SameLetters(n.a, n.b), n.same) << Cp866ToUtf8(n.a) << " " << Cp866ToUtf8(n.b);
}
