// File look-ups: existence (wildcards allowed), readability, mask listing.
#pragma once
#include <span>
#include <string>
#include <string_view>

bool FileExists(std::string_view path);
// A file named exactly so (in any letter case): a name holding * or ?
// names none, whatever the mask would match.
bool NamedFileExists(std::string_view path);
bool CanOpenFile(std::string_view name);
// Names matching a DOS mask, sorted case-insensitively, at most
// list.size() of them; returns how many were stored.
int ListFiles(std::string_view mask, std::span<std::string> list);
