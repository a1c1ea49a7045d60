// The command interpreter of K_Sunduk, run in this process: echo, md, del,
// copy and cd with their DOS meaning. Its output goes on the screen at the
// cursor like a DOS console. No shell is ever started, so nothing in a
// mask, a directory or a comment can become a second command.
#pragma once
#include <string>
#include <string_view>

// Runs one command line; 0 when it was carried out, otherwise non-zero
// (its message is on the screen). md counts as carried out when the
// directory exists afterwards.
int RunCommand(std::string_view commandLine);

// A text as one argument of a command line: unchanged when it is a plain
// word, else in double quotes, so that blanks or a leading "/" in a name
// never split it or turn it into a switch.
std::string CommandArgument(std::string_view text);

// A path as typed, with every folder spelled as it is on disk where an
// entry of that name exists in another letter case. Slashes separate.
std::string RealSpelling(std::string_view path);
