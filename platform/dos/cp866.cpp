/*
 * Converts between UTF-8 and CP866. Into CP866, the work is done by Convert, which either drops
 * what the code page lacks or marks it with "?". Out of CP866, each byte is looked up in the table
 * and appended by AppendUtf8.
 */
#include "platform/dos/cp866.h"

#include <algorithm>

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+0416 gives D0 96: 0xC0 | 0x10, then 0x80 | 0x16.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {
std::string Convert(std::string_view utf8, bool showMissing) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // DecodeUtf8 moves i itself, past a whole sequence or past a single malformed byte, so the
    // loop always advances and each bad byte is dropped or marked separately.
    int b = byte < 0x80 ? utf8[i++] : UnicodeToCp866(DecodeUtf8(utf8, i));
    if (b >= 0)
      out += static_cast<char>(b);
    else if (showMissing)
      out += '?';
  }
  return out;
}
}  // namespace

std::string Utf8ToCp866(std::string_view utf8) { return Convert(utf8, false); }
std::string Utf8ToCp866Shown(std::string_view utf8) { return Convert(utf8, true); }

std::string Cp866TextToUtf8(std::string_view cp866Text) {
  std::string lines;
  lines.reserve(cp866Text.size());
  // Only a CR directly before an LF is left out; a lone CR stays.
  for (std::size_t i = 0; i < cp866Text.size(); ++i)
    if (!(cp866Text[i] == '\r' && i + 1 < cp866Text.size() && cp866Text[i + 1] == '\n')) lines += cp866Text[i];
  return Cp866ToUtf8(lines);
}

bool SpellInCp866(std::string_view utf8, std::string& cp866) {
  cp866 = Utf8ToCp866Shown(utf8);
  // Every "?" beyond the name's own stands for what CP866 lacks.
  return std::count(cp866.begin(), cp866.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  for (char c : cp866) {
    auto b = static_cast<unsigned char>(c);
    // Control characters stay themselves so line ends survive.
    AppendUtf8(out, b < 32 ? char32_t{b} : kCp866ToUnicode[b]);
  }
  return out;
}
