/*
 * Walks a copy's folders into a map of paths and holds that against the copy's list, or builds a
 * list from the files when there is none. Two such lists can then be compared in one pass, since
 * both are sorted by path. Choosing what to prune is separate from removing it: CopiesToPrune
 * touches nothing on disk, and RemoveCopy takes one copy at a time.
 */
#include "ksunduk/copies/history.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>

#include "ksunduk/copies/description.h"
#include "ksunduk/copies/infofile.h"
#include "platform/dos/cp866.h"
#include "platform/system/files.h"
#include "platform/system/tree.h"

namespace {
// The copy's own entries of its top folder: its description and its list.
bool CopysOwn(const DirHandle& copy, const FolderEntry& e) {
  // The description counts in any letter case but has to be a file; a folder of that name is
  // examined like other contents.
  return (e.kind == EntryKind::File && Cp866SameLetters(Utf8ToCp866Shown(e.name), kInfoFile)) ||
         IsListFolder(copy, e.name);
}

// Every entry below the folder but folders (never through a link), by
// path; the folders that cannot be read, with the reason.
void FilesBelow(const DirHandle& folder, const std::string& prefix, std::map<std::string, EntryKind>& files,
                std::vector<CopyFinding>& unreadable) {
  std::vector<FolderEntry> entries;
  // A failed listing is recorded and the walk goes on with whatever entries were obtained. The
  // prefix "a/b/" is reported as "a/b".
  if (FileResult r = ListFolder(folder, entries); !r.ok())
    unreadable.push_back({CopyFinding::Unreadable, prefix.empty() ? "." : prefix.substr(0, prefix.size() - 1), r.code});
  for (const FolderEntry& e : entries) {
    // Temporary entries are passed over at every depth, the description and the list just at the
    // top, where the prefix is empty.
    if (ExamineTemporaryName(e.name).temporary || (prefix.empty() && CopysOwn(folder, e))) continue;
    if (e.kind != EntryKind::Folder) {
      files[prefix + e.name] = e.kind;
      continue;
    }
    DirHandle inner;
    if (FileResult r = OpenSubfolder(folder, e.name, inner); !r.ok())
      unreadable.push_back({CopyFinding::Unreadable, prefix + e.name, r.code});
    else
      FilesBelow(inner, prefix + e.name + "/", files, unreadable);
  }
}

// The folders of the paths met one after another, from the copy's top:
// each opened once while the paths stay in it.
struct FolderCursor {
  explicit FolderCursor(const DirHandle& copy) : top(copy) {}
  // A reference, so the copy's handle must outlive the cursor.
  const DirHandle& top;
  std::string path = "-";  // of the folder open, "" for the top
  DirHandle folder;
  bool open = false;
  // The folder of a path, and the entry's name in it.
  const DirHandle* FolderOf(const std::string& entry, std::string& name) {
    // "a/b/c.txt" splits into the folder "a/b" and the name "c.txt"; a path without a slash
    // belongs to the top. The handle returned is good until a call for another folder replaces it.
    const std::size_t slash = entry.rfind('/');
    name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    const std::string wanted = slash == std::string::npos ? std::string() : entry.substr(0, slash);
    // A failure is remembered as well: further paths in a folder that would not open get null
    // without another try.
    if (wanted == path) return open ? &folder : nullptr;
    path = wanted;
    DirHandle next;
    open = OpenSubfolder(top, ".", folder).ok();
    for (std::size_t start = 0; open && start < wanted.size();) {
      const std::size_t end = std::min(wanted.find('/', start), wanted.size());
      // The next folder is opened through the current handle, so that handle may be replaced only
      // afterwards.
      open = OpenSubfolder(folder, wanted.substr(start, end - start), next).ok();
      folder = std::move(next);
      start = end + 1;
    }
    if (!open) folder = DirHandle();
    return open ? &folder : nullptr;
  }
};

// An empty text passes; NamedByDate hands over two characters at a time, after checking the
// length.
bool IsDigits(std::string_view text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// DD_MM_YY.KSD, naming the date the copy's description records.
bool NamedByDate(const CopyInFolder& c) {
  // "05_03_24.KSD" qualifies when the description's date is 05_03_24. The length is tested first
  // so that the fixed positions after it exist. A copy whose name and recorded date disagree is
  // treated as named by the user, and so is not pruned.
  const std::string date = TrimmedText(c.description.dateBackup);
  return c.shown.size() == 12 && IsDigits(c.shown.substr(0, 2)) && c.shown[2] == '_' &&
         IsDigits(c.shown.substr(3, 2)) && c.shown[5] == '_' && IsDigits(c.shown.substr(6, 2)) &&
         MatchesMask(c.shown, date + ".KSD") && DateReadable(c.description);
}
}  // namespace

CopyCheck CheckCopy(const DirHandle& copy, const std::function<bool()>& stopped) {
  CopyCheck check;
  FileList list;
  const FileResult r = ReadFileList(copy, list);
  // With no list, or one that fails to read, the check ends here with no findings, so a caller
  // must look at listed and damaged before taking empty findings for a match.
  check.listed = r.code != ENOENT;
  check.damaged = check.listed && !r.ok();
  if (!r.ok()) return check;
  check.files = static_cast<long>(list.files.size());
  std::map<std::string, EntryKind> there;
  FilesBelow(copy, "", there, check.findings);
  Checksum checksum;
  FolderCursor cursor(copy);
  for (const auto& [path, file] : list.files) {
    if (stopped && stopped()) {
      check.stopped = true;
      return check;
    }
    auto found = there.find(path);
    // Files in a folder that could not be listed are absent from the map too, so they are reported
    // missing besides the folder's own unreadable finding.
    if (found == there.end()) {
      check.findings.push_back({CopyFinding::Missing, path});
      continue;
    }
    // Taken out before it is examined: what remains in the map after the loop is what the list
    // does not name.
    there.erase(found);
    std::string name;
    EntryFacts facts;
    const DirHandle* folder = cursor.FolderOf(path, name);
    // The entry was there during the walk, so this catches one that has gone or become unreachable
    // since.
    if (!folder || !FactsOf(*folder, name, facts).ok()) {
      check.findings.push_back({CopyFinding::Missing, path});
      continue;
    }
    // Another kind or size: other contents, without reading them.
    bool same = facts.kind == file.facts.kind && facts.size == file.facts.size;
    if (same) {
      FileResult read = ChecksumEntry(*folder, name, checksum, facts, stopped);
      // A stop request during a long file ends the whole check; other errors concern this file
      // alone.
      if (read.code == ECANCELED) {
        check.stopped = true;
        return check;
      }
      if (!read.ok()) {
        check.findings.push_back({CopyFinding::Unreadable, path, read.code});
        continue;
      }
      same = checksum.Result() == file.checksum;
    }
    if (!same) check.findings.push_back({CopyFinding::Changed, path});
  }
  for (const auto& [path, kind] : there) check.findings.push_back({CopyFinding::Extra, path});
  return check;
}

bool CopyContents(const DirHandle& copy, FileList& files, bool& listed) {
  const FileResult r = ReadFileList(copy, files);
  listed = r.code != ENOENT;
  // When there is a list, its word is taken and the files themselves are not looked at.
  if (listed) return r.ok();
  std::map<std::string, EntryKind> there;
  std::vector<CopyFinding> unreadable;
  FilesBelow(copy, "", there, unreadable);
  FolderCursor cursor(copy);
  for (const auto& [path, kind] : there) {
    std::string name;
    ListedFile file;
    // Pipes, devices and sockets are left out, as a list holds just files and links. Checksums and
    // groups stay at their defaults here, so a comparison with this result must pass
    // checksumsKnown as false.
    if (kind != EntryKind::File && kind != EntryKind::Link) continue;
    const DirHandle* folder = cursor.FolderOf(path, name);
    if (!folder || !FactsOf(*folder, name, file.facts).ok()) return false;
    files.files[path] = file;
  }
  return unreadable.empty();
}

std::vector<FileChange> CompareFiles(const FileList& earlier, const FileList& later, bool checksumsKnown) {
  std::vector<FileChange> changes;
  auto before = earlier.files.begin();
  auto after = later.files.begin();
  // Both in the order of their paths.
  while (before != earlier.files.end() || after != later.files.end()) {
    // A merge of two sorted maps: with a and b earlier, b and c later, a is marked D, b is
    // compared with b, and c is marked A.
    if (after == later.files.end() || (before != earlier.files.end() && before->first < after->first)) {
      changes.push_back({'D', (before++)->first});
    } else if (before == earlier.files.end() || after->first < before->first) {
      changes.push_back({'A', (after++)->first});
    } else {
      const ListedFile& a = before->second;
      const ListedFile& b = after->second;
      if (!a.facts.SameMetadata(b.facts) || (checksumsKnown && a.checksum != b.checksum))
        changes.push_back({'M', after->first});
      ++before;
      ++after;
    }
  }
  return changes;
}

std::vector<CopyInFolder> CopiesToPrune(const std::vector<CopyInFolder>& copies, const std::string& projectName,
                                        int keep) {
  std::vector<CopyInFolder> gone;
  int kept = 0;
  // Newest first: the newest of all is kept, or is none of these.
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const CopyInFolder& c = copies[i];
    const bool ours = projectName.empty() || TrimmedText(c.description.projectName) == TrimmedText(projectName);
    // Copies passed over here do not use up the number to keep: a newest copy the user named
    // leaves the full number of dated ones standing.
    if (!ours || !NamedByDate(c)) continue;
    // The copies must come newest first. With four dated copies and keep at 2, the first two stay
    // and the last two go; a keep of 0 or less counts as 1.
    if (kept < std::max(keep, 1) || i == 0)
      ++kept;
    else
      gone.push_back(c);
  }
  std::reverse(gone.begin(), gone.end());
  return gone;
}

FileResult RemoveCopy(const DirHandle& project, const CopyInFolder& copy) {
  const std::string aside = TemporaryName();
  if (FileResult r = RenameEntry(project, copy.name, aside); !r.ok()) return r;
  // Brings the rename to disk before the contents start to go.
  SyncFolder(project);
  return RemoveEntry(project, aside);
}
