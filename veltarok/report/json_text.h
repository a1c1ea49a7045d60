// JSON text as the exports write it: UTF-8, two blanks of indent per
// level, numbers in their shortest exact form, a value that is not finite
// as null.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/types.h"

// Members and elements, each value already written out.
using JsonMembers = std::vector<std::pair<std::string_view, std::string>>;
using JsonElements = std::vector<std::string>;

// A CP866 text as a JSON string.
std::string JsonText(std::string_view cp866);
// A computed value: the shortest text that reads back as the same double;
// null when it is not finite.
std::string JsonNumber(Real value);
std::string JsonBoolean(bool value);
// An object or array whose own lines are indented depth levels.
std::string JsonObject(const JsonMembers& members, int depth);
std::string JsonArray(const JsonElements& elements, int depth);
