/*
 * Checks how bursts of terminal input become the bytes a DOS program would read from its keyboard.
 * A character becomes one CP866 byte, while a cursor key or Alt with a letter becomes 0 followed
 * by a scan code. The second test feeds such byte strings to AsksToLeave, which has to respect the
 * same pairs.
 */
#include "platform/terminal/keydecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>

namespace {
// The flag separates characters from curses key codes, which share one number field.
TerminalInput Ch(char32_t c) { return {static_cast<std::uint32_t>(c), false}; }
TerminalInput Key(int code) { return {static_cast<std::uint32_t>(code), true}; }

std::vector<int> Bytes(const std::string& s) {
  std::vector<int> out;
  // Going through unsigned char keeps CP866 bytes positive: 0x80 compares as 128 even where char
  // is signed.
  for (char c : s) out.push_back(static_cast<unsigned char>(c));
  return out;
}

struct DecodeCase {
  const char* name;
  // Inputs that arrived together; where the burst ends decides what a trailing Esc means.
  std::vector<TerminalInput> burst;
  std::vector<int> expected;
};

// Esc takes its meaning from what follows. At the end of the burst it is 27, before a letter it
// means Alt, and before [ or O with more input it opens a sequence that is consumed whole even if
// unknown. So Esc Esc x gives 27, then 0 45, and Esc O alone is Alt+O, 0 24. Cyrillic letters
// count by key position: ы shares the key of S, hence 31.
const std::vector<DecodeCase> kCases = {
    {"arrows", {Key(KEY_UP), Key(KEY_DOWN), Key(KEY_LEFT), Key(KEY_RIGHT)}, {0, 72, 0, 80, 0, 75, 0, 77}},
    {"paging",
     {Key(KEY_HOME), Key(KEY_END), Key(KEY_PPAGE), Key(KEY_NPAGE), Key(KEY_DC)},
     {0, 71, 0, 79, 0, 73, 0, 81, 0, 83}},
    {"keypad corners", {Key(KEY_A1), Key(KEY_A3), Key(KEY_C1), Key(KEY_C3)}, {0, 71, 0, 73, 0, 79, 0, 81}},
    {"backspace forms", {Key(KEY_BACKSPACE), Ch(127), Ch(8)}, {8, 8, 8}},
    {"enter forms", {Key(KEY_ENTER), Ch('\n'), Ch('\r')}, {13, 13, 13}},
    {"tab and plain text", {Ch('\t'), Ch('a'), Ch('Z'), Ch('5')}, {9, 'a', 'Z', '5'}},
    {"lone escape", {Ch(27)}, {27}},
    {"escape twice", {Ch(27), Ch(27)}, {27, 27}},
    {"escape twice then alt", {Ch(27), Ch(27), Ch('x')}, {27, 0, 45}},
    {"alt s both cases", {Ch(27), Ch('s'), Ch(27), Ch('S')}, {0, 31, 0, 31}},
    {"alt s on the cyrillic layout", {Ch(27), Ch(U'ы'), Ch(27), Ch(U'Ы')}, {0, 31, 0, 31}},
    {"other alt letters", {Ch(27), Ch('q'), Ch(27), Ch('M'), Ch(27), Ch(U'ф')}, {0, 16, 0, 50, 0, 30}},
    {"alt with a non-letter is dropped", {Ch(27), Ch('1'), Ch('a'), Ch(27), Ch(U'ё'), Ch(27), Key(KEY_UP)}, {'a'}},
    {"unknown CSI sequence is not typed", {Ch(27), Ch('['), Ch('2'), Ch('0'), Ch('0'), Ch('~'), Ch('k')}, {'k'}},
    {"vt cursor sequences the library left undecoded",
     {Ch(27), Ch('['), Ch('1'), Ch('~'), Ch(27),  Ch('['), Ch('4'), Ch('~'), Ch(27),  Ch('['), Ch('H'),
      Ch(27), Ch('O'), Ch('F'), Ch(27),  Ch('['), Ch('3'), Ch('~'), Ch(27),  Ch('['), Ch('2'), Ch('~')},
     {0, 71, 0, 79, 0, 71, 0, 79, 0, 83}},
    {"unknown SS3 sequence is not typed", {Ch(27), Ch('O'), Ch('P'), Ch('k')}, {'k'}},
    {"alt shift o ends the burst", {Ch(27), Ch('O')}, {0, 24}},
    {"cyrillic becomes cp866",
     {Ch(U'А'), Ch(U'я'), Ch(U'Ё'), Ch(U'ё'), Ch(U'п'), Ch(U'р')},
     {0x80, 0xEF, 0xF0, 0xF1, 0xAF, 0xE0}},
    {"characters cp866 lacks are dropped", {Ch(U'€'), Ch(U'ü'), Ch(0x1F600), Ch('x')}, {'x'}},
    {"nul and unknown key codes give nothing", {Ch(0), Key(KEY_RESIZE), Key(KEY_F(1)), Key(KEY_MOUSE)}, {}},
    {"empty burst", {}, {}},
};

TEST(KeyDecode, TableOfBursts) {
  for (const DecodeCase& c : kCases) EXPECT_EQ(Bytes(DecodeKeys(c.burst)), c.expected) << c.name;
}

TEST(KeyDecode, EscOrCtrlCAsksToLeaveButAScanCodeDoesNot) {
  struct Case {
    std::string keys;
    bool leaves;
  };
  // A byte after 0 is a scan code, so 27 or 3 there does not count. Those strings pass their
  // length because a plain literal would end at the first NUL.
  const Case cases[] = {
      {"\x1B", true},
      {"\x03", true},
      {"ab\x1B", true},
      {std::string("\0\x1B", 2), false},  // Alt+] has scan code 27
      {std::string("\0\x03\0\x48", 4), false},
      {"q\r", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.leaves, AsksToLeave(c.keys)) << testing::PrintToString(c.keys);
}
}  // namespace
