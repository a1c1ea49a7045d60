// The screen of the commands that work on a named file (saving and loading
// data, saving, viewing and printing a report), and their name prompt.
#pragma once
#include <string>
#include <string_view>

// The desktop, the title banner on row 2, an empty status line.
void DrawFileCommandScreen(std::string_view title);
// The name prompt: the screen, the file-name hint, a prompt panel on row
// 12 with the 9-column name field at the column, the screen again
// afterwards. An initial text equal to undefinedText opens empty. An
// empty result means the user cancelled.
std::string PromptFileName(std::string_view title, std::string_view prompt, int column, std::string_view initial,
                           std::string_view undefinedText = {});
