// Turning what the terminal library reads into PC key bytes. The decision
// depends on the inputs alone, so it is tested without a terminal or clock.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One result of a wide-character read: a character, or a function key code
// when isKeyCode (the read reported KEY_CODE_YES).
struct TerminalInput {
  std::uint32_t value = 0;
  bool isKeyCode = false;
};

// The PC key bytes of inputs that arrived together, in order: an extended
// key gives 0 and its scan code. An Esc followed by another input of the
// same burst is Alt with that key (Alt+letter gives 0 and the letter key's
// scan code, other Alt keys and unknown escape sequences give nothing); an
// Esc that ends the burst is the Esc key. Keys the PC had no code for,
// and characters code page 866 lacks, give nothing.
std::string DecodeKeys(std::span<const TerminalInput> inputs);

// True when decoded PC key bytes hold Esc or Ctrl-C: the keys that leave
// the program from where its screen cannot be shown.
bool AsksToLeave(std::string_view pcKeys);
