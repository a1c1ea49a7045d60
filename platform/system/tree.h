// Folder trees reached through folder handles, for the exact copies of
// K_Sunduk. Names here are the file system's own bytes, never converted:
// a name CP866 cannot spell, one that is not UTF-8 or one holding a
// backslash is handled as it is. Nothing is ever reached through a
// symbolic link: a link is an entry like a file.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/checksum.h"
#include "platform/system/dirs.h"
#include "platform/system/listing.h"

// What the file system holds of an entry (of the entry itself, never of
// what a link names).
struct EntryFacts {
  EntryKind kind = EntryKind::Missing;
  std::int64_t size = 0;
  std::int64_t modified[2] = {};  // seconds, nanoseconds
  unsigned mode = 0;              // permission bits
  std::uint32_t owner = 0, group = 0;
  std::uint64_t device = 0, inode = 0, links = 0;
  // Unchanged as far as metadata tells: kind, size, modification time,
  // mode, owner and group.
  bool SameMetadata(const EntryFacts& other) const {
    return kind == other.kind && size == other.size && modified[0] == other.modified[0] &&
           modified[1] == other.modified[1] && mode == other.mode && owner == other.owner && group == other.group;
  }
};
FileResult FactsOf(const DirHandle& folder, std::string_view name, EntryFacts& facts);

// Every entry but "." and "..", in the order the file system gives them.
FileResult ListFolder(const DirHandle& folder, std::vector<FolderEntry>& entries);
EntryKind KindOf(const DirHandle& folder, std::string_view name);

// A folder inside another; a link there gives ELOOP or ENOTDIR.
FileResult OpenSubfolder(const DirHandle& parent, std::string_view name, DirHandle& folder);
// The folder of that name, made when there is none yet: by default for
// its owner only, until SetFolderAttributes gives it the mode it is to
// have.
FileResult MakeSubfolder(const DirHandle& parent, std::string_view name, DirHandle& folder, unsigned mode = 0700);

struct FolderIdentity {
  std::uint64_t device = 0, inode = 0;
  unsigned mode = 0;                                // permission bits
  std::int64_t accessed[2] = {}, modified[2] = {};  // seconds, nanoseconds
  bool Same(const FolderIdentity& other) const { return device == other.device && inode == other.inode; }
};
FolderIdentity IdentifyFolder(const DirHandle& folder);
// The mode and the times of the folder identified.
FileResult SetFolderAttributes(const DirHandle& folder, const FolderIdentity& like);

// Within one folder: a rename that never replaces an entry (EEXIST), and
// the exchange of two entries at once (ENOTSUP where the file system has
// none).
FileResult RenameEntry(const DirHandle& folder, std::string_view from, std::string_view to);
FileResult ExchangeEntries(const DirHandle& folder, std::string_view a, std::string_view b);
// Another name, in another folder of the same file system, for a file or
// a link (EXDEV, EMLINK, EPERM where none can be made).
FileResult LinkEntry(const DirHandle& from, std::string_view name, const DirHandle& to);
// Removes a file, a link, or a folder with its whole tree (see
// RemoveContents).
FileResult RemoveEntry(const DirHandle& folder, std::string_view name);
// A new file of the folder holding the bytes (EEXIST where the name is
// taken); made durable by the next sync of the file system.
FileResult WriteNewFile(const DirHandle& folder, std::string_view name, std::string_view bytes);
// The start of a plain file of the folder, at most limit bytes.
FileResult ReadFileAt(const DirHandle& folder, std::string_view name, std::string& bytes, std::size_t limit);

// Where a copy is written: mostly new names (a new copy), or over entries
// that are there (a restore). Over an entry, a file that already has the
// contents, mode and modification time of the one copied is left as it
// is, and a file its user may not write (one without any write
// permission, for root) is refused (EACCES) rather than replaced.
enum class CopyInto { NewNames, ExistingNames };

// Files met under more than one name: where the first was put (its path
// from root, the folder written into), so that the others become links
// to it rather than copies. And the files of an earlier copy linked in
// for files unchanged since, each with the file it stands for, so that
// no two files apart become one.
struct LinkedFiles {
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  const DirHandle* root = nullptr;
  std::map<Key, std::string> placed;
  std::map<Key, Key> sharedFor;
};

// What became of an entry copied, and what it was.
enum class CopyDone : std::uint8_t {
  Copied,  // written anew
  Linked,  // another name of a file copied before: linked to it
  Shared,  // unchanged since the earlier copy: its file linked in
  Kept,    // equal to the entry there, which was left as it is
};
struct CopyReport {
  CopyDone done = CopyDone::Copied;
  EntryFacts facts;     // of the entry read (a file copied: its size as copied)
  int linkRefused = 0;  // why the earlier copy's file could not be linked, when it was copied instead
};

struct CopyOptions {
  CopyInto into = CopyInto::NewNames;
  bool durable = false;             // on disk before CopyEntry returns
  std::function<bool()> stopped{};  // asked as a file is copied: ECANCELED when true
  LinkedFiles* links = nullptr;     // hard links kept among the files copied
  std::string_view place;           // the target folder's path from links->root: "" or "a/b/"
  // Which files copied are one: those of one inode under more than one
  // name, or where a group is given (from a copy's list), those of the
  // same group; 0 is a file on its own.
  std::optional<std::uint64_t> group;
  // An earlier copy's folder at this place, and what its list says of
  // its file of the target's name: when that file and the list both
  // agree with the file copied in size, modification time, mode, owner
  // and group, that file is linked in instead (and nothing is read).
  const DirHandle* earlier = nullptr;
  const EntryFacts* listed = nullptr;
  // Takes the contents of a file copied (holes as zeros), or the target
  // of a link: they are read once, as they are copied.
  Checksum* checksum = nullptr;
  CopyReport* report = nullptr;  // filled where given
};

// Copies a file or a link from one folder into another, under the same
// name or the one given. The new entry gets that name only once it is
// complete: a file going to a new name is written unnamed where the file
// system allows, else (and always where an entry is there) under a
// temporary name beside it, and an entry already there is replaced by a
// rename, so a failed or stopped copy leaves it whole and no temporary
// behind. A file keeps its mode, times, holes and, where allowed, its
// owner; a link keeps its target text, and nothing behind it is read.
FileResult CopyEntry(const DirHandle& from, const DirHandle& to, std::string_view name, EntryKind kind,
                     const CopyOptions& options = {}, std::string_view toName = {});
// Reads a file (or the target text of a link) whole into the checksum,
// with its facts. ECANCELED when stopped meanwhile.
FileResult ChecksumEntry(const DirHandle& folder, std::string_view name, Checksum& checksum, EntryFacts& facts,
                         const std::function<bool()>& stopped = {});
// Deletes everything in the folder, folders inside it included; links
// are removed, never followed, and no other file system is entered. The
// first error, after trying every entry.
FileResult RemoveContents(const DirHandle& folder);
// Everything written on the folder's file system is on disk afterwards.
FileResult SyncFileSystem(const DirHandle& folder);
// The folder's own list of names is on disk (after a rename in it).
FileResult SyncFolder(const DirHandle& folder);

// A folder held for one run of the program alone: other processes asking
// for it wait until it is released (when the lock is destroyed or its
// process ends).
struct FolderLock {
  int fd = -1;
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
};
// Waits up to the milliseconds given, or until a stop is requested, and
// gives EWOULDBLOCK when the folder stays held. Where the file system
// cannot lock, the folder is taken unlocked.
FileResult LockFolder(const DirHandle& folder, FolderLock& lock, int waitMilliseconds);
