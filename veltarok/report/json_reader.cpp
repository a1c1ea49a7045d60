/*
 * A recursive-descent parser that fills a JsonValue tree in one pass over the text. One Reader
 * holds the position its methods share: a step that succeeds leaves it just past what it read, and
 * a step that fails returns false, which unwinds the whole recursion. ReadJson starts it, refuses
 * text after the value and clears the tree on failure; JsonMember then searches the finished tree
 * by name.
 */
#include "veltarok/report/json_reader.h"

#include <charconv>

#include "platform/dos/cp866.h"

namespace {
struct Reader {
  std::string_view text;
  std::size_t at = 0;
  // Counts the values of the whole text at every depth, not those of one array.
  long values = 0;
  std::string error;

  bool End() const { return at >= text.size(); }
  unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(text[i]); }

  // Where the reading stopped: line and character, both from 1.
  std::string Where() const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
        // letter moves the column by one.
        column = 1;
      } else if ((Byte(i) & 0xC0) != 0x80) {
        ++column;
      }
    }
    return std::string("строка "_cp) + std::to_string(line) + std::string(", знак "_cp) + std::to_string(column) + ": ";
  }

  bool Fail(std::string_view what) {
    // The first message wins, and its place is taken from the position at this moment; a caller
    // must have the position on the offending character before it fails.
    if (error.empty()) error = Where() + std::string(what);
    return false;
  }

  void SkipBlanks() {
    while (!End() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  }

  bool Literal(std::string_view word) {
    // Compares only as many bytes as the word has: "nullx" passes here and fails at the x in the
    // step that follows. Near the end of the text substr gives a shorter piece, which is unequal.
    if (text.substr(at, word.size()) != word) return Fail("неизвестное слово"_cp);
    at += word.size();
    return true;
  }

  // Four hexadecimal digits of a \u escape.
  bool Hex4(char32_t& code) {
    code = 0;
    // The position moves with each digit, so a failure points at the bad character itself.
    for (int i = 0; i < 4; ++i, ++at) {
      if (End()) return Fail("строка не закрыта"_cp);
      const char c = text[at];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return Fail("после \\u нужны четыре шестнадцатеричные цифры"_cp);
      code = code * 16 + static_cast<char32_t>(digit);
    }
    return true;
  }

  bool Escape(std::string& out) {
    ++at;  // the backslash
    if (End()) return Fail("строка не закрыта"_cp);
    const char c = text[at++];
    switch (c) {
      case '"':
      case '\\':
      case '/': out += c; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      // The letter was already passed; one step back makes the message point at it.
      default: --at; return Fail("неизвестная escape-последовательность"_cp);
    }
    char32_t code = 0;
    if (!Hex4(code)) return false;
    // A second half is legal only after a first one, and there it is read below; met here it
    // stands alone.
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("одиночная вторая половина суррогатной пары"_cp);
    if (code >= 0xD800 && code <= 0xDBFF) {
      char32_t low = 0;
      if (text.substr(at, 2) != "\\u") return Fail("одиночная первая половина суррогатной пары"_cp);
      at += 2;
      if (!Hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("одиночная первая половина суррогатной пары"_cp);
      // Each half carries ten bits. For D83D and DE00: 0x3D shifted by ten is 0xF400, the second
      // gives 0x200, and with 0x10000 the sum is U+1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  // One character of UTF-8 as the standard allows it: no overlong form,
  // no surrogate, nothing above U+10FFFF.
  bool Utf8Character(std::string& out) {
    const unsigned char lead = Byte(at);
    int length = 0;
    // Narrowing the second byte is enough to refuse the bad forms: E0 80 80 is overlong and fails
    // because 80 is below A0, and ED A0 80 is a surrogate and fails because A0 is above 9F. Leads
    // C0, C1 and F5 upwards match no branch.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return Fail("текст не в UTF-8"_cp);
    }
    // Tested before the loop reads ahead, so Byte never goes past the end of the text.
    if (text.size() - at < static_cast<std::size_t>(length)) return Fail("текст не в UTF-8"_cp);
    for (int i = 1; i < length; ++i) {
      const unsigned char b = Byte(at + static_cast<std::size_t>(i));
      if (i == 1 ? b < low || b > high : (b & 0xC0) != 0x80) return Fail("текст не в UTF-8"_cp);
    }
    out.append(text.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
    return true;
  }

  bool String(std::string& out) {
    ++at;  // the opening quote
    for (;;) {
      if (End()) return Fail("строка не закрыта"_cp);
      const unsigned char b = Byte(at);
      if (b == '"') {
        ++at;
        return true;
      }
      if (b == '\\') {
        if (!Escape(out)) return false;
      } else if (b < 0x20) {
        return Fail("управляющий знак в строке"_cp);
      } else if (b < 0x80) {
        out += static_cast<char>(b);
        ++at;
      } else if (!Utf8Character(out)) {
        return false;
      }
    }
  }

  bool Digits() {
    const std::size_t start = at;
    while (!End() && text[at] >= '0' && text[at] <= '9') ++at;
    // False when no digit was there, which is how Number refuses "1." and "1e".
    return at > start;
  }

  bool Number(JsonValue& v) {
    const std::size_t start = at;
    if (text[at] == '-') ++at;
    // A leading zero stands alone: in "01" the number ends after the 0, and the 1 fails in the
    // step that follows.
    if (!End() && text[at] == '0') {
      ++at;
    } else if (!Digits()) {
      return Fail("неверное число"_cp);
    }
    if (!End() && text[at] == '.') {
      ++at;
      if (!Digits()) return Fail("неверное число"_cp);
    }
    if (!End() && (text[at] == 'e' || text[at] == 'E')) {
      ++at;
      if (!End() && (text[at] == '+' || text[at] == '-')) ++at;
      if (!Digits()) return Fail("неверное число"_cp);
    }
    v.type = JsonType::Number;
    // Kept as written beside the double, because the import passes a real on in this form.
    v.text = std::string(text.substr(start, at - start));
    const char* first = text.data() + start;
    const char* last = text.data() + at;
    const auto [end, code] = std::from_chars(first, last, v.number);
    if (code != std::errc() || end != last) {
      // A number such as 1e999 is well formed but has no double; the position goes back so that
      // the message points at its first character.
      at = start;
      return Fail("число вне пределов"_cp);
    }
    return true;
  }

  bool Value(JsonValue& v, int depth) {
    SkipBlanks();
    if (End()) return Fail("нет значения"_cp);
    if (++values > kJsonValueLimit) return Fail("слишком много значений"_cp);
    const char c = text[at];
    if (c == '{' || c == '[') {
      // The outermost value has depth 0, so 64 brackets may be open at once and the 65th is
      // refused. This also bounds the recursion, and with it the stack.
      if (depth >= kJsonDepthLimit) return Fail("слишком глубокая вложенность"_cp);
      return c == '{' ? Object(v, depth) : Array(v, depth);
    }
    if (c == '"') {
      v.type = JsonType::String;
      return String(v.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
    if (c == 't' || c == 'f') {
      v.type = JsonType::Boolean;
      v.boolean = c == 't';
      return Literal(c == 't' ? "true" : "false");
    }
    // No type is set, because the callers hand over a new JsonValue, which is null already.
    if (c == 'n') return Literal("null");
    return Fail("неожиданный знак"_cp);
  }

  // What follows an element or a member: a comma (true, more to come) or
  // the closing bracket (true, done); false, failed, for anything else.
  bool Next(char close, bool& done) {
    SkipBlanks();
    if (!End() && text[at] == ',') {
      ++at;
      return true;
    }
    if (!End() && text[at] == close) {
      ++at;
      done = true;
      return true;
    }
    return Fail(close == '}' ? "нужна запятая или }"_cp : "нужна запятая или ]"_cp);
  }

  bool Array(JsonValue& v, int depth) {
    v.type = JsonType::Array;
    ++at;
    SkipBlanks();
    if (!End() && text[at] == ']') {
      ++at;
      return true;
    }
    for (bool done = false; !done;) {
      // The element is added first and filled in place; deeper values grow their own vectors, so
      // the reference stays valid. After a comma a value must follow, so "[1,]" fails at the
      // bracket.
      v.elements.emplace_back();
      if (!Value(v.elements.back(), depth + 1) || !Next(']', done)) return false;
    }
    return true;
  }

  bool Object(JsonValue& v, int depth) {
    v.type = JsonType::Object;
    ++at;
    SkipBlanks();
    if (!End() && text[at] == '}') {
      ++at;
      return true;
    }
    for (bool done = false; !done;) {
      SkipBlanks();
      if (End() || text[at] != '"') return Fail("нужно имя в кавычках"_cp);
      // Name and element are added together, which keeps their indexes equal.
      v.names.emplace_back();
      v.elements.emplace_back();
      if (!String(v.names.back())) return false;
      SkipBlanks();
      if (End() || text[at] != ':') return Fail("нужно двоеточие"_cp);
      ++at;
      if (!Value(v.elements.back(), depth + 1) || !Next('}', done)) return false;
    }
    return true;
  }
};
}  // namespace

std::string ReadJson(std::string_view text, JsonValue& value) {
  value = {};
  Reader reader{text, 0, 0, {}};
  if (text.starts_with("\xEF\xBB\xBF")) reader.at = 3;
  if (reader.Value(value, 0)) {
    reader.SkipBlanks();
    if (!reader.End()) reader.Fail("лишний текст после значения"_cp);
  }
  // A failure leaves a half-filled tree, which the caller must not see.
  if (!reader.error.empty()) value = {};
  return reader.error;
}

const JsonValue* JsonMember(const JsonValue& object, std::string_view name) {
  // The pointer returned leads into the object's own elements and holds only as long as they are
  // not changed.
  for (std::size_t i = 0; i < object.names.size(); ++i)
    if (object.names[i] == name) return &object.elements[i];
  return nullptr;
}
