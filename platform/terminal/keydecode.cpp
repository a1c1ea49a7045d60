#include "platform/terminal/keydecode.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace {
constexpr int kEsc = 27;

// Function keys of the terminal library and what the PC keyboard gave for
// them. An extended key is 0 and the scan code.
struct KeyCodeEntry {
  int curses;
  int code;
  bool extended;
};
constexpr std::array<KeyCodeEntry, 15> kKeyCodes{{
    {KEY_UP, kScanUp, true},
    {KEY_DOWN, kScanDown, true},
    {KEY_LEFT, kScanLeft, true},
    {KEY_RIGHT, kScanRight, true},
    {KEY_HOME, kScanHome, true},
    {KEY_END, kScanEnd, true},
    {KEY_PPAGE, kScanPgUp, true},
    {KEY_NPAGE, kScanPgDn, true},
    {KEY_DC, kScanDelete, true},
    // The keypad corners in application mode.
    {KEY_A1, kScanHome, true},
    {KEY_A3, kScanPgUp, true},
    {KEY_C1, kScanEnd, true},
    {KEY_C3, kScanPgDn, true},
    {KEY_BACKSPACE, kKeyBackspace, false},
    {KEY_ENTER, kKeyEnter, false},
}};

// The letter keys with the Latin and Cyrillic (ЙЦУКЕН) letters they carry,
// for Alt combinations.
struct LetterKey {
  char latin;
  char32_t cyrillic;
  int scan;
};
constexpr std::array<LetterKey, 26> kLetterKeys{{
    {'q', U'й', 16}, {'w', U'ц', 17}, {'e', U'у', 18}, {'r', U'к', 19}, {'t', U'е', 20}, {'y', U'н', 21},
    {'u', U'г', 22}, {'i', U'ш', 23}, {'o', U'щ', 24}, {'p', U'з', 25}, {'a', U'ф', 30}, {'s', U'ы', kScanAltS},
    {'d', U'в', 32}, {'f', U'а', 33}, {'g', U'п', 34}, {'h', U'р', 35}, {'j', U'о', 36}, {'k', U'л', 37},
    {'l', U'д', 38}, {'z', U'я', 44}, {'x', U'ч', 45}, {'c', U'с', 46}, {'v', U'м', 47}, {'b', U'и', 48},
    {'n', U'т', 49}, {'m', U'ь', 50},
}};

void AppendExtended(std::string& out, int scan) {
  out += '\0';
  out += static_cast<char>(scan);
}

// The scan code of the letter key that carries the character, 0 when none.
int LetterScan(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') ch += U'a' - U'A';
  if (ch >= U'А' && ch <= U'Я') ch += U'а' - U'А';
  for (const LetterKey& key : kLetterKeys)
    if (ch == static_cast<char32_t>(key.latin) || ch == key.cyrillic) return key.scan;
  return 0;
}

void AppendPlain(std::string& out, const TerminalInput& input) {
  if (input.isKeyCode) {
    for (const KeyCodeEntry& entry : kKeyCodes) {
      if (static_cast<std::uint32_t>(entry.curses) != input.value) continue;
      if (entry.extended)
        AppendExtended(out, entry.code);
      else
        out += static_cast<char>(entry.code);
      return;
    }
    return;
  }
  char32_t ch = input.value;
  if (ch == '\n' || ch == '\r') {
    out += static_cast<char>(kKeyEnter);
  } else if (ch == 127) {
    out += static_cast<char>(kKeyBackspace);
  } else if (ch != 0) {  // a 0 byte would read as the start of an extended key
    int b = UnicodeToCp866(ch);
    if (b >= 0) out += static_cast<char>(b);
  }
}

bool IsChar(const TerminalInput& input, char32_t ch) { return !input.isKeyCode && input.value == ch; }

// The VT sequences of cursor keys that a terminal may send although its
// terminfo entry names others (tmux under a foreign TERM, for one).
struct SequenceEntry {
  std::string_view sequence;  // after ESC
  int scan;
};
constexpr std::array<SequenceEntry, 20> kSequences{{
    {"[A", kScanUp},   {"[B", kScanDown},    {"[C", kScanRight}, {"[D", kScanLeft},  {"OA", kScanUp},
    {"OB", kScanDown}, {"OC", kScanRight},   {"OD", kScanLeft},  {"[H", kScanHome},  {"[F", kScanEnd},
    {"OH", kScanHome}, {"OF", kScanEnd},     {"[1~", kScanHome}, {"[7~", kScanHome}, {"[4~", kScanEnd},
    {"[8~", kScanEnd}, {"[3~", kScanDelete}, {"[5~", kScanPgUp}, {"[6~", kScanPgDn}, {"[2~", 0},
}};

// An escape sequence the terminal library did not decode (ESC [ parameters
// final, or ESC O x): a known cursor key is kept, anything else dropped so
// it does not arrive as typing. Returns the index after it.
std::size_t DecodeSequence(std::span<const TerminalInput> inputs, std::size_t i, std::string& out) {
  std::size_t start = i;
  if (IsChar(inputs[i], '[')) {
    ++i;
    while (i < inputs.size() && !inputs[i].isKeyCode && inputs[i].value >= 0x20 && inputs[i].value <= 0x3F) ++i;
    if (i < inputs.size() && !inputs[i].isKeyCode && inputs[i].value >= 0x40 && inputs[i].value <= 0x7E) ++i;
  } else {
    i += 2;  // O and one more
  }
  std::string sequence;
  for (std::size_t k = start; k < i; ++k)
    sequence += inputs[k].isKeyCode || inputs[k].value > 0x7E ? '\x01' : static_cast<char>(inputs[k].value);
  for (const SequenceEntry& entry : kSequences)
    if (entry.sequence == sequence && entry.scan != 0) AppendExtended(out, entry.scan);
  return i;
}
}  // namespace

std::string DecodeKeys(std::span<const TerminalInput> inputs) {
  std::string out;
  std::size_t i = 0;
  while (i < inputs.size()) {
    const TerminalInput& input = inputs[i];
    bool escapeWithMore = IsChar(input, kEsc) && i + 1 < inputs.size();
    if (!escapeWithMore) {
      AppendPlain(out, input);
      ++i;
      continue;
    }
    const TerminalInput& next = inputs[i + 1];
    if (IsChar(next, kEsc)) {  // Esc pressed twice
      out += static_cast<char>(kEsc);
      ++i;
    } else if (IsChar(next, '[') || (IsChar(next, 'O') && i + 2 < inputs.size())) {
      i = DecodeSequence(inputs, i + 1, out);
    } else {
      int scan = next.isKeyCode ? 0 : LetterScan(next.value);
      if (scan != 0) AppendExtended(out, scan);
      i += 2;
    }
  }
  return out;
}

bool AsksToLeave(std::string_view pcKeys) {
  for (std::size_t i = 0; i < pcKeys.size(); ++i) {
    auto key = static_cast<unsigned char>(pcKeys[i]);
    if (key == 0)
      ++i;  // an extended key: its scan code is no key of its own
    else if (key == 27 || key == 3)
      return true;
  }
  return false;
}
