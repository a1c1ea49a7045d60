#include "ksunduk/copies/projectcopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ksunduk/copies/infofile.h"
#include "platform/dos/cp866.h"
#include "platform/system/stop_signals.h"
#include "platform/system/tree.h"

namespace {
constexpr std::string_view kCountIndent = "        ";

struct Entry {
  std::string name;   // the file system's
  std::string shown;  // CP866, for the log and for masks
  EntryKind kind;
};

std::string UpperLetters(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(Cp866Upper(static_cast<unsigned char>(c)));
  return upper;
}

// A name or a mask as the log shows it: control characters escaped as ls
// escapes them, so that one entry is one line; in a name a backslash too,
// since the log's own backslashes part the folders.
std::string Escaped(std::string_view text, bool escapeBackslash = true) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    const char* named = byte == '\n'   ? "\\n"
                        : byte == '\t' ? "\\t"
                        : byte == '\r' ? "\\r"
                        : byte == '\a' ? "\\a"
                        : byte == '\b' ? "\\b"
                        : byte == '\f' ? "\\f"
                        : byte == '\v' ? "\\v"
                                       : nullptr;
    if (named) {
      out += named;
    } else if (byte < 0x20 || byte == 0x7f) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
      out += octal;
    } else {
      if (byte == '\\' && escapeBackslash) out += '\\';
      out += c;
    }
  }
  return out;
}

// The entries of a folder in the order of a DOS listing (by the shown
// name, ignoring case), without the temporary entries of this program.
// With `tidy`, those that a run which has ended left behind go: a folder
// that is to get its name back gets it where nothing took that name
// meanwhile (a replacement cut short is undone), everything else is
// removed.
FileResult ListEntries(const DirHandle& folder, std::vector<Entry>& entries, bool tidy) {
  std::vector<FolderEntry> found;
  FileResult r = ListFolder(folder, found);
  entries.clear();
  entries.reserve(found.size());
  std::vector<std::string> leftovers;
  for (FolderEntry& e : found) {
    const TemporaryNameInfo temporary = ExamineTemporaryName(e.name);
    if (temporary.temporary) {
      const bool givenBack = tidy && temporary.leftover && !temporary.givesBack.empty() &&
                             KindOf(folder, temporary.givesBack) == EntryKind::Missing &&
                             RenameEntry(folder, e.name, temporary.givesBack).ok();
      if (tidy && temporary.leftover && !givenBack) leftovers.push_back(e.name);
      continue;
    }
    std::string shown = Utf8ToCp866Shown(e.name);
    entries.push_back({std::move(e.name), std::move(shown), e.kind});
  }
  for (const std::string& name : leftovers) RemoveEntry(folder, name);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.shown != b.shown) return Cp866NameLess(a.shown, b.shown);
    return a.name < b.name;
  });
  return r;
}

// The description file among a folder's entries: "ksd_info" itself, else
// one spelled so in another letter case. Null when there is none.
const Entry* InfoEntry(const std::vector<Entry>& entries) {
  const Entry* found = nullptr;
  for (const Entry& e : entries) {
    if (e.kind != EntryKind::File || !Cp866SameLetters(e.shown, kInfoFile)) continue;
    if (e.name == kInfoFile) return &e;
    if (!found) found = &e;
  }
  return found;
}

// A copy holds a ksd_info whose copy directory names the folder itself; a
// project of its own inside the project names another.
bool IsCopy(const DirHandle& folder, const std::vector<Entry>& entries, std::string_view shownName) {
  const Entry* info = InfoEntry(entries);
  std::string text;
  if (!info || !ReadFileAt(folder, info->name, text, kInfoFileLimit).ok()) return false;
  BackupDescription d;
  ReadInfoText(text, d);
  std::string named = TrimmedText(d.backupDirectory);
  if (std::size_t slash = named.find_last_of("\\/"); slash != std::string::npos) named.erase(0, slash + 1);
  return Cp866SameLetters(named, shownName);
}

// A name as DOS wrote it: up to eight characters, a dot and up to three
// more, no small letter and nothing DOS forbade.
bool IsDosName(std::string_view native) {
  std::string name = Utf8ToCp866(native);
  if (Cp866ToUtf8(name) != native) return false;
  std::size_t dot = name.find('.');
  std::size_t base = std::min(dot, name.size());
  if (base == 0 || base > 8 || (dot != std::string::npos && (name.size() - dot - 1 == 0 || name.size() - dot - 1 > 3)))
    return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (i == dot) continue;
    if (c < 0x20 || std::string_view(" \"*+,./:;<=>?[\\]|").find(static_cast<char>(c)) != std::string_view::npos ||
        Cp866Upper(c) != c)
      return false;
  }
  return true;
}

// Every name in the copy, its folders' included, is a DOS name.
bool MadeOnDos(const DirHandle& folder) {
  std::vector<Entry> entries;
  if (!ListEntries(folder, entries, false).ok()) return false;
  for (const Entry& e : entries) {
    if (!IsDosName(e.name)) return false;
    DirHandle inner;
    if (e.kind == EntryKind::Folder && (!OpenSubfolder(folder, e.name, inner).ok() || !MadeOnDos(inner))) return false;
  }
  return true;
}

// The names of a folder written into by a restore, to find each entry's
// own: exactly, or (from a copy made on DOS) the one that differs only in
// letter case.
struct TargetNames {
  std::set<std::string> exact;
  std::map<std::string, std::vector<const Entry*>> byLetters;
  std::vector<Entry> entries;
};

void FillTargetNames(TargetNames& names) {
  for (const Entry& e : names.entries) {
    names.exact.insert(e.name);
    if (Cp866ToUtf8(e.shown) == e.name) names.byLetters[UpperLetters(e.shown)].push_back(&e);
  }
}

// A folder whose mode and times are set once everything is written (its
// path from the folder written into).
struct FolderToFinish {
  std::string path;
  FolderIdentity like;
};

// Where a walk is: the folder read, the folder written, the log's paths
// of both (ending in "\" below the top) and the native path of the
// written folder from the one written into ("" or ending in "/").
struct Place {
  const DirHandle& from;
  const DirHandle& to;
  std::string shown, shownTo;
  std::string native;
};

// An entry as the log names it, and where it went when that is another
// spelling.
std::string LogPath(const Place& at, std::string_view shown, std::string_view shownTo) {
  std::string from = at.shown + Escaped(shown), to = at.shownTo + Escaped(shownTo);
  return from == to ? from : from + " -> " + to;
}

// One copy or restore under way, with the counts of the current mask.
struct Run {
  const CopyLog& log;
  const DirHandle& root;  // the folder written into
  bool restoring = false;
  std::vector<FolderIdentity> neverTaken;  // the folders the work reads from or writes into
  std::string projectInfo;                 // the project's own ksd_info, which no mask takes
  bool madeOnDos = false;
  bool stopped = false;
  LinkedFiles links;
  std::vector<FolderToFinish> folders;
  int copied = 0, notCopied = 0, foldersLeft = 0, totalNotCopied = 0, skippedMasks = 0;

  Run(const CopyLog& l, const DirHandle& r, bool restore) : log(l), root(r), restoring(restore) { links.root = &r; }

  void Say(std::string_view line) const { log.line(line); }
  bool Stop() {
    if (!stopped && log.stopped && log.stopped()) stopped = true;
    return stopped;
  }
  bool NeverTaken(const FolderIdentity& id) const {
    return std::any_of(neverTaken.begin(), neverTaken.end(), [&](const FolderIdentity& n) { return n.Same(id); });
  }
  void Copied(std::string_view path) {
    Say(path);
    ++copied;
  }
  void NotCopied(std::string_view path, std::string_view reason) {
    Say(std::string(path) + std::string(restoring ? " - не восстановлен: "_cp : " - не скопирован: "_cp) +
        std::string(reason));
    ++notCopied;
    ++totalNotCopied;
  }
  // A folder written that could not be given its mode and times.
  void NotFinished(std::string_view path, std::string_view reason) {
    Say(std::string(path) +
        std::string(restoring ? " - права и время каталога не восстановлены: "_cp
                              : " - права и время каталога не скопированы: "_cp) +
        std::string(reason));
    ++totalNotCopied;
  }
  void Skipped(std::string_view mask, std::string_view reason) {
    Say(std::string("Маска пропущена - "_cp) + Escaped(mask, false) + ": " + std::string(reason));
    ++skippedMasks;
  }
  // The count lines of one command, as a DOS copy ended, and what it left.
  void Counts() {
    Say(std::string(kCountIndent) + std::to_string(copied) + " file(s) copied");
    if (notCopied > 0)
      Say(std::string(kCountIndent) +
          std::string(restoring ? "Не восстановлено файлов: "_cp : "Не скопировано файлов: "_cp) +
          std::to_string(notCopied));
    if (foldersLeft > 0)
      Say(std::string(kCountIndent) + std::string("Не включено подкаталогов: "_cp) + std::to_string(foldersLeft));
    copied = notCopied = foldersLeft = 0;
  }
  CopyOptions Options(const Place& at) {
    return {restoring ? CopyInto::ExistingNames : CopyInto::NewNames, false, log.stopped, &links, at.native};
  }
};

// The folders written given their modes and times, when nothing more is
// written into them: each the last it was given (a project's over that of
// the copy added to), children before their parents, whose modes may
// close them. One that cannot be given them is named in the log, by its
// path in the folder written into.
void FinishFolders(Run& run) {
  std::map<std::string, FolderIdentity> last;
  for (const FolderToFinish& f : run.folders) last[f.path] = f.like;
  std::vector<std::pair<std::string, FolderIdentity>> deepestFirst(last.begin(), last.end());
  std::stable_sort(deepestFirst.begin(), deepestFirst.end(), [](const auto& a, const auto& b) {
    return std::count(a.first.begin(), a.first.end(), '/') > std::count(b.first.begin(), b.first.end(), '/');
  });
  for (const auto& [path, like] : deepestFirst) {
    DirHandle folder, next;
    FileResult r = OpenSubfolder(run.root, ".", folder);
    std::string shown;
    for (std::size_t start = 0; start < path.size();) {
      std::size_t end = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, end - start);
      if (r.ok()) r = OpenSubfolder(folder, part, next);
      folder = std::move(next);
      shown += (shown.empty() ? "" : "\\") + Escaped(Utf8ToCp866Shown(part));
      start = end + 1;
    }
    if (r.ok()) r = SetFolderAttributes(folder, like);
    if (!r.ok()) run.NotFinished(shown, FileErrorReason(r.code));
  }
  run.folders.clear();
}

std::string KindReason(EntryKind kind) {
  switch (kind) {
    case EntryKind::Pipe: return std::string("именованный канал"_cp);
    case EntryKind::Device: return std::string("устройство"_cp);
    case EntryKind::Socket: return std::string("сокет"_cp);
    default: return FileErrorReason(ENOENT);
  }
}

// Where an entry of the copy goes in the folder restored into: under its
// own name, or (from a copy made on DOS, where its own is not there) onto
// the one entry that differs from it only in letter case.
const Entry& TargetOf(const Run& run, const TargetNames* names, const Entry& e) {
  if (!names || !run.madeOnDos || names->exact.count(e.name)) return e;
  auto it = names->byLetters.find(UpperLetters(e.shown));
  return it == names->byLetters.end() || it->second.size() != 1 ? e : *it->second.front();
}

void CopyOne(Run& run, const Place& at, const Entry& e, const Entry& target) {
  if (run.Stop()) return;
  StopPoint("file");
  const std::string path = LogPath(at, e.shown, target.shown);
  if (e.kind != EntryKind::File && e.kind != EntryKind::Link) return run.NotCopied(path, KindReason(e.kind));
  FileResult r = CopyEntry(at.from, at.to, e.name, e.kind, run.Options(at), target.name);
  if (r.code == ECANCELED) {
    run.stopped = true;  // abandoned, the entry there as it was
  } else if (r.ok()) {
    run.Copied(path);
  } else {
    run.NotCopied(path, FileErrorReason(r.code));
  }
}

// A folder the work never takes: one it reads from or writes into, or a
// copy.
bool NeverTakenFolder(const Run& run, const DirHandle& folder, const std::vector<Entry>& entries,
                      std::string_view shownName) {
  return run.NeverTaken(IdentifyFolder(folder)) || IsCopy(folder, entries, shownName);
}

void CopyFolder(Run& run, const Place& at, const Entry& e, const TargetNames* names);

// The entries listed, folders with their trees.
void CopyEntries(Run& run, const Place& at, const std::vector<Entry>& entries, const TargetNames* names) {
  for (const Entry& e : entries) {
    if (run.Stop()) return;
    if (e.kind == EntryKind::Folder) {
      CopyFolder(run, at, e, names);
    } else {
      CopyOne(run, at, e, TargetOf(run, names, e));
    }
  }
}

// A folder and its whole tree. Left out (and counted so): a folder the
// work reads from or writes into, and a copy, in the project or in the
// copy restored, never entered.
void CopyFolder(Run& run, const Place& at, const Entry& e, const TargetNames* names) {
  const Entry& to = TargetOf(run, names, e);
  const std::string path = LogPath(at, e.shown, to.shown);
  DirHandle source, target;
  std::vector<Entry> entries;
  FileResult r = OpenSubfolder(at.from, e.name, source);
  if (r.ok()) r = ListEntries(source, entries, !run.restoring);
  if (!r.ok()) return run.NotCopied(path, FileErrorReason(r.code));
  const FolderIdentity id = IdentifyFolder(source);
  if (NeverTakenFolder(run, source, entries, e.shown)) {
    ++run.foldersLeft;
    return;
  }
  r = MakeSubfolder(at.to, to.name, target);
  TargetNames inner;
  if (r.ok() && run.restoring) {
    r = ListEntries(target, inner.entries, true);
    FillTargetNames(inner);
    if (r.ok() && NeverTakenFolder(run, target, inner.entries, to.shown)) {
      ++run.foldersLeft;
      return;
    }
  }
  if (!r.ok()) return run.NotCopied(path, FileErrorReason(r.code));
  const std::string native = at.native + to.name;
  run.folders.push_back({native, id});
  const Place inside{source, target, at.shown + Escaped(e.shown) + "\\", at.shownTo + Escaped(to.shown) + "\\",
                     native + "/"};
  CopyEntries(run, inside, entries, run.restoring ? &inner : nullptr);
}

// The entries of one folder that the last part of a mask names: with
// wildcards, its files and links (its folders only counted); a plain name,
// the entries that name spells in any letter case, folders with their
// trees.
void CopyMatching(Run& run, const Place& at, std::string_view pattern) {
  const bool plainName = !HasWildcards(pattern);
  std::vector<Entry> entries;
  if (FileResult r = ListEntries(at.from, entries, true); !r.ok())
    run.NotCopied(at.shown.empty() ? "." : at.shown, FileErrorReason(r.code));
  for (const Entry& e : entries) {
    if (run.Stop()) break;
    if (!MatchesMask(e.shown, pattern) || (at.native.empty() && e.name == run.projectInfo)) continue;
    if (e.kind != EntryKind::Folder)
      CopyOne(run, at, e, e);
    else if (plainName)
      CopyFolder(run, at, e, nullptr);
    else
      ++run.foldersLeft;
  }
}

// True when a plain name names folders only, and each is one the work
// never takes.
bool NamesOnlyCopies(const Run& run, const DirHandle& folder, std::string_view name) {
  std::vector<Entry> entries, inner;
  ListEntries(folder, entries, false);
  bool named = false;
  for (const Entry& e : entries) {
    if (!MatchesMask(e.shown, name)) continue;
    DirHandle found;
    if (e.kind != EntryKind::Folder || !OpenSubfolder(folder, e.name, found).ok() ||
        !ListEntries(found, inner, false).ok() || !NeverTakenFolder(run, found, inner, e.shown))
      return false;
    named = true;
  }
  return named;
}

// The project folder's whole tree, but its own ksd_info.
void CopyProjectTree(Run& run, const Place& at) {
  std::vector<Entry> entries;
  if (FileResult r = ListEntries(at.from, entries, true); !r.ok()) run.NotCopied(".", FileErrorReason(r.code));
  std::erase_if(entries, [&](const Entry& e) { return e.name == run.projectInfo; });
  CopyEntries(run, at, entries, nullptr);
}

// The native names of the parts as DOS would have found them.
std::vector<std::string> NativeParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  std::vector<std::string> native;
  if (joined.empty()) return native;
  std::string path = ResolvePath(joined, PathLookup::Folders);
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    native.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return native;
}

void CopyMask(Run& run, const DirHandle& project, const DirHandle& copy, const std::string& mask) {
  std::vector<std::string> parts;
  if (!MaskParts(mask, parts)) return run.Skipped(mask, "вне каталога проекта"_cp);
  // The last part is matched in its folder (a plain name in any letter
  // case); the folders before it are found as DOS found them.
  std::string last;
  if (!parts.empty()) {
    last = parts.back();
    parts.pop_back();
  }
  const std::vector<std::string> folders = NativeParts(parts);
  std::vector<DirHandle> sources, targets;
  sources.reserve(folders.size());
  targets.reserve(folders.size());
  const DirHandle* from = &project;
  bool found = true;
  for (const std::string& name : folders) {
    DirHandle source;
    std::vector<Entry> entries;
    FileResult r = OpenSubfolder(*from, name, source);
    if (!r.ok() && KindOf(*from, name) == EntryKind::Link) return run.Skipped(mask, "ведет через ссылку"_cp);
    found = r.code != ENOENT && r.code != ENOTDIR;
    if (!found) break;
    if (r.ok()) r = ListEntries(source, entries, true);
    if (!r.ok()) return run.Skipped(mask, FileErrorReason(r.code));
    if (NeverTakenFolder(run, source, entries, Utf8ToCp866Shown(name)))
      return run.Skipped(mask, "это каталог копии"_cp);
    sources.push_back(std::move(source));
    from = &sources.back();
  }
  if (found && !last.empty() && !HasWildcards(last) && NamesOnlyCopies(run, *from, last))
    return run.Skipped(mask, "это каталог копии"_cp);
  // The folders are kept in the copy, given their modes and times at the end.
  const DirHandle* to = &copy;
  std::string shown, native;
  for (std::size_t i = 0; found && i < folders.size(); ++i) {
    DirHandle target;
    if (FileResult r = MakeSubfolder(*to, folders[i], target); !r.ok())
      return run.Skipped(mask, FileErrorReason(r.code));
    native += folders[i];
    run.folders.push_back({native, IdentifyFolder(sources[i])});
    native += "/";
    shown += Escaped(Utf8ToCp866Shown(folders[i])) + "\\";
    targets.push_back(std::move(target));
    to = &targets.back();
  }
  const Place at{*from, *to, shown, shown, native};
  if (found && last.empty())
    CopyProjectTree(run, at);  // the project folder itself
  else if (found)
    CopyMatching(run, at, last);
  if (run.stopped) return;
  if (!found || run.copied + run.notCopied == 0) run.Say("File not found - " + Escaped(mask, false));
  run.Counts();
}

// A new copy added to one that is there: that copy's entries, but its
// ksd_info, linked into the new one (copied where no link can be made).
// What cannot be taken is named in the log (by its path in that copy,
// `shown`), and the first error given: the new copy is then not to be
// made, for the old one would go without it.
FileResult TakeOver(Run& run, const DirHandle& from, const DirHandle& to, const std::string& native,
                    const std::string& shown) {
  std::vector<Entry> entries;
  if (FileResult r = ListEntries(from, entries, false); !r.ok()) {
    run.NotCopied(shown, FileErrorReason(r.code));
    return r;
  }
  const Entry* info = native.empty() ? InfoEntry(entries) : nullptr;
  FileResult first;
  for (const Entry& e : entries) {
    if (&e == info || run.Stop()) continue;
    const std::string path = shown + "\\" + Escaped(e.shown);
    FileResult r;
    if (e.kind == EntryKind::Folder) {
      DirHandle source, target;
      r = OpenSubfolder(from, e.name, source);
      if (r.ok()) r = MakeSubfolder(to, e.name, target);
      if (r.ok()) {
        run.folders.push_back({native + e.name, IdentifyFolder(source)});
        r = TakeOver(run, source, target, native + e.name + "/", path);
        if (first.ok()) first = r;
        continue;
      }
    } else if (!LinkEntry(from, e.name, to).ok()) {
      r = CopyEntry(from, to, e.name, e.kind);
    }
    if (!r.ok()) run.NotCopied(path, FileErrorReason(r.code));
    if (first.ok()) first = r;
  }
  return first;
}

// The copy built under its temporary name takes the final one. A copy
// that is there steps aside in the same moment and is removed after;
// where the file system cannot exchange two names, it steps aside under
// a name that gives its own back to it should the run end in between.
FileResult PutInPlace(const DirHandle& project, const std::string& building, const std::string& name, bool replacing) {
  if (!replacing) {
    FileResult r = RenameEntry(project, building, name);
    if (r.ok()) SyncFolder(project);
    return r;
  }
  FileResult r = ExchangeEntries(project, building, name);
  if (r.ok()) {
    SyncFolder(project);
    StopPoint("replace");
    RemoveEntry(project, building);
    return {};
  }
  if (r.code != ENOTSUP) return r;
  const std::string aside = TemporaryName(name);
  if (r = RenameEntry(project, name, aside); !r.ok()) return r;
  StopPoint("replace");
  if (r = RenameEntry(project, building, name); !r.ok()) {
    RenameEntry(project, aside, name);
    return r;
  }
  SyncFolder(project);
  RemoveEntry(project, aside);
  return {};
}

CopyResult Outcome(const Run& run, CopyFailure failure = CopyFailure::None, int code = 0) {
  return {failure, code, run.totalNotCopied, run.skippedMasks};
}
}  // namespace

CopyFolderState ExamineCopyFolder(std::string_view cp866Name) {
  std::string name = TrimmedText(cp866Name);
  DirHandle project, folder;
  if (name.empty() || !OpenCurrentDirectory(project).ok()) return CopyFolderState::Missing;
  std::string native = ResolvePath(name, PathLookup::Folders);
  switch (KindOf(project, native)) {
    case EntryKind::Missing: return CopyFolderState::Missing;
    case EntryKind::Folder: break;
    default: return CopyFolderState::NotAFolder;
  }
  std::vector<Entry> entries;
  if (!OpenSubfolder(project, native, folder).ok() || !ListEntries(folder, entries, false).ok())
    return CopyFolderState::OtherFolder;
  if (entries.empty()) return CopyFolderState::Empty;
  if (InfoEntry(entries)) return CopyFolderState::Copy;
  return name.size() > 4 && Cp866SameLetters(name.substr(name.size() - 4), ".KSD") ? CopyFolderState::Unfinished
                                                                                   : CopyFolderState::OtherFolder;
}

CopyResult MakeCopy(const BackupDescription& copy, const BackupDescription* project, ExistingCopy existing,
                    const CopyLog& log) {
  const std::string name = TrimmedText(copy.backupDirectory);
  if (RefusedCopyDirectory(name)) return {CopyFailure::Refused};
  DirHandle projectFolder, there, building;
  FileResult r = OpenCurrentDirectory(projectFolder);
  // A DOS name holds no wildcards: such a folder could never be named
  // again; nor may it look like a temporary folder, which a later run
  // would take for a leftover.
  if (r.ok() && (name.empty() || HasWildcards(name) || ExamineTemporaryName(NativePath(name)).temporary)) r = {EINVAL};
  if (!r.ok()) return {CopyFailure::NotMade, r.code};
  FolderLock lock;
  if (LockFolder(projectFolder, lock, kBusyWaitMilliseconds).code == EWOULDBLOCK) return {CopyFailure::Busy};
  StopPoint("lock");
  std::vector<Entry> top;
  ListEntries(projectFolder, top, true);

  const std::string native = ResolvePath(name, PathLookup::Folders);
  const CopyFolderState state = ExamineCopyFolder(name);
  switch (state) {
    case CopyFolderState::OtherFolder: return {CopyFailure::NotACopy};
    case CopyFolderState::NotAFolder: return {CopyFailure::NotMade, EEXIST};
    case CopyFolderState::Copy:
    case CopyFolderState::Unfinished:
      if (existing == ExistingCopy::Keep) return {CopyFailure::Exists};
      break;
    default: break;
  }
  // A name some other entry took meanwhile gives way to the next one.
  std::string temporary;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName();
    r = MakeSubfolder(projectFolder, temporary, building, 0777);
    if (r.ok() && KindOf(projectFolder, temporary) != EntryKind::Folder) r = {EEXIST};
    if (r.code != EEXIST) break;
  }
  if (!r.ok()) return {CopyFailure::NotMade, r.code};

  Run run(log, building, false);
  run.neverTaken.push_back(IdentifyFolder(building));
  run.projectInfo = ResolvePath(kInfoFile);
  auto abandon = [&](CopyFailure failure, int code) {
    RemoveEntry(projectFolder, temporary);
    if (failure == CopyFailure::Stopped) run.Say("Копирование прервано"_cp);
    return Outcome(run, failure, code);
  };
  const bool replacing = state != CopyFolderState::Missing;
  if (replacing) {
    r = OpenSubfolder(projectFolder, native, there);
    if (r.ok()) run.neverTaken.push_back(IdentifyFolder(there));
    // The copy added to goes once the new one is in place: all of it is
    // taken, or the new one is not made.
    if (existing == ExistingCopy::AddTo) {
      if (r.ok())
        r = TakeOver(run, there, building, "", Escaped(name));
      else
        run.NotCopied(Escaped(name), FileErrorReason(r.code));
      if (!r.ok()) return abandon(CopyFailure::NotMade, r.code);
    }
  }
  for (int i = 1; i <= MasksInUse(copy) && !run.Stop(); ++i) {
    // A blank mask names nothing (DOS would have copied the copy back).
    std::string mask = TrimmedText(copy.masks[i]);
    if (!mask.empty()) CopyMask(run, projectFolder, building, mask);
  }
  if (run.Stop()) return abandon(CopyFailure::Stopped, 0);
  FinishFolders(run);
  // The copy's own description, last.
  r = WriteInfoFile(temporary + "/" + std::string(kInfoFile), copy);
  if (r.ok()) {
    run.Copied(kInfoFile);
  } else {
    run.NotCopied(kInfoFile, FileErrorReason(r.code));
  }
  run.Counts();
  if (!r.ok()) return abandon(CopyFailure::InfoNotCopied, r.code);
  if (run.Stop()) return abandon(CopyFailure::Stopped, 0);
  if (r = SyncFileSystem(building); !r.ok()) return abandon(CopyFailure::NotOnDisk, r.code);
  StopPoint("publish");
  if (run.Stop()) return abandon(CopyFailure::Stopped, 0);
  there = DirHandle();
  if (r = PutInPlace(projectFolder, temporary, native, replacing); !r.ok())
    return abandon(CopyFailure::NotMade, r.code);
  if (project && (r = WriteInfoFile(kInfoFile, *project)).code != 0)
    return Outcome(run, CopyFailure::InfoNotWritten, r.code);
  return Outcome(run);
}

CopyResult RestoreCopy(const DirHandle& copy, const DirHandle& into, const CopyLog& log) {
  FolderLock lock;
  if (LockFolder(into, lock, kBusyWaitMilliseconds).code == EWOULDBLOCK) return {CopyFailure::Busy};
  StopPoint("lock");
  Run run(log, into, true);
  run.neverTaken.push_back(IdentifyFolder(copy));
  run.madeOnDos = MadeOnDos(copy);
  std::vector<Entry> entries;
  TargetNames names;
  FileResult listed = ListEntries(copy, entries, false);
  if (listed.ok()) listed = ListEntries(into, names.entries, true);
  if (!listed.ok()) {
    // Nothing is restored without knowing what the copy holds and what is
    // there already.
    run.NotCopied(".", FileErrorReason(listed.code));
    run.Counts();
    return Outcome(run);
  }
  FillTargetNames(names);
  // The description is put back last, onto the project's own (whatever its
  // letter case), as the screen's restore takes it for the project's.
  const Entry* found = InfoEntry(entries);
  Entry info = found ? *found : Entry{};
  if (found) entries.erase(entries.begin() + (found - entries.data()));
  const Place top{copy, into, "", "", ""};
  CopyEntries(run, top, entries, &names);
  if (!info.name.empty()) {
    const Entry* own = InfoEntry(names.entries);
    CopyOne(run, top, info, own ? *own : info);
  }
  FinishFolders(run);
  if (run.stopped) {
    run.Say("Восстановление прервано"_cp);
    return Outcome(run, CopyFailure::Stopped);
  }
  run.Counts();
  if (FileResult r = SyncFileSystem(into); !r.ok()) return Outcome(run, CopyFailure::NotOnDisk, r.code);
  return Outcome(run);
}
