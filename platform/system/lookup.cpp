#include "platform/system/lookup.h"

#include <algorithm>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"
#include "platform/system/files.h"

bool FileExists(std::string_view path) {
  if (!HasWildcards(path)) return EntryExists(path);
  std::vector<DirEntry> entries;
  return FindEntries(path, entries).ok() && !entries.empty();
}

bool NamedFileExists(std::string_view path) { return !HasWildcards(path) && EntryExists(path); }

bool CanOpenFile(std::string_view name) {
  if (name.empty()) return false;
  TextFile file;
  if (!OpenText(file, Utf8ToCp866(ResolvePath(name, PathLookup::Folders)), TextFileMode::Read).ok()) return false;
  CloseText(file);
  return true;
}

int ListFiles(std::string_view mask, std::span<std::string> list) {
  std::vector<DirEntry> entries;
  if (!FindEntries(mask, entries).ok()) return 0;
  std::size_t count = std::min(entries.size(), list.size());
  for (std::size_t i = 0; i < count; ++i) list[i] = entries[i].name;
  return static_cast<int>(count);
}
