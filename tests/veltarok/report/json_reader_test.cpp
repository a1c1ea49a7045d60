// The JSON reader of the inputs scripts hand over: what the grammar
// allows is read exactly, anything else is refused with its place.
#include "veltarok/report/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"

namespace {
std::string Refusal(const std::string& text) {
  JsonValue value;
  return Cp866ToUtf8(ReadJson(text, value));
}
}  // namespace

TEST(JsonReader, ReadsWhatTheGrammarAllows) {
  JsonValue v;
  ASSERT_EQ(
      ReadJson("\xEF\xBB\xBF { \"a\" : [1, -0.5e2, 0, 1E+2, true, false, null, \"x\", {}, []],\r\n\t\"a\": {} } ", v),
      "");
  ASSERT_EQ(v.type, JsonType::Object);
  ASSERT_EQ(v.names.size(), 2u);  // a repeated name is kept for its reader to refuse
  ASSERT_EQ(v.elements.size(), 2u);
  const JsonValue& a = v.elements[0];
  ASSERT_EQ(a.elements.size(), 10u);
  EXPECT_EQ(a.elements[1].number, -50);
  EXPECT_EQ(a.elements[1].text, "-0.5e2");
  EXPECT_EQ(a.elements[3].number, 100);
  EXPECT_TRUE(a.elements[4].boolean);
  EXPECT_EQ(a.elements[6].type, JsonType::Null);
  EXPECT_EQ(a.elements[8].type, JsonType::Object);
  EXPECT_EQ(a.elements[9].type, JsonType::Array);
  EXPECT_EQ(JsonMember(v, "a"), &a);
  EXPECT_EQ(JsonMember(a, "a"), nullptr);

  // Escapes, a surrogate pair, UTF-8 as it is; the shortest text of a
  // double reads back as that double.
  ASSERT_EQ(ReadJson(R"(["\"\\\/\b\f\n\r\t\u0041\u0436\ud83d\ude00", "Мельница", 0.1, 2.45])", v), "");
  EXPECT_EQ(v.elements[0].text, "\"\\/\b\f\n\r\tAж\xF0\x9F\x98\x80");
  EXPECT_EQ(v.elements[1].text, "Мельница");
  EXPECT_EQ(v.elements[2].number, 0.1);
  EXPECT_EQ(v.elements[3].number, 2.45);
}

TEST(JsonReader, RefusesAnythingElseWithItsPlace) {
  struct Case {
    std::string text;
    const char* said;
  };
  const std::string deep(kJsonDepthLimit + 1, '[');
  const Case cases[] = {
      {"", "строка 1, знак 1: нет значения"},
      {"{\"a\": 1,}", "строка 1, знак 9: нужно имя в кавычках"},
      {"{\"a\" 1}", "нужно двоеточие"},
      {"[1 2]", "нужна запятая или ]"},
      {"{\"a\": 1 \"b\": 2}", "нужна запятая или }"},
      {"[1]\n x", "строка 2, знак 2: лишний текст после значения"},
      {"[01]", "нужна запятая или ]"},
      {"[1.]", "неверное число"},
      {"[.5]", "неожиданный знак"},
      {"[+1]", "неожиданный знак"},
      {"[1e]", "неверное число"},
      {"[1e400]", "число вне пределов"},
      {"[-]", "неверное число"},
      {"[tru]", "неизвестное слово"},
      {"[NaN]", "неожиданный знак"},
      {"[\"a", "строка не закрыта"},
      {"[\"a\tb\"]", "управляющий знак в строке"},
      {"[\"\\x\"]", "неизвестная escape-последовательность"},
      {"[\"\\u12G4\"]", "четыре шестнадцатеричные цифры"},
      {"[\"\\ud83d\"]", "одиночная первая половина"},
      {"[\"\\ud83d\\u0041\"]", "одиночная первая половина"},
      {"[\"\\ude00\"]", "одиночная вторая половина"},
      {"[\"\xC0\xAF\"]", "не в UTF-8"},          // an overlong "/"
      {"[\"\xED\xA0\x80\"]", "не в UTF-8"},      // a surrogate
      {"[\"\xF4\x90\x80\x80\"]", "не в UTF-8"},  // beyond U+10FFFF
      {"[\"\xD0\"]", "не в UTF-8"},
      {"[\"\xD0", "не в UTF-8"},
      {"// note\n{}", "неожиданный знак"},
      {deep, "слишком глубокая вложенность"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string refused = Refusal(c.text);
    EXPECT_NE(refused.find(c.said), std::string::npos) << refused;
    JsonValue v;
    v.type = JsonType::Array;
    ReadJson(c.text, v);
    EXPECT_EQ(v.type, JsonType::Null) << "a refused text leaves no value";
  }
  // Nesting to the limit is read.
  std::string nested = std::string(kJsonDepthLimit, '[') + std::string(kJsonDepthLimit, ']');
  EXPECT_EQ(Refusal(nested), "");
  // So many values that their tree would grow past any inputs are refused.
  std::string many = "[";
  for (long i = 0; i < kJsonValueLimit; ++i) many += "0,";
  EXPECT_NE(Refusal(many + "0]").find("слишком много значений"), std::string::npos);
}
