/*
 * Answers questions about files by name or mask through the shared path and directory helpers,
 * keeping nothing between calls.
 */
#include "platform/system/lookup.h"

#include <algorithm>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"
#include "platform/system/files.h"

bool NamedFileExists(std::string_view path) { return !HasWildcards(path) && EntryExists(path); }

bool CanOpenFile(std::string_view name) {
  if (name.empty()) return false;
  TextFile file;
  // Really opening the file is the test, so a file that exists but may not be read gives false.
  if (!OpenText(file, Utf8ToCp866(ResolvePath(name, PathLookup::Folders)), TextFileMode::Read).ok()) return false;
  CloseText(file);
  return true;
}

FileResult ListFiles(std::string_view mask, std::span<std::string> list, int& count) {
  std::vector<DirEntry> entries;
  count = 0;
  if (FileResult r = FindEntries(mask, entries); !r.ok()) return r;
  // With 5 matches and room for 3, the first 3 are stored and the result is still ok.
  const std::size_t stored = std::min(entries.size(), list.size());
  for (std::size_t i = 0; i < stored; ++i) list[i] = entries[i].name;
  count = static_cast<int>(stored);
  return {};
}
