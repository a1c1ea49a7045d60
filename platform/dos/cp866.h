// Code page 866: the one character set of both programs. Text inside the
// programs is std::string of CP866 bytes; literals are written in UTF-8 and
// converted at compile time with the _cp suffix.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Unicode of every CP866 byte. 0-31 carry the PC's display glyphs.
inline constexpr std::array<char32_t, 256> kCp866ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The CP866 byte of a code point, or -1 when CP866 lacks it. Below 128 the
// code point is taken as itself, so control characters pass through.
constexpr int UnicodeToCp866(char32_t cp) {
  if (cp < 128) return static_cast<int>(cp);
  for (int b = 127; b < 256; ++b)
    if (kCp866ToUnicode[static_cast<std::size_t>(b)] == cp) return b;
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD on a
// malformed sequence (never a valid CP866 character).
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Upper case of a CP866 letter (Latin and Cyrillic), for the
// case-insensitive names of files, masks and answers.
constexpr unsigned char Cp866Upper(unsigned char ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<unsigned char>(ch - 32);
  if (ch >= 0xA0 && ch <= 0xAF) return static_cast<unsigned char>(ch - 0x20);                           // а-п
  if (ch >= 0xE0 && ch <= 0xEF) return static_cast<unsigned char>(ch - 0x50);                           // р-я
  if (ch == 0xF1 || ch == 0xF3 || ch == 0xF5 || ch == 0xF7) return static_cast<unsigned char>(ch - 1);  // ё є ї ў
  return ch;
}

// The same letter in either case, as DOS compared names.
constexpr bool Cp866SameLetter(char a, char b) {
  return Cp866Upper(static_cast<unsigned char>(a)) == Cp866Upper(static_cast<unsigned char>(b));
}
// Two CP866 names (or masks, or answers) that differ at most in the case
// of their letters.
constexpr bool Cp866SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), Cp866SameLetter);
}

// UTF-8 text to CP866, dropping characters CP866 lacks.
std::string Utf8ToCp866(std::string_view utf8);
// A name as the file system holds it, for the screen: each character CP866
// lacks, and each byte that is not UTF-8, shows as "?". A mask can match
// that place only with a wildcard, as it could the real character.
std::string Utf8ToCp866Shown(std::string_view utf8);
// CP866 text to UTF-8 (for the terminal and for test messages).
std::string Cp866ToUtf8(std::string_view cp866);
// A text file of CP866 lines ended by CR LF as today's systems keep text:
// UTF-8 lines ended by LF; every other byte, form feeds included, is
// converted as it stands.
std::string Cp866TextToUtf8(std::string_view cp866Text);
// A UTF-8 name (of a file, as typed on a command line) in CP866, "?" for
// each character CP866 lacks or byte that is no UTF-8; true when there
// was none, so that the programs can name the file.
bool SpellInCp866(std::string_view utf8, std::string& cp866);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

namespace cp866_detail {
// The number of characters of a UTF-8 text.
constexpr std::size_t EncodedLength(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) DecodeUtf8(utf8, i);
  return n;
}

// The CP866 bytes of a UTF-8 text and a closing 0. Only ever evaluated
// as a constant, where the throw stops the compilation.
template <std::size_t Length>
constexpr std::array<char, Length + 1> Encode(std::string_view utf8) {
  std::array<char, Length + 1> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    int b = UnicodeToCp866(DecodeUtf8(utf8, i));
    if (b < 0) throw "character not in code page 866";
    out[n++] = static_cast<char>(b);
  }
  return out;
}
}  // namespace cp866_detail

// "Текст"_cp is the CP866 text, made at compile time; a character that
// CP866 lacks does not compile.
#if defined(__clang__) && __clang_major__ < 15
// clang 14 crashes when a diagnostic prints a literal operator whose
// template parameter is of class type, so it gets the character-pack form
// that it and g++ have long offered.
namespace cp866_detail {
template <char... Utf8>
struct Encoded {
  static constexpr char utf8[] = {Utf8..., 0};
  static constexpr std::string_view view{utf8, sizeof...(Utf8)};
  static constexpr auto bytes = Encode<EncodedLength(view)>(view);
};
}  // namespace cp866_detail

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <typename Char, Char... Utf8>
constexpr std::string_view operator""_cp() {
  using Text = cp866_detail::Encoded<Utf8...>;
  return {Text::bytes.data(), Text::bytes.size() - 1};
}
#pragma clang diagnostic pop
#else
namespace cp866_detail {
template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal S>
struct Encoded {
  static constexpr auto bytes = Encode<EncodedLength(S.view())>(S.view());
};
}  // namespace cp866_detail

template <cp866_detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return {cp866_detail::Encoded<S>::bytes.data(), cp866_detail::Encoded<S>::bytes.size() - 1};
}
#endif
