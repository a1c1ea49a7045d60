// The scripted key source of the headless terminal. A test queues keys,
// runs a screen, and reads the cells back. Reading past the script fails
// the test at once (KeyScriptExhausted is thrown out of the screen).
#pragma once
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/terminal/keys.h"

struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("the key script ran out: the screen wanted another key") {}
};

void ScriptReset();                        // empties the script and clears the screen
void ScriptBytes(std::string_view cp866);  // plain keys
void ScriptText(std::string_view utf8);    // typed text, converted to CP866
void ScriptKey(int code);
void ScriptExtended(int scan);
void ScriptKeys(std::initializer_list<int> codes);
// A point where the typist stops: the keys after it are not typed ahead,
// so a key wait that empties the keyboard buffer leaves them for later.
void ScriptPause();
// The terminal changes to that many rows (TerminalRows) while the screen
// waits for the next key.
void ScriptResize(int rows);
// The action runs while the screen waits for the next key, as the world
// changes while the user reads an alert (a printer switched on).
void ScriptDo(std::function<void()> action);
int ScriptRemaining();
int PresentCount();  // how often the screen was presented
// The rows the terminal shows (TerminalRows), 25 until set or reset.
void ScriptTerminalRows(int rows);

// Screen read-back in UTF-8 for readable assertions.
std::string RowUtf8(int row);
std::string TextAt(int column, int row, int length);  // UTF-8
int FgAt(int column, int row);
int BgAt(int column, int row);
