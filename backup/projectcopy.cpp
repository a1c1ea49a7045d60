/*
 * Copies a project's files into a copy folder by masks and puts a copy back into a project. Both
 * directions share one walk over open folder handles, and a Run object travels through it with the
 * log, the counts and the identity of the copy folder. MakeCopy sends its masks through CopyMask,
 * which opens the folders they name and hands over to a pattern match, a single entry or a whole
 * tree. Failures of single entries are logged and counted without stopping the walk, while a
 * failure of the copy as a whole comes back in the CopyResult.
 */
#include "backup/projectcopy.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "backup/infofile.h"
#include "platform/cp866.h"
#include "platform/tree.h"
#include "ui/lookup.h"

namespace {
constexpr std::string_view kInfoFile = "ksd_info";
constexpr std::string_view kCountIndent = "        ";

struct Entry {
  std::string name;   // the file system's
  std::string shown;  // CP866, for the log and for masks
  EntryKind kind;
};

// One copy or restore under way, with the counts of the current mask.
struct Run {
  const CopyLog& log;
  FolderIdentity copy;  // never read from nor written into by the walk
  CopyInto into = CopyInto::NewNames;
  // Counts resets the first three after a mask; totalNotCopied runs on to the end for the
  // CopyResult.
  int copied = 0, notCopied = 0, foldersLeft = 0, totalNotCopied = 0;

  void Say(std::string_view line) const { log.line(line); }
  void Copied(std::string_view path) {
    Say(path);
    ++copied;
  }
  void NotCopied(std::string_view path, std::string_view reason) {
    Say(std::string(path) + std::string(" - не скопирован: "_cp) + std::string(reason));
    ++notCopied;
    ++totalNotCopied;
  }
  // The count lines of one command, as a DOS copy ended, and what it left.
  void Counts() {
    Say(std::string(kCountIndent) + std::to_string(copied) + " file(s) copied");
    if (notCopied > 0) Say(std::string(kCountIndent) + std::string("Не скопировано файлов: "_cp) + std::to_string(notCopied));
    if (foldersLeft > 0)
      Say(std::string(kCountIndent) + std::string("Не включено подкаталогов: "_cp) + std::to_string(foldersLeft));
    copied = notCopied = foldersLeft = 0;
  }
};

// The entries of a folder in the order of a DOS listing: by the shown
// name, ignoring case.
FileResult SortedEntries(const DirHandle& folder, std::vector<Entry>& entries) {
  std::vector<FolderEntry> found;
  FileResult r = ListFolder(folder, found);
  entries.clear();
  entries.reserve(found.size());
  for (FolderEntry& e : found) {
    std::string shown = Utf8ToCp866Shown(e.name);
    entries.push_back({std::move(e.name), std::move(shown), e.kind});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.shown != b.shown) return Cp866NameLess(a.shown, b.shown);
    return a.name < b.name;
  });
  return r;
}

std::string KindReason(EntryKind kind) {
  switch (kind) {
    case EntryKind::Pipe: return std::string("именованный канал"_cp);
    case EntryKind::Device: return std::string("устройство"_cp);
    case EntryKind::Socket: return std::string("сокет"_cp);
    default: return FileErrorReason(ENOENT);
  }
}

void CopyTree(Run& run, const DirHandle& from, const DirHandle& to, const std::string& prefix);

// Only files and links go to CopyEntry; pipes, devices and sockets are logged with their kind and
// counted as not copied.
void CopyOne(Run& run, const DirHandle& from, const DirHandle& to, const Entry& e, const std::string& path) {
  if (e.kind != EntryKind::File && e.kind != EntryKind::Link) {
    run.NotCopied(path, KindReason(e.kind));
    return;
  }
  FileResult r = CopyEntry(from, to, e.name, e.kind, run.into);
  if (r.ok())
    run.Copied(path);
  else
    run.NotCopied(path, FileErrorReason(r.code));
}

// A folder and its whole tree; the copy itself is never entered.
void CopyFolder(Run& run, const DirHandle& from, const DirHandle& to, std::string_view name, const std::string& path) {
  DirHandle source, target;
  FileResult r = OpenSubfolder(from, name, source);
  if (!r.ok()) {
    run.NotCopied(path, FileErrorReason(r.code));
    return;
  }
  FolderIdentity id = IdentifyFolder(source);
  // Folders are compared by identity, not by name, since the copy lies inside the project and
  // entering it would copy the copy into itself. It is skipped without a log line.
  if (id.Same(run.copy)) return;
  r = MakeSubfolder(to, name, target);
  // An existing target can be the copy folder itself, for example when a restored copy holds a
  // subfolder of its own name. Writing there would alter the copy while it is read, so it is
  // reported as already existing.
  if (r.ok() && IdentifyFolder(target).Same(run.copy)) r = {EEXIST};
  if (!r.ok()) {
    run.NotCopied(path, FileErrorReason(r.code));
    return;
  }
  CopyTree(run, source, target, path + "\\");
  // Set only after filling: a mode without write permission could keep the entries from being
  // made.
  SetFolderMode(target, id.mode);
}

void CopyTree(Run& run, const DirHandle& from, const DirHandle& to, const std::string& prefix) {
  std::vector<Entry> entries;
  // A failed listing counts as one item not copied, shown as "." for the topmost folder, and the
  // entries that were read are still copied.
  if (FileResult r = SortedEntries(from, entries); !r.ok())
    run.NotCopied(prefix.empty() ? "." : prefix, FileErrorReason(r.code));
  for (const Entry& e : entries) {
    if (e.kind == EntryKind::Folder)
      CopyFolder(run, from, to, e.name, prefix + e.shown);
    else
      CopyOne(run, from, to, e, prefix + e.shown);
  }
}

bool IsTheCopy(const Run& run, const DirHandle& parent, std::string_view name) {
  DirHandle folder;
  return OpenSubfolder(parent, name, folder).ok() && IdentifyFolder(folder).Same(run.copy);
}

// The files and links of one folder that a mask with wildcards matches;
// its subfolders are only counted.
void CopyMatching(Run& run, const DirHandle& from, const DirHandle& to, std::string_view pattern,
                  const std::string& prefix) {
  std::vector<Entry> entries;
  if (FileResult r = SortedEntries(from, entries); !r.ok())
    run.NotCopied(prefix.empty() ? "." : prefix, FileErrorReason(r.code));
  for (const Entry& e : entries) {
    // The mask is CP866 text, so it is compared with the shown name, not the native one.
    if (!MatchesMask(e.shown, pattern)) continue;
    if (e.kind != EntryKind::Folder)
      CopyOne(run, from, to, e, prefix + e.shown);
    else if (!IsTheCopy(run, from, e.name))
      ++run.foldersLeft;
  }
}

// The native names of the parts as DOS would have found them.
std::vector<std::string> NativeParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  std::vector<std::string> native;
  if (joined.empty()) return native;
  // The path is resolved as a whole and then cut again at the slashes: "src/ui" gives "src" from 0
  // to 3 and "ui" from 4 to 6, and start 7 ends the loop.
  std::string path = ResolvePath(joined, PathLookup::Folders);
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    native.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return native;
}

struct FolderPair {
  DirHandle from, to;
  unsigned mode = 0;
};

void CopyMask(Run& run, const DirHandle& project, const DirHandle& copy, const std::string& mask) {
  auto skipped = [&](std::string_view reason) {
    run.Say(std::string("Маска пропущена - "_cp) + mask + ": " + std::string(reason));
  };
  std::vector<std::string> parts;
  if (!MaskParts(mask, parts)) {
    skipped("вне каталога проекта"_cp);
    return;
  }
  std::string pattern;
  if (!parts.empty() && HasWildcards(parts.back())) {
    pattern = parts.back();
    parts.pop_back();
  }
  std::vector<std::string> folders = NativeParts(parts);
  std::string entry;
  // With a wildcard in the last part, the parts before it are folders; without one, the last part
  // is the entry to copy. Parts src, ui, *.cpp give two folders and a pattern; src, ui give folder
  // src and entry ui.
  if (pattern.empty() && !folders.empty()) {
    entry = folders.back();
    folders.pop_back();
  }
  // The mask's folders are kept in the copy: opened in the project, made
  // in the copy, given their modes once filled.
  std::vector<FolderPair> chain;
  // The pointers from and to refer into this vector, so it must not reallocate; reserving a place
  // for each folder ensures that.
  chain.reserve(folders.size());
  const DirHandle* from = &project;
  const DirHandle* to = &copy;
  std::string prefix, failure;
  bool found = true;
  for (const std::string& name : folders) {
    FolderPair pair;
    FileResult r = OpenSubfolder(*from, name, pair.from);
    if (!r.ok() && KindOf(*from, name) == EntryKind::Link) {
      failure = "ведет через ссылку"_cp;
      break;
    }
    // A missing folder ends in the "File not found" line below, whereas other errors skip the mask
    // with their own reason.
    found = r.code != ENOENT && r.code != ENOTDIR;
    if (!found) break;
    FolderIdentity id = IdentifyFolder(pair.from);
    if (!r.ok()) failure = FileErrorReason(r.code);
    else if (id.Same(run.copy)) failure = "это каталог копии"_cp;
    else if (r = MakeSubfolder(*to, name, pair.to); !r.ok()) failure = FileErrorReason(r.code);
    if (!failure.empty()) break;
    pair.mode = id.mode;
    chain.push_back(std::move(pair));
    from = &chain.back().from;
    to = &chain.back().to;
    prefix += Utf8ToCp866Shown(name) + "\\";
  }
  if (found && failure.empty()) {
    if (!pattern.empty()) {
      CopyMatching(run, *from, *to, pattern, prefix);
    } else if (entry.empty()) {
      CopyTree(run, *from, *to, prefix);  // the project folder itself
    } else {
      Entry e{entry, Utf8ToCp866Shown(entry), KindOf(*from, entry)};
      found = e.kind != EntryKind::Missing;
      if (e.kind == EntryKind::Folder)
        CopyFolder(run, *from, *to, e.name, prefix + e.shown);
      else if (found)
        CopyOne(run, *from, *to, e, prefix + e.shown);
    }
  }
  // This runs after a failure too, so folders already made get the modes of their originals, the
  // innermost first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) SetFolderMode(it->to, it->mode);
  if (!failure.empty()) return skipped(failure);
  // No copied and no failed entry also means nothing matched; a mask that hit only subfolders
  // still gets their count.
  if (!found || run.copied + run.notCopied == 0) run.Say("File not found - " + mask);
  run.Counts();
}
}  // namespace

CopyFolderState ExamineCopyFolder(std::string_view cp866Name) {
  std::string name = TrimmedText(cp866Name);
  DirHandle project;
  // A blank name or a current directory that will not open also counts as missing; MakeCopy then
  // reports its own error for either.
  if (name.empty() || !OpenCurrentDirectory(project).ok()) return CopyFolderState::Missing;
  switch (KindOf(project, ResolvePath(name, PathLookup::Folders))) {
    case EntryKind::Missing: return CopyFolderState::Missing;
    case EntryKind::Folder:
      return CanOpenFile(name + "/" + std::string(kInfoFile)) ? CopyFolderState::Copy : CopyFolderState::OtherFolder;
    default: return CopyFolderState::NotAFolder;
  }
}

CopyResult MakeCopy(const BackupDescription& description, bool emptyExisting, const CopyLog& log) {
  const std::string name = TrimmedText(description.backupDirectory);
  if (RefusedCopyDirectory(name)) return {CopyFailure::Refused};
  CopyFolderState state = ExamineCopyFolder(name);
  // Decided before anything is made or removed, so that emptying reaches only a folder in which
  // ksd_info was found.
  if (state == CopyFolderState::OtherFolder) return {CopyFailure::NotACopy};
  DirHandle project, copy;
  FileResult r = OpenCurrentDirectory(project);
  // A DOS name holds no wildcards: such a folder could never be named again.
  if (r.ok() && (name.empty() || HasWildcards(name))) r = {EINVAL};
  if (r.ok() && state == CopyFolderState::NotAFolder) r = {EEXIST};
  if (r.ok()) r = MakeSubfolder(project, ResolvePath(name, PathLookup::Folders), copy, 0777);
  if (!r.ok()) return {CopyFailure::NotMade, r.code};

  // The identity is taken once the folder exists and before the masks run, because a mask can
  // cover the folder that holds the copy.
  Run run{log, IdentifyFolder(copy)};
  if (state == CopyFolderState::Copy && emptyExisting) {
    if (FileResult e = RemoveContents(copy); !e.ok())
      run.Say(std::string("Каталог копии очищен не полностью - "_cp) + FileErrorReason(e.code));
  }
  for (int i = 1; i <= MasksInUse(description); ++i) {
    // A blank mask names nothing (DOS would have copied the copy back).
    std::string mask = TrimmedText(description.masks[i]);
    if (!mask.empty()) CopyMask(run, project, copy, mask);
  }
  CopyResult result{CopyFailure::None, 0, run.totalNotCopied};
  // The description is written to the project first and copied after the masks and the sync, so if
  // writing or syncing fails this last step is not reached.
  if (r = WriteInfoFile(kInfoFile, description); !r.ok()) return {CopyFailure::InfoNotWritten, r.code, result.notCopied};
  if (r = SyncFileSystem(copy); !r.ok()) return {CopyFailure::NotOnDisk, r.code, result.notCopied};
  Entry info{ResolvePath(kInfoFile, PathLookup::Folders), std::string(kInfoFile), EntryKind::File};
  if (r = CopyEntry(project, copy, info.name, info.kind, CopyInto::NewNames, true); r.ok())
    run.Copied(info.shown);
  else
    run.NotCopied(info.shown, FileErrorReason(r.code));
  run.Counts();
  // The result was filled before this last file, so its failure is added here.
  if (!r.ok()) return {CopyFailure::InfoNotCopied, r.code, result.notCopied + 1};
  return result;
}

CopyResult RestoreCopy(const DirHandle& copy, const DirHandle& into, const CopyLog& log) {
  // The project mostly holds the files a restore puts back.
  Run run{log, IdentifyFolder(copy), CopyInto::ExistingNames};
  // The walk starts inside the copy, so the identity test in CopyFolder does not stop it; here
  // that test keeps restored folders from being written into the copy.
  CopyTree(run, copy, into, "");
  run.Counts();
  CopyResult result{CopyFailure::None, 0, run.totalNotCopied};
  if (FileResult r = SyncFileSystem(into); !r.ok()) result = {CopyFailure::NotOnDisk, r.code, result.notCopied};
  return result;
}
