// File look-ups: existence, readability, mask listing.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/system/files.h"

// A file named exactly so (in any letter case): a name holding * or ?
// names none, whatever the mask would match.
bool NamedFileExists(std::string_view path);
bool CanOpenFile(std::string_view name);
// Names matching a DOS mask, sorted case-insensitively, at most
// list.size() of them; `count` tells how many were stored. The error of a
// folder that cannot be read to its end (no names stored then).
FileResult ListFiles(std::string_view mask, std::span<std::string> list, int& count);
