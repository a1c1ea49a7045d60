#include "platform/system/tree.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/system/stop_signals.h"

namespace {
EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  if (S_ISFIFO(mode)) return EntryKind::Pipe;
  if (S_ISSOCK(mode)) return EntryKind::Socket;
  return EntryKind::Device;
}

EntryFacts FactsOfStat(const struct stat& st) {
  EntryFacts f;
  f.kind = KindOfMode(st.st_mode);
  f.size = st.st_size;
  f.modified[0] = st.st_mtim.tv_sec;
  f.modified[1] = st.st_mtim.tv_nsec;
  f.mode = static_cast<unsigned>(st.st_mode & 07777);
  f.owner = st.st_uid;
  f.group = st.st_gid;
  f.device = static_cast<std::uint64_t>(st.st_dev);
  f.inode = static_cast<std::uint64_t>(st.st_ino);
  f.links = static_cast<std::uint64_t>(st.st_nlink);
  return f;
}

FileResult Handle(int fd, DirHandle& folder) {
  if (fd < 0) return {ErrnoOr(EIO)};
  folder = DirHandle();
  folder.fd = fd;
  return {};
}

// A temporary name of this process beside the entry being made (short, so
// that even beside a name of 255 bytes it is a valid name), created
// exclusively, so never one that is there.
template <typename Create>
int CreateTemporary(Create create, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName();
    int result = create(name.c_str());
    if (result >= 0) return result;
    if (errno != EEXIST) break;
  }
  name.clear();  // never one that is someone else's
  return -1;
}

bool Stopped(const CopyOptions& options) { return options.stopped && options.stopped(); }

int WriteAll(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoOr(EIO);
    }
    data += n;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Long files are copied in parts, so that a stop is seen within one.
constexpr std::size_t kPart = std::size_t{8} << 20;
char gBuffer[2][1 << 17];

// The contents of a file as they are copied: where a checksum is taken,
// every byte, holes as zeros; and how far they reach.
struct Contents {
  Checksum* checksum = nullptr;
  off_t end = 0;
  void Add(const char* data, std::size_t size) {
    if (checksum) checksum->Add(data, size);
    end += static_cast<off_t>(size);
  }
  void ZerosTo(off_t at) {
    if (at <= end) return;
    if (checksum) checksum->AddZeros(static_cast<std::uint64_t>(at - end));
    end = at;
  }
};

// Part of a file, from the offset to its end or `length` bytes on; the
// bytes go through this process where the kernel cannot copy them, or
// where they are to be read for a checksum.
int CopyBytes(int in, int out, off_t at, off_t length, bool toEnd, const CopyOptions& options, bool& kernel,
              Contents& contents) {
  off_t done = 0;
  while (toEnd || done < length) {
    if (Stopped(options)) return ECANCELED;
    std::size_t part = toEnd ? kPart : static_cast<std::size_t>(std::min<off_t>(length - done, kPart));
    ssize_t n = -1;
    if (kernel) {
      loff_t from = at + done, to = at + done;
      n = ::copy_file_range(in, &from, out, &to, part, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        kernel = false;  // not between these two files
        continue;
      }
    } else {
      n = ::pread(in, gBuffer[0], std::min(part, sizeof gBuffer[0]), at + done);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        contents.Add(gBuffer[0], static_cast<std::size_t>(n));
        if (int code = WriteAll(out, gBuffer[0], static_cast<std::size_t>(n), at + done)) return code;
      }
    }
    if (n < 0) return ErrnoOr(EIO);
    if (n == 0) return 0;  // it ended sooner
    if (kernel) contents.end += n;
    done += n;
  }
  return 0;
}

// The kernel copies (sharing blocks where the file system can), unless a
// checksum is taken. A file with holes keeps them: only its data are
// copied, and the size set.
int CopyContents(int in, int out, const struct stat& st, const CopyOptions& options, Contents& contents) {
  bool kernel = contents.checksum == nullptr;
  if (!kernel && st.st_size > static_cast<off_t>(kPart)) ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  // The size it had when it was opened: no further call to find the end.
  if (st.st_blocks * 512 >= st.st_size)
    return CopyBytes(in, out, 0, st.st_size, st.st_size == 0, options, kernel, contents);
  for (off_t data = 0;;) {
    data = ::lseek(in, data, SEEK_DATA);
    if (data < 0 && errno != ENXIO) return ErrnoOr(EIO);
    if (data < 0 || data >= st.st_size) break;  // ENXIO: no data after the last hole
    off_t hole = ::lseek(in, data, SEEK_HOLE);
    if (hole < 0) return ErrnoOr(EIO);
    hole = std::min(hole, st.st_size);
    contents.ZerosTo(data);
    if (int code = CopyBytes(in, out, data, hole - data, false, options, kernel, contents)) return code;
    data = hole;
  }
  contents.ZerosTo(st.st_size);
  return ::ftruncate(out, st.st_size) == 0 ? 0 : ErrnoOr(EIO);
}

// True when the file of that name holds exactly the bytes of the open one.
bool SameContents(int in, int folder, const char* name, off_t size, const CopyOptions& options) {
  int other = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (other < 0) return false;
  bool same = true;
  for (off_t at = 0; same && at < size;) {
    if (Stopped(options)) same = false;
    ssize_t a = same ? ::pread(in, gBuffer[0], sizeof gBuffer[0], at) : -1;
    ssize_t b = a > 0 ? ::pread(other, gBuffer[1], static_cast<std::size_t>(a), at) : -1;
    same = a > 0 && a == b && std::memcmp(gBuffer[0], gBuffer[1], static_cast<std::size_t>(a)) == 0;
    at += a;
  }
  ::close(other);
  return same;
}

// Asked once: a copy asks for every file. (Where the ids change later, as
// in a test that drops its rights, a needless fchown at most follows.)
bool OwnedByUs(const struct stat& st) {
  static const uid_t uid = ::geteuid();
  static const gid_t gid = ::getegid();
  return st.st_uid == uid && st.st_gid == gid;
}

// A DOS write to a read-only file failed, and a restore does not replace
// one either: root, who may write anything, is held to the mode.
bool MayReplace(int folder, const char* name, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & 0222) != 0;
  return ::faccessat(folder, name, W_OK, AT_EACCESS) == 0;
}

bool SameTimeAndMode(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && (a.st_mode & 07777) == (b.st_mode & 07777) && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

mode_t Umask() {
  static const mode_t mask = [] {
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return mask;
}

// Names a complete unnamed file; where the name is taken, it gets a
// temporary one instead, to be renamed over the old entry.
int NameUnnamed(int fd, int to, const char* name, std::string& temp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  auto link = [&](const char* as) {
    int result = ::linkat(AT_FDCWD, self.c_str(), to, as, AT_SYMLINK_FOLLOW);
    // Without /proc only a process that may name any open file can.
    if (result != 0 && errno == ENOENT) result = ::linkat(fd, "", to, as, AT_EMPTY_PATH);
    return result;
  };
  if (link(name) == 0) return 0;
  if (errno != EEXIST) return ErrnoOr(EIO);
  return CreateTemporary(link, temp) < 0 ? ErrnoOr(EIO) : 0;
}

using FileKey = std::pair<std::uint64_t, std::uint64_t>;
FileKey KeyOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Another name for a file already copied: a link to where it was put.
// -1 when no link can be made there, so that the file is copied instead.
int LinkToPlaced(const LinkedFiles& links, const std::string& placed, int to, const char* name,
                 const CopyOptions& options, std::string& temp) {
  struct stat first {};
  struct stat there {};
  if (::fstatat(links.root->fd, placed.c_str(), &first, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  const bool taken = ::fstatat(to, name, &there, AT_SYMLINK_NOFOLLOW) == 0;
  // Linked already (a rename of one name of a file onto another would
  // leave both).
  if (taken && KeyOf(there) == KeyOf(first)) return 0;
  if (taken && S_ISDIR(there.st_mode)) return EISDIR;
  if (taken && S_ISREG(there.st_mode) && options.into == CopyInto::ExistingNames && !MayReplace(to, name, there))
    return EACCES;
  auto link = [&](const char* as) { return ::linkat(links.root->fd, placed.c_str(), to, as, 0); };
  if (taken ? CreateTemporary(link, temp) == 0 : link(name) == 0) return 0;
  if (errno == EMLINK || errno == EPERM || errno == EXDEV || errno == EOPNOTSUPP) return -1;
  return ErrnoOr(EIO);
}

bool SameMetadata(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && (a.st_mode & 07777) == (b.st_mode & 07777) && a.st_uid == b.st_uid &&
         a.st_gid == b.st_gid && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool CannotLink(int code) {
  return code == EXDEV || code == EPERM || code == EMLINK || code == EOPNOTSUPP || code == ENOSYS;
}

// A file unchanged since the earlier copy gets that copy's file, linked
// in, without being read: 0 when it did, -1 when it is to be copied (not
// unchanged, the very file of the copy, or no link can be made: then the
// report says why), else an error.
int ShareUnchanged(int from, int to, const char* name, const char* toName, const CopyOptions& options,
                   std::string& temp, CopyReport& report) {
  struct stat st {};
  struct stat old {};
  if (::fstatat(from, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return -1;
  LinkedFiles* links = options.links;
  // Another name of a file put in already is linked to that as any is.
  if (links && st.st_nlink > 1 && links->placed.count(KeyOf(st))) return -1;
  if (::fstatat(options.earlier->fd, toName, &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode)) return -1;
  const EntryFacts facts = FactsOfStat(st);
  if (!SameMetadata(st, old) || !facts.SameMetadata(*options.listed) || KeyOf(st) == KeyOf(old)) return -1;
  if (links) {
    auto standsFor = links->sharedFor.find(KeyOf(old));
    if (standsFor != links->sharedFor.end() && standsFor->second != KeyOf(st)) return -1;
  }
  if (Stopped(options)) return ECANCELED;
  StopPoint("share");
  auto link = [&](const char* as) { return ::linkat(options.earlier->fd, toName, to, as, 0); };
  int result = link(toName);
  if (result != 0 && errno == EEXIST) result = CreateTemporary(link, temp);  // replaced by a rename
  if (result != 0) {
    const int code = ErrnoOr(EIO);
    if (!CannotLink(code)) return code;
    report.linkRefused = code;
    return -1;
  }
  report.done = CopyDone::Shared;
  report.facts = facts;
  if (links) {
    links->sharedFor.emplace(KeyOf(old), KeyOf(st));
    if (st.st_nlink > 1) links->placed.emplace(KeyOf(st), std::string(options.place) + toName);
  }
  return 0;
}

int CopyFile(int from, int to, const char* name, const char* toName, const CopyOptions& options, std::string& temp,
             CopyReport& report) {
  if (options.earlier && options.listed) {
    const int shared = ShareUnchanged(from, to, name, toName, options, temp, report);
    if (shared >= 0) return shared;
  }
  // Not blocking and not through a link: a pipe put in the file's place
  // meanwhile is refused instead of waited on.
  int in = ::openat(from, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (in < 0) return ErrnoOr(EIO);
  struct stat st {};
  int code = ::fstat(in, &st) != 0 ? ErrnoOr(EIO) : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : 0;
  report.facts = FactsOfStat(st);
  struct stat existing {};
  const struct stat* there = nullptr;
  if (!code && options.into == CopyInto::ExistingNames && ::fstatat(to, toName, &existing, AT_SYMLINK_NOFOLLOW) == 0)
    there = &existing;
  if (!code && there && S_ISDIR(there->st_mode)) code = EISDIR;
  // One of several names of a file: of one inode, or of one group of a
  // copy's list.
  const bool linked = options.links && (options.group ? *options.group != 0 : st.st_nlink > 1);
  const LinkedFiles::Key key = options.group ? LinkedFiles::Key{~std::uint64_t{0}, *options.group} : KeyOf(st);
  const std::string place = linked ? std::string(options.place) + toName : std::string();
  if (!code && linked) {
    auto found = options.links->placed.find(key);
    if (found != options.links->placed.end()) {
      code = LinkToPlaced(*options.links, found->second, to, toName, options, temp);
      if (code >= 0) {
        ::close(in);
        report.done = CopyDone::Linked;
        return code;
      }
      code = 0;
    }
  }
  auto done = [&](int result) {
    ::close(in);
    if (result == 0 && linked) options.links->placed.emplace(key, place);
    return result;
  };
  if (!code && there && S_ISREG(there->st_mode)) {
    if (SameTimeAndMode(st, *there) && SameContents(in, to, toName, st.st_size, options)) {
      report.done = CopyDone::Kept;
      return done(0);
    }
    if (!MayReplace(to, toName, *there)) code = EACCES;
  }
  if (code) return done(code);
  // Made with the mode it is to have, so that it needs no change after
  // unless the umask takes bits away; a new name written unnamed where the
  // file system can, so that it costs one entry and no rename; over an
  // entry that is there, a temporary name and the rename come anyway.
  const mode_t mode = st.st_mode & 07777;
  int out = options.into == CopyInto::NewNames ? ::openat(to, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode & 0777) : -1;
  if (out < 0)
    out = CreateTemporary(
        [&](const char* t) { return ::openat(to, t, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777); }, temp);
  if (out < 0) return done(ErrnoOr(EIO));
  Contents contents{options.checksum};
  if (contents.checksum) contents.checksum->Reset();
  code = CopyContents(in, out, st, options, contents);
  report.facts.size = contents.end;
  // The owner first: changing it clears set-id bits the mode then restores.
  if (!code && !OwnedByUs(st) && ::fchown(out, st.st_uid, st.st_gid) != 0 && errno != EPERM) code = ErrnoOr(EIO);
  bool modeDiffers = !OwnedByUs(st) || mode != (mode & 0777 & ~Umask());
  if (!code && modeDiffers && ::fchmod(out, mode) != 0) code = ErrnoOr(EIO);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (!code && ::futimens(out, times) != 0) code = ErrnoOr(EIO);
  if (!code && options.durable && ::fsync(out) != 0) code = ErrnoOr(EIO);
  if (!code) {
    StopPoint("written");
    if (Stopped(options)) code = ECANCELED;  // whole, but not named: abandoned
  }
  if (!code && temp.empty()) code = NameUnnamed(out, to, toName, temp);
  if (::close(out) != 0 && !code) code = ErrnoOr(EIO);
  return done(code);
}

// The target text of a link (its facts too).
int ReadLink(int folder, const char* name, std::string& target, struct stat& st) {
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoOr(EIO);
  if (!S_ISLNK(st.st_mode)) return EINVAL;
  target.assign(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
  for (;;) {
    ssize_t n = ::readlinkat(folder, name, target.data(), target.size());
    if (n < 0) return ErrnoOr(EIO);
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return 0;
    }
    target.resize(target.size() * 2);  // it grew meanwhile
  }
}

int CopyLink(int from, int to, const char* name, std::string& temp, const CopyOptions& options, CopyReport& report) {
  struct stat st {};
  std::string target;
  if (int code = ReadLink(from, name, target, st)) return code;
  report.facts = FactsOfStat(st);
  report.facts.size = static_cast<std::int64_t>(target.size());
  if (options.checksum) {
    options.checksum->Reset();
    options.checksum->Add(target.data(), target.size());
  }
  if (CreateTemporary([&](const char* t) { return ::symlinkat(target.c_str(), to, t); }, temp) < 0) return ErrnoOr(EIO);
  if (!OwnedByUs(st) && ::fchownat(to, temp.c_str(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW) != 0 && errno != EPERM)
    return ErrnoOr(EIO);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::utimensat(to, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoOr(EIO);
  return 0;
}
}  // namespace

FileResult ListFolder(const DirHandle& folder, std::vector<FolderEntry>& entries) {
  const int code = ReadFolderEntries(folder.fd, ".", entries);
  for (FolderEntry& e : entries)
    if (e.kind == EntryKind::Missing) e.kind = KindOf(folder, e.name);
  std::erase_if(entries, [](const FolderEntry& e) { return e.kind == EntryKind::Missing; });  // gone meanwhile
  return {code};
}

EntryKind KindOf(const DirHandle& folder, std::string_view name) {
  struct stat st {};
  if (::fstatat(folder.fd, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Missing;
  return KindOfMode(st.st_mode);
}

FileResult FactsOf(const DirHandle& folder, std::string_view name, EntryFacts& facts) {
  struct stat st {};
  if (::fstatat(folder.fd, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    facts = EntryFacts{};
    return {ErrnoOr(EIO)};
  }
  facts = FactsOfStat(st);
  return {};
}

FileResult OpenSubfolder(const DirHandle& parent, std::string_view name, DirHandle& folder) {
  return Handle(::openat(parent.fd, std::string(name).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                folder);
}

FileResult MakeSubfolder(const DirHandle& parent, std::string_view name, DirHandle& folder, unsigned mode) {
  std::string path(name);
  if (::mkdirat(parent.fd, path.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return {ErrnoOr(EIO)};
  return OpenSubfolder(parent, name, folder);
}

FolderIdentity IdentifyFolder(const DirHandle& folder) {
  struct stat st {};
  if (::fstat(folder.fd, &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<unsigned>(st.st_mode & 07777),
          {st.st_atim.tv_sec, st.st_atim.tv_nsec},
          {st.st_mtim.tv_sec, st.st_mtim.tv_nsec}};
}

FileResult SetFolderAttributes(const DirHandle& folder, const FolderIdentity& like) {
  if (::fchmod(folder.fd, static_cast<mode_t>(like.mode)) != 0) return {ErrnoOr(EIO)};
  const struct timespec times[2] = {{like.accessed[0], like.accessed[1]}, {like.modified[0], like.modified[1]}};
  if (::futimens(folder.fd, times) != 0) return {ErrnoOr(EIO)};
  return {};
}

FileResult RenameEntry(const DirHandle& folder, std::string_view from, std::string_view to) {
  const std::string a(from), b(to);
  if (::renameat2(folder.fd, a.c_str(), folder.fd, b.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return {ErrnoOr(EIO)};
  // A file system without the flag: nothing else writes here meanwhile.
  struct stat st {};
  if (::fstatat(folder.fd, b.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return {EEXIST};
  if (::renameat(folder.fd, a.c_str(), folder.fd, b.c_str()) != 0) return {ErrnoOr(EIO)};
  return {};
}

FileResult ExchangeEntries(const DirHandle& folder, std::string_view a, std::string_view b) {
  const std::string first(a), second(b);
  if (::renameat2(folder.fd, first.c_str(), folder.fd, second.c_str(), RENAME_EXCHANGE) == 0) return {};
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return {ENOTSUP};
  return {ErrnoOr(EIO)};
}

FileResult LinkEntry(const DirHandle& from, std::string_view name, const DirHandle& to) {
  const std::string path(name);
  if (::linkat(from.fd, path.c_str(), to.fd, path.c_str(), 0) != 0) return {ErrnoOr(EIO)};
  return {};
}

FileResult RemoveEntry(const DirHandle& folder, std::string_view name) {
  const std::string path(name);
  if (KindOf(folder, name) != EntryKind::Folder) {
    if (::unlinkat(folder.fd, path.c_str(), 0) != 0 && errno != ENOENT) return {ErrnoOr(EIO)};
    return {};
  }
  DirHandle inner;
  FileResult r = OpenSubfolder(folder, name, inner);
  if (r.ok() && IdentifyFolder(inner).device != IdentifyFolder(folder).device) r = {EXDEV};
  if (r.ok()) r = RemoveContents(inner);
  if (r.ok() && ::unlinkat(folder.fd, path.c_str(), AT_REMOVEDIR) != 0) r = {ErrnoOr(EIO)};
  return r;
}

FileResult WriteNewFile(const DirHandle& folder, std::string_view name, std::string_view bytes) {
  const std::string path(name);
  int fd = ::openat(folder.fd, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return {ErrnoOr(EIO)};
  int code = WriteAll(fd, bytes.data(), bytes.size(), 0);
  if (::close(fd) != 0 && !code) code = ErrnoOr(EIO);
  if (code) ::unlinkat(folder.fd, path.c_str(), 0);
  return {code};
}

FileResult ReadFileAt(const DirHandle& folder, std::string_view name, std::string& bytes, std::size_t limit) {
  bytes.clear();
  int fd = ::openat(folder.fd, std::string(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {ErrnoOr(EIO)};
  struct stat st {};
  int code = ::fstat(fd, &st) != 0 ? ErrnoOr(EIO) : S_ISREG(st.st_mode) ? 0 : EINVAL;
  while (!code && bytes.size() < limit) {
    ssize_t n = ::read(fd, gBuffer[0], std::min(sizeof gBuffer[0], limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = ErrnoOr(EIO);
    if (n <= 0) break;
    bytes.append(gBuffer[0], static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {code};
}

FileResult CopyEntry(const DirHandle& from, const DirHandle& to, std::string_view name, EntryKind kind,
                     const CopyOptions& options, std::string_view toName) {
  std::string source(name), target(toName.empty() ? name : toName), temp;
  CopyReport unused;
  CopyReport& report = options.report ? *options.report : unused;
  report = CopyReport{};
  int code = kind == EntryKind::File   ? CopyFile(from.fd, to.fd, source.c_str(), target.c_str(), options, temp, report)
             : kind == EntryKind::Link ? CopyLink(from.fd, to.fd, source.c_str(), temp, options, report)
                                       : EINVAL;
  if (!code && !temp.empty() && ::renameat(to.fd, temp.c_str(), to.fd, target.c_str()) != 0) code = ErrnoOr(EIO);
  if (code && !temp.empty()) ::unlinkat(to.fd, temp.c_str(), 0);
  if (!code && options.durable && ::fsync(to.fd) != 0) code = ErrnoOr(EIO);
  return {code};
}

FileResult ChecksumEntry(const DirHandle& folder, std::string_view name, Checksum& checksum, EntryFacts& facts,
                         const std::function<bool()>& stopped) {
  const std::string path(name);
  checksum.Reset();
  struct stat st {};
  if (KindOf(folder, name) == EntryKind::Link) {
    std::string target;
    int code = ReadLink(folder.fd, path.c_str(), target, st);
    facts = FactsOfStat(st);
    checksum.Add(target.data(), target.size());
    return {code};
  }
  int fd = ::openat(folder.fd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {ErrnoOr(EIO)};
  int code = ::fstat(fd, &st) != 0 ? ErrnoOr(EIO) : S_ISREG(st.st_mode) ? 0 : EINVAL;
  facts = FactsOfStat(st);
  if (st.st_size > static_cast<off_t>(kPart)) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  for (std::size_t sinceAsked = 0; !code;) {
    if (sinceAsked >= kPart) {
      if (stopped && stopped()) code = ECANCELED;
      sinceAsked = 0;
    }
    ssize_t n = ::read(fd, gBuffer[0], sizeof gBuffer[0]);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = ErrnoOr(EIO);
    if (n <= 0) break;
    checksum.Add(gBuffer[0], static_cast<std::size_t>(n));
    sinceAsked += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return {code};
}

FileResult RemoveContents(const DirHandle& folder) {
  std::vector<FolderEntry> entries;
  FileResult first = ListFolder(folder, entries);
  const FolderIdentity here = IdentifyFolder(folder);
  for (const FolderEntry& e : entries) {
    int flags = 0;
    if (e.kind == EntryKind::Folder) {
      DirHandle inner;
      FileResult r = OpenSubfolder(folder, e.name, inner);
      FolderIdentity id = r.ok() ? IdentifyFolder(inner) : FolderIdentity{};
      if (r.ok() && id.device != here.device) r = {EXDEV};
      // A folder copied without write permission gets it for its owner, to
      // be emptied.
      if (r.ok() && (id.mode & 0700) != 0700) ::fchmod(inner.fd, static_cast<mode_t>(id.mode | 0700));
      if (r.ok()) r = RemoveContents(inner);
      if (!r.ok()) {
        if (first.ok()) first = r;
        continue;
      }
      flags = AT_REMOVEDIR;
    }
    if (::unlinkat(folder.fd, e.name.c_str(), flags) != 0 && first.ok()) first = {ErrnoOr(EIO)};
  }
  return first;
}

FileResult SyncFileSystem(const DirHandle& folder) {
  if (::syncfs(folder.fd) != 0) return {ErrnoOr(EIO)};
  return {};
}

FileResult SyncFolder(const DirHandle& folder) {
  if (::fsync(folder.fd) != 0) return {ErrnoOr(EIO)};
  return {};
}

FolderLock::~FolderLock() {
  if (fd >= 0) ::close(fd);
}

FileResult LockFolder(const DirHandle& folder, FolderLock& lock, int waitMilliseconds) {
  // A descriptor of its own: the lock goes with it.
  int fd = ::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  constexpr int kStepMilliseconds = 50;
  for (int waited = 0;; waited += kStepMilliseconds) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return {};
    }
    if (waited >= waitMilliseconds || StopSignal()) {
      ::close(fd);
      return {EWOULDBLOCK};
    }
    const struct timespec step = {0, kStepMilliseconds * 1000000L};
    ::nanosleep(&step, nullptr);
  }
  if (lock.fd >= 0) ::close(lock.fd);
  lock.fd = fd;
  return {};
}
