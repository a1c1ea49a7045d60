// A JSON text read into a tree, for the inputs that scripts hand to the
// program: strictly as the grammar has it (UTF-8, no comments, nothing
// after the value), within bounds that no input can push it past.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class JsonType { Null, Boolean, Number, String, Array, Object };

struct JsonValue {
  JsonType type = JsonType::Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's characters (UTF-8); a number as written
  // An array's values; an object's, each named by the same place of
  // names (in the order written, repeated names kept). Apart, because a
  // pair would need JsonValue whole where it is not yet.
  std::vector<JsonValue> elements;
  std::vector<std::string> names;
};

// How deep arrays and objects may nest, and how many values a text may
// hold in all (an inputs object of tables at capacity holds some
// thousand).
inline constexpr int kJsonDepthLimit = 64;
inline constexpr long kJsonValueLimit = 200000;

// The value the text holds. Empty when it is one; else what is wrong and
// where ("строка 3, знак 7: ...", CP866), and the value is left null.
// A number beyond the range of a double is refused; a byte-order mark at
// the start is skipped.
std::string ReadJson(std::string_view text, JsonValue& value);

// The member of an object of that name (the first, should it be
// repeated); null for none or for a value that is no object.
const JsonValue* JsonMember(const JsonValue& object, std::string_view name);
