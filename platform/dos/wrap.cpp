/*
 * Packs words greedily into lines; a no-break space does not end a word and becomes a plain blank
 * only once all lines are laid out.
 */
#include "platform/dos/wrap.h"

std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  // At width 0 the cutting loop below would never shorten its word.
  if (width == 0) return lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // At width 5, "efghijk" gives the line "efghi" and leaves "jk" for following words to join.
    for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  for (std::string& l : lines)
    for (char& c : l)
      if (c == kNoBreakSpace) c = ' ';
  return lines;
}
