// Folder trees reached through folder handles, for the exact copies of
// K_Sunduk. Names here are the file system's own bytes, never converted:
// a name CP866 cannot spell, one that is not UTF-8 or one holding a
// backslash is handled as it is. Nothing is ever reached through a
// symbolic link: a link is an entry like a file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dirs.h"

enum class EntryKind : std::uint8_t { Missing, File, Folder, Link, Pipe, Device, Socket };

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::File;
};

// Every entry but "." and "..", in the order the file system gives them.
FileResult ListFolder(const DirHandle& folder, std::vector<FolderEntry>& entries);
EntryKind KindOf(const DirHandle& folder, std::string_view name);

// A folder inside another; a link there gives ELOOP or ENOTDIR.
FileResult OpenSubfolder(const DirHandle& parent, std::string_view name, DirHandle& folder);
// The folder of that name, made when there is none yet: by default for
// its owner only, until SetFolderMode gives it the mode it is to have.
FileResult MakeSubfolder(const DirHandle& parent, std::string_view name, DirHandle& folder,
                         unsigned mode = 0700);

struct FolderIdentity {
  std::uint64_t device = 0, inode = 0;
  unsigned mode = 0;  // permission bits
  bool Same(const FolderIdentity& other) const { return device == other.device && inode == other.inode; }
};
FolderIdentity IdentifyFolder(const DirHandle& folder);
FileResult SetFolderMode(const DirHandle& folder, unsigned mode);

// Where a copy is written: mostly new names (a new copy), or mostly over
// entries that are there (a restore).
enum class CopyInto { NewNames, ExistingNames };

// Copies a file or a link from one folder into another under the same
// name. The new entry gets that name only once it is complete: a file
// going to a new name is written unnamed where the file system allows,
// else (and always where an entry is there) under a short temporary name
// beside it, and an entry already there is replaced by a rename, so a
// failed copy leaves it whole. A file keeps its mode, times and, where
// allowed, its owner; a link keeps its target text, and nothing behind it
// is read. Durable: the new entry is on disk before this returns.
FileResult CopyEntry(const DirHandle& from, const DirHandle& to, std::string_view name, EntryKind kind,
                     CopyInto into = CopyInto::NewNames, bool durable = false);
// Deletes everything in the folder, folders inside it included; links
// are removed, never followed, and no other file system is entered. The
// first error, after trying every entry.
FileResult RemoveContents(const DirHandle& folder);
// Everything written on the folder's file system is on disk afterwards.
FileResult SyncFileSystem(const DirHandle& folder);
