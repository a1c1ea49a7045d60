/*
 * Builds JSON by joining strings from the inside out: the caller writes the inner values first,
 * and JsonObject and JsonArray wrap them without looking into them. The depth passed for an inner
 * value must therefore match the place where it will stand, or its lines are indented wrongly.
 */
#include "veltarok/report/json_text.h"

#include <charconv>
#include <cmath>

#include "platform/dos/cp866.h"

namespace {
std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }
}  // namespace

std::string JsonText(std::string_view cp866) {
  std::string out = "\"";
  // Converted before escaping: in UTF-8 the bytes of a multi-byte character are 0x80 or more, so
  // none is taken for a quote, a backslash or a control character.
  for (char c : Cp866ToUtf8(cp866)) {
    auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      // The two halves of the byte become two digits: a line feed, 0x0A, ends in 000a.
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(Real value) {
  // to_chars would write "nan" or "inf", which JSON does not have.
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "null";
}

std::string JsonBoolean(bool value) { return value ? "true" : "false"; }

std::string JsonObject(const JsonMembers& members, int depth) {
  if (members.empty()) return "{}";
  std::string out = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += Indent(depth + 1) + "\"" + std::string(members[i].first) + "\": " + members[i].second;
    out += i + 1 < members.size() ? ",\n" : "\n";
  }
  return out + Indent(depth) + "}";
}

std::string JsonArray(const JsonElements& elements, int depth) {
  if (elements.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    out += Indent(depth + 1) + elements[i];
    out += i + 1 < elements.size() ? ",\n" : "\n";
  }
  return out + Indent(depth) + "]";
}
