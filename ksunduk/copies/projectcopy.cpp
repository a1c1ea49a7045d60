#include "ksunduk/copies/projectcopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ksunduk/copies/catalog.h"
#include "ksunduk/copies/infofile.h"
#include "ksunduk/copies/manifest.h"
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
// of both (ending in "\" below the top), the native path of the written
// folder from the one written into ("" or ending in "/"), and the earlier
// copy's folder at that place, where there is one.
struct Place {
  const DirHandle& from;
  const DirHandle& to;
  std::string shown, shownTo;
  std::string native;
  const DirHandle* earlier = nullptr;
};

// An entry as the log names it, and where it went when that is another
// spelling.
std::string LogPath(const Place& at, std::string_view shown, std::string_view shownTo) {
  std::string from = at.shown + Escaped(shown), to = at.shownTo + Escaped(shownTo);
  return from == to ? from : from + " -> " + to;
}

// A file met under more than one name: its name listed first, and
// whether it was shared with the earlier copy.
struct FirstName {
  std::string path;
  bool shared = false;
};

// One copy or restore under way, with the counts of the current mask.
struct Run {
  const CopyLog& log;
  const DirHandle& root;  // the folder written into
  bool restoring = false;
  bool dry = false;                        // only looking: nothing is written, nothing tidied, only faults are told
  std::vector<FolderIdentity> neverTaken;  // the folders the work reads from or writes into
  std::string projectInfo;                 // the project's own ksd_info, which no mask takes
  bool madeOnDos = false;
  bool stopped = false;
  LinkedFiles links;
  std::vector<FolderToFinish> folders;
  int copied = 0, notCopied = 0, foldersLeft = 0, totalNotCopied = 0, skippedMasks = 0;
  // The copy's list as it is made (or as it would be), and where files of
  // more than one name were listed first.
  FileList* list = nullptr;
  Checksum checksum;
  std::map<LinkedFiles::Key, FirstName> firstNames;
  std::uint64_t groups = 0;  // the last link group given
  // The earlier copy unchanged files are linked from: its top folder, its
  // name as the log shows it, and its list.
  const DirHandle* earlierRoot = nullptr;
  std::string earlierName;
  const FileList* earlierList = nullptr;
  bool refusalSaid = false;
  int newFiles = 0, sharedFiles = 0;
  // The list of the copy restored: which of its files are one.
  const FileList* restoredList = nullptr;

  Run(const CopyLog& l, const DirHandle& r, bool restore) : log(l), root(r), restoring(restore) { links.root = &r; }

  void Say(std::string_view line) const { log.line(line); }
  // Folders read as they are: what an ended run left there stays for a
  // run that writes.
  bool Tidy() const { return !restoring && !dry; }
  bool Stop() {
    if (!stopped && log.stopped && log.stopped()) stopped = true;
    return stopped;
  }
  bool NeverTaken(const FolderIdentity& id) const {
    return std::any_of(neverTaken.begin(), neverTaken.end(), [&](const FolderIdentity& n) { return n.Same(id); });
  }
  void Copied(std::string_view path) {
    if (!dry) Say(path);
    ++copied;
  }
  // A file or link put into the copy, into its list: a file shared with
  // the earlier copy takes its checksum from that copy's list, another
  // name of a file from the name listed first.
  void Listed(const std::string& path, const CopyReport& report, const ListedFile* before) {
    ListedFile file{report.facts, {}, 0};
    bool shared = report.done == CopyDone::Shared;
    if (shared) file.checksum = before->checksum;
    if (report.done == CopyDone::Copied) file.checksum = checksum.Result();
    if (report.facts.kind == EntryKind::File && report.facts.links > 1) {
      auto [first, isNew] = firstNames.try_emplace({report.facts.device, report.facts.inode}, FirstName{path, shared});
      auto other = list->files.find(first->second.path);
      if (!isNew && other != list->files.end()) {
        if (report.done == CopyDone::Linked) {
          file = other->second;
          shared = first->second.shared;
        }
        if (other->second.group == 0) other->second.group = ++groups;
        file.group = other->second.group;
      }
    }
    ++(shared ? sharedFiles : newFiles);
    list->files[path] = file;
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
    if (dry) {
      copied = notCopied = foldersLeft = 0;
      return;
    }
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
    CopyOptions options;
    options.into = restoring ? CopyInto::ExistingNames : CopyInto::NewNames;
    options.stopped = log.stopped;
    options.links = &links;
    options.place = at.native;
    return options;
  }
  // Once, where the earlier copy's files cannot be linked in.
  void LinkRefused(int code) {
    if (refusalSaid) return;
    refusalSaid = true;
    Say(std::string("Связать файлы с копией "_cp) + earlierName + std::string(" нельзя ("_cp) + FileErrorReason(code) +
        std::string("): файлы копируются целиком"_cp));
  }
  // An entry of the project folder of the name the copy's list has: no
  // mask takes it.
  bool TakesListName(const Place& at, const Entry& e) const {
    return !restoring && at.native.empty() && Cp866SameLetters(e.shown, kListFolder);
  }
  void ListNameRefused(const Place& at, const Entry& e) {
    if (!dry) NotCopied(LogPath(at, e.shown, e.shown), "это имя списка файлов копии"_cp);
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

// Looking only: the entry's facts go into the list.
void ListOne(Run& run, const Place& at, const Entry& e) {
  if (e.kind != EntryKind::File && e.kind != EntryKind::Link) return;
  ListedFile file;
  if (FileResult r = FactsOf(at.from, e.name, file.facts); !r.ok())
    return run.NotCopied(LogPath(at, e.shown, e.shown), FileErrorReason(r.code));
  if (file.facts.kind == e.kind) run.list->files[at.native + e.name] = file;
}

void CopyOne(Run& run, const Place& at, const Entry& e, const Entry& target) {
  if (run.Stop()) return;
  if (run.dry) return ListOne(run, at, e);
  StopPoint("file");
  const std::string path = LogPath(at, e.shown, target.shown);
  if (e.kind != EntryKind::File && e.kind != EntryKind::Link) return run.NotCopied(path, KindReason(e.kind));
  const std::string listedPath = at.native + target.name;
  CopyOptions options = run.Options(at);
  CopyReport report;
  options.report = &report;
  const ListedFile* before = nullptr;
  if (run.list) {
    options.checksum = &run.checksum;
    if (at.earlier && run.earlierList && e.kind == EntryKind::File) {
      auto found = run.earlierList->files.find(listedPath);
      if (found != run.earlierList->files.end() && found->second.facts.kind == EntryKind::File) before = &found->second;
    }
    if (before) {
      options.earlier = at.earlier;
      options.listed = &before->facts;
    }
  }
  if (run.restoredList) {
    // A copy with a list was made here: its names are the project's.
    auto found = run.restoredList->files.find(at.native + e.name);
    options.group = found == run.restoredList->files.end() ? 0 : found->second.group;
  }
  FileResult r = CopyEntry(at.from, at.to, e.name, e.kind, options, target.name);
  if (report.linkRefused) run.LinkRefused(report.linkRefused);
  if (r.code == ECANCELED) {
    run.stopped = true;  // abandoned, the entry there as it was
  } else if (r.ok()) {
    run.Copied(path);
    if (run.list) run.Listed(listedPath, report, before);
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
  if (r.ok()) r = ListEntries(source, entries, run.Tidy());
  if (!r.ok()) return run.NotCopied(path, FileErrorReason(r.code));
  const FolderIdentity id = IdentifyFolder(source);
  if (NeverTakenFolder(run, source, entries, e.shown)) {
    ++run.foldersLeft;
    return;
  }
  if (!run.dry) r = MakeSubfolder(at.to, to.name, target);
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
  if (!run.dry) run.folders.push_back({native, id});
  DirHandle earlier;
  const bool inEarlier = at.earlier && OpenSubfolder(*at.earlier, to.name, earlier).ok();
  const Place inside{source,
                     target,
                     at.shown + Escaped(e.shown) + "\\",
                     at.shownTo + Escaped(to.shown) + "\\",
                     native + "/",
                     inEarlier ? &earlier : nullptr};
  CopyEntries(run, inside, entries, run.restoring ? &inner : nullptr);
}

// The entries of one folder that the last part of a mask names: with
// wildcards, its files and links (its folders only counted); a plain name,
// the entries that name spells in any letter case, folders with their
// trees.
void CopyMatching(Run& run, const Place& at, std::string_view pattern) {
  const bool plainName = !HasWildcards(pattern);
  std::vector<Entry> entries;
  if (FileResult r = ListEntries(at.from, entries, run.Tidy()); !r.ok())
    run.NotCopied(at.shown.empty() ? "." : at.shown, FileErrorReason(r.code));
  for (const Entry& e : entries) {
    if (run.Stop()) break;
    if (!MatchesMask(e.shown, pattern) || (at.native.empty() && e.name == run.projectInfo)) continue;
    if ((e.kind != EntryKind::Folder || plainName) && run.TakesListName(at, e))
      run.ListNameRefused(at, e);
    else if (e.kind != EntryKind::Folder)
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
  if (FileResult r = ListEntries(at.from, entries, run.Tidy()); !r.ok()) run.NotCopied(".", FileErrorReason(r.code));
  for (const Entry& e : entries)
    if (run.TakesListName(at, e)) run.ListNameRefused(at, e);
  std::erase_if(entries, [&](const Entry& e) { return e.name == run.projectInfo || run.TakesListName(at, e); });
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
  if (!folders.empty() && Cp866SameLetters(Utf8ToCp866Shown(folders.front()), kListFolder))
    return run.Skipped(mask, "это имя списка файлов копии"_cp);
  std::vector<DirHandle> sources, targets, earlier;
  sources.reserve(folders.size());
  targets.reserve(folders.size());
  earlier.reserve(folders.size());
  const DirHandle* from = &project;
  bool found = true;
  for (const std::string& name : folders) {
    DirHandle source;
    std::vector<Entry> entries;
    FileResult r = OpenSubfolder(*from, name, source);
    if (!r.ok() && KindOf(*from, name) == EntryKind::Link) return run.Skipped(mask, "ведет через ссылку"_cp);
    found = r.code != ENOENT && r.code != ENOTDIR;
    if (!found) break;
    if (r.ok()) r = ListEntries(source, entries, run.Tidy());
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
  const DirHandle* before = run.earlierRoot;
  std::string shown, native;
  for (std::size_t i = 0; found && i < folders.size(); ++i) {
    DirHandle target, there;
    if (FileResult r = run.dry ? FileResult{} : MakeSubfolder(*to, folders[i], target); !r.ok())
      return run.Skipped(mask, FileErrorReason(r.code));
    native += folders[i];
    if (!run.dry) run.folders.push_back({native, IdentifyFolder(sources[i])});
    native += "/";
    shown += Escaped(Utf8ToCp866Shown(folders[i])) + "\\";
    targets.push_back(std::move(target));
    to = &targets.back();
    const bool inEarlier = before && OpenSubfolder(*before, folders[i], there).ok();
    earlier.push_back(std::move(there));
    before = inEarlier ? &earlier.back() : nullptr;
  }
  const Place at{*from, *to, shown, shown, native, before};
  if (found && last.empty())
    CopyProjectTree(run, at);  // the project folder itself
  else if (found)
    CopyMatching(run, at, last);
  if (run.stopped) return;
  if (!run.dry && (!found || run.copied + run.notCopied == 0)) run.Say("File not found - " + Escaped(mask, false));
  run.Counts();
}

// A file taken over from the copy added to, into the new list: as that
// copy's list has it, or as it is read now.
FileResult ListTakenOver(Run& run, const DirHandle& folder, const std::string& name, const std::string& path,
                         const FileList& before) {
  ListedFile file;
  FileResult r = FactsOf(folder, name, file.facts);
  auto listed = before.files.find(path);
  if (r.ok() && listed != before.files.end() && listed->second.facts.SameMetadata(file.facts)) {
    file = listed->second;
  } else if (r.ok()) {
    r = ChecksumEntry(folder, name, run.checksum, file.facts, run.log.stopped);
    file.checksum = run.checksum.Result();
  }
  if (!r.ok()) return r;
  run.groups = std::max(run.groups, file.group);
  run.list->files[path] = file;
  return {};
}

// A new copy added to one that is there: that copy's entries, but its
// ksd_info and its list (the new copy gets its own), linked into the new
// one (copied where no link can be made); they go into the new list as
// that copy's list has them, or (where it has none, or another) as they
// are read now. What cannot be taken is named in the log (by its path in
// that copy, `shown`), and the first error given: the new copy is then
// not to be made, for the old one would go without it.
FileResult TakeOver(Run& run, const DirHandle& from, const DirHandle& to, const std::string& native,
                    const std::string& shown, const FileList& before) {
  std::vector<Entry> entries;
  if (FileResult r = ListEntries(from, entries, false); !r.ok()) {
    run.NotCopied(shown, FileErrorReason(r.code));
    return r;
  }
  const Entry* info = native.empty() ? InfoEntry(entries) : nullptr;
  FileResult first;
  for (const Entry& e : entries) {
    if (&e == info || (native.empty() && IsListFolder(from, e.name)) || run.Stop()) continue;
    const std::string path = shown + "\\" + Escaped(e.shown);
    FileResult r;
    if (e.kind == EntryKind::Folder) {
      DirHandle source, target;
      r = OpenSubfolder(from, e.name, source);
      if (r.ok()) r = MakeSubfolder(to, e.name, target);
      if (r.ok()) {
        run.folders.push_back({native + e.name, IdentifyFolder(source)});
        r = TakeOver(run, source, target, native + e.name + "/", path, before);
        if (first.ok()) first = r;
        continue;
      }
    } else if (!LinkEntry(from, e.name, to).ok()) {
      r = CopyEntry(from, to, e.name, e.kind);
    }
    if (r.ok()) r = ListTakenOver(run, to, e.name, native + e.name, before);
    if (!r.ok()) run.NotCopied(path, FileErrorReason(r.code));
    if (first.ok()) first = r;
  }
  return first;
}

// The entry of that native name among a folder's, or null.
const Entry* EntryNamed(const std::vector<Entry>& entries, std::string_view name) {
  for (const Entry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

// One path of the copy (its native parts, "/" between them) put back, as
// the whole copy puts it back; the folders on the way are made where the
// project lacks them.
void RestorePath(Run& run, const Place& top, const std::vector<Entry>& topEntries, const TargetNames& topNames,
                 const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  std::vector<DirHandle> froms, tos;
  std::vector<std::vector<Entry>> listings;
  std::vector<TargetNames> targets;
  froms.reserve(parts.size());
  tos.reserve(parts.size());
  listings.reserve(parts.size());
  targets.reserve(parts.size());
  const DirHandle* from = &top.from;
  const DirHandle* to = &top.to;
  const std::vector<Entry>* entries = &topEntries;
  const TargetNames* names = &topNames;
  std::string shown, shownTo, native;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const Entry* e = EntryNamed(*entries, parts[i]);
    if (!e) return run.NotCopied(shown + Escaped(Utf8ToCp866Shown(parts[i])), FileErrorReason(ENOENT));
    const Entry target = TargetOf(run, names, *e);
    const std::string at = LogPath({*from, *to, shown, shownTo, native}, e->shown, target.shown);
    DirHandle source, made;
    const bool existed = KindOf(*to, target.name) == EntryKind::Folder;
    FileResult r = OpenSubfolder(*from, e->name, source);
    if (r.ok()) r = MakeSubfolder(*to, target.name, made);
    listings.emplace_back();
    targets.emplace_back();
    if (r.ok()) r = ListEntries(source, listings.back(), false);
    if (r.ok()) r = ListEntries(made, targets.back().entries, true);
    if (!r.ok()) return run.NotCopied(at, FileErrorReason(r.code));
    FillTargetNames(targets.back());
    native += target.name;
    if (!existed) run.folders.push_back({native, IdentifyFolder(source)});
    native += "/";
    shown += Escaped(e->shown) + "\\";
    shownTo += Escaped(target.shown) + "\\";
    froms.push_back(std::move(source));
    tos.push_back(std::move(made));
    from = &froms.back();
    to = &tos.back();
    entries = &listings.back();
    names = &targets.back();
  }
  const Entry* e = EntryNamed(*entries, parts.back());
  if (!e) return run.NotCopied(shown + Escaped(Utf8ToCp866Shown(parts.back())), FileErrorReason(ENOENT));
  CopyEntries(run, {*from, *to, shown, shownTo, native}, {*e}, names);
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
  FileList list, earlierList;
  run.list = &list;
  // Files unchanged since the newest copy with a list are linked from it.
  DirHandle earlier;
  std::string earlierText;
  std::vector<CopyInFolder> copies;
  FindCopies(projectFolder, copies);
  for (const CopyInFolder& c : copies) {
    if (!OpenSubfolder(projectFolder, c.name, earlier).ok() || !ReadFileList(earlier, earlierList, &earlierText).ok())
      continue;
    run.earlierRoot = &earlier;
    run.earlierName = Escaped(c.shown);
    run.earlierList = &earlierList;
    break;
  }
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
      FileList before;
      if (r.ok()) {
        ReadFileList(there, before);
        r = TakeOver(run, there, building, "", Escaped(name), before);
      } else {
        run.NotCopied(Escaped(name), FileErrorReason(r.code));
      }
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
  // Its list (the earlier copy's, where nothing changed), then its own
  // description, last.
  const std::string text = FileListText(list);
  StopPoint("list");
  r = run.earlierList && text == earlierText ? ShareFileList(earlier, building) : FileResult{EXDEV};
  if (!r.ok()) r = WriteFileList(building, text);
  if (!r.ok()) {
    run.NotCopied(std::string(kListFolder) + "\\" + std::string(kListFile), FileErrorReason(r.code));
    return abandon(CopyFailure::InfoNotCopied, r.code);
  }
  r = WriteInfoFile(temporary + "/" + std::string(kInfoFile), copy);
  if (r.ok()) {
    run.Copied(kInfoFile);
  } else {
    run.NotCopied(kInfoFile, FileErrorReason(r.code));
  }
  run.Counts();
  if (run.earlierList)
    run.Say(std::string("Скопировано файлов: "_cp) + std::to_string(run.newFiles) +
            std::string(", общих с копией "_cp) + run.earlierName + ": " + std::to_string(run.sharedFiles));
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

CopyResult RestoreCopy(const DirHandle& copy, const DirHandle& into, const CopyLog& log,
                       std::span<const std::string> only) {
  FolderLock lock;
  if (LockFolder(into, lock, kBusyWaitMilliseconds).code == EWOULDBLOCK) return {CopyFailure::Busy};
  StopPoint("lock");
  Run run(log, into, true);
  run.neverTaken.push_back(IdentifyFolder(copy));
  // A copy with a list was made by this program, never on DOS; its list
  // says which of its files are one.
  FileList list;
  const bool hasList = ReadFileList(copy, list).ok();
  if (hasList) run.restoredList = &list;
  run.madeOnDos = !hasList && MadeOnDos(copy);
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
  std::erase_if(entries, [&](const Entry& e) { return IsListFolder(copy, e.name); });
  FillTargetNames(names);
  const Place top{copy, into, "", "", ""};
  if (!only.empty()) {
    for (const std::string& path : only) RestorePath(run, top, entries, names, path);
  } else {
    // The description is put back last, onto the project's own (whatever
    // its letter case), as the screen's restore takes it for the project's.
    const Entry* found = InfoEntry(entries);
    Entry info = found ? *found : Entry{};
    if (found) entries.erase(entries.begin() + (found - entries.data()));
    CopyEntries(run, top, entries, &names);
    if (!info.name.empty()) {
      const Entry* own = InfoEntry(names.entries);
      CopyOne(run, top, info, own ? *own : info);
    }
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

std::string ShownPath(std::string_view nativePath) {
  std::string shown;
  for (std::size_t start = 0; start <= nativePath.size();) {
    const std::size_t end = std::min(nativePath.find('/', start), nativePath.size());
    shown += (start == 0 ? "" : "\\") + Escaped(nativePath.substr(start, end - start));
    start = end + 1;
  }
  return shown;
}

bool ReadFolderDescription(const DirHandle& folder, BackupDescription& description) {
  std::string name(kInfoFile);
  if (KindOf(folder, kInfoFile) != EntryKind::File) {
    std::vector<Entry> entries;
    ListEntries(folder, entries, false);
    const Entry* info = InfoEntry(entries);
    if (!info) return false;
    name = info->name;
  }
  std::string text;
  if (!ReadFileAt(folder, name, text, kInfoFileLimit).ok()) return false;
  ReadInfoText(text, description);
  return true;
}

CopyResult ListProjectFiles(const BackupDescription& description, FileList& files, const CopyLog& faults) {
  files.files.clear();
  DirHandle project, nowhere;  // nothing is written: a folder that is none
  if (FileResult r = OpenCurrentDirectory(project); !r.ok()) return {CopyFailure::NotMade, r.code};
  Run run(faults, project, false);
  run.dry = true;
  run.list = &files;
  run.projectInfo = ResolvePath(kInfoFile);
  for (int i = 1; i <= MasksInUse(description) && !run.Stop(); ++i) {
    std::string mask = TrimmedText(description.masks[i]);
    if (!mask.empty()) CopyMask(run, project, nowhere, mask);
  }
  return Outcome(run, run.stopped ? CopyFailure::Stopped : CopyFailure::None);
}

std::string FindInCopy(const DirHandle& copy, std::string_view path) {
  // The parts as typed, in the file system's bytes.
  std::vector<std::string> typed;
  if (!MaskParts(path, typed) || typed.empty()) return {};
  std::string native;
  DirHandle folder, next;
  if (!OpenSubfolder(copy, ".", folder).ok()) return {};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    std::vector<Entry> entries;
    if (!ListEntries(folder, entries, false).ok()) return {};
    const Entry* found = EntryNamed(entries, typed[i]);
    if (!found) {
      const std::string letters = Utf8ToCp866Shown(typed[i]);
      for (const Entry& e : entries) {
        if (!Cp866SameLetters(e.shown, letters)) continue;
        if (found) return {};  // more than one: none is meant
        found = &e;
      }
    }
    if (!found || (i == 0 && IsListFolder(folder, found->name))) return {};
    native += (i == 0 ? "" : "/") + found->name;
    if (i + 1 < typed.size() && !OpenSubfolder(folder, found->name, next).ok()) return {};
    folder = std::move(next);
  }
  return native;
}
