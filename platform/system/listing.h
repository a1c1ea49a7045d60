// The reading of a folder's entries under every listing of the programs
// (mask searches, name look-ups, the trees of the copies), so that an
// error met midway is never taken for the end of the folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class EntryKind : std::uint8_t { Missing, File, Folder, Link, Pipe, Device, Socket };

struct FolderEntry {
  std::string name;  // the file system's bytes
  EntryKind kind = EntryKind::File;
};

// Every entry but "." and ".." of the folder at that path, taken from the
// folder open at `at` (or the current one, AT_FDCWD), in the order the
// file system gives them, each of the kind the listing tells (Missing
// where it does not). 0, or the error number of the open or of the
// reading that cut the listing short (the entries read so far kept).
int ReadFolderEntries(int at, const char* path, std::vector<FolderEntry>& entries);
