#include "platform/tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>


namespace {
EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  if (S_ISFIFO(mode)) return EntryKind::Pipe;
  if (S_ISSOCK(mode)) return EntryKind::Socket;
  return EntryKind::Device;
}

EntryKind KindOfType(unsigned char type) {
  switch (type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_LNK: return EntryKind::Link;
    case DT_FIFO: return EntryKind::Pipe;
    case DT_SOCK: return EntryKind::Socket;
    case DT_CHR:
    case DT_BLK: return EntryKind::Device;
    default: return EntryKind::Missing;  // the file system did not say
  }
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
    if (result >= 0 || errno != EEXIST) return result;
  }
  return -1;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoOr(EIO);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int ReadWriteCopy(int in, int out) {
  static char buffer[1 << 17];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoOr(EIO);
    }
    if (int code = WriteAll(out, buffer, static_cast<std::size_t>(n))) return code;
  }
}

// The kernel copies (sharing blocks where the file system can); where it
// cannot between these two files, the bytes go through this process.
int CopyContents(int in, int out, off_t size) {
  off_t done = 0;
  for (;;) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
        return ReadWriteCopy(in, out);
      return ErrnoOr(EIO);
    }
    if (n == 0) return 0;
    done += n;
    // The size it had when it was opened: no further call to find the end.
    if (size > 0 && done >= size) return 0;
  }
}

// Asked once: a copy asks for every file. (Where the ids change later, as
// in a test that drops its rights, a needless fchown at most follows.)
bool OwnedByUs(const struct stat& st) {
  static const uid_t uid = ::geteuid();
  static const gid_t gid = ::getegid();
  return st.st_uid == uid && st.st_gid == gid;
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

int CopyFile(int from, int to, const char* name, CopyInto into, bool durable, std::string& temp) {
  // Not blocking and not through a link: a pipe put in the file's place
  // meanwhile is refused instead of waited on.
  int in = ::openat(from, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (in < 0) return ErrnoOr(EIO);
  struct stat st{};
  int code = ::fstat(in, &st) != 0 ? ErrnoOr(EIO) : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : 0;
  if (code) {
    ::close(in);
    return code;
  }
  // Made with the mode it is to have, so that it needs no change after
  // unless the umask takes bits away; a new name written unnamed where the
  // file system can, so that it costs one entry and no rename; over an
  // entry that is there, a temporary name and the rename come anyway.
  const mode_t mode = st.st_mode & 07777;
  int out = into == CopyInto::NewNames ? ::openat(to, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode & 0777) : -1;
  if (out < 0)
    out = CreateTemporary(
        [&](const char* t) { return ::openat(to, t, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777); },
        temp);
  if (out < 0) {
    code = ErrnoOr(EIO);
    ::close(in);
    return code;
  }
  code = CopyContents(in, out, st.st_size);
  ::close(in);
  // The owner first: changing it clears set-id bits the mode then restores.
  if (!code && !OwnedByUs(st) && ::fchown(out, st.st_uid, st.st_gid) != 0 && errno != EPERM) code = ErrnoOr(EIO);
  bool modeDiffers = !OwnedByUs(st) || mode != (mode & 0777 & ~Umask());
  if (!code && modeDiffers && ::fchmod(out, mode) != 0) code = ErrnoOr(EIO);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (!code && ::futimens(out, times) != 0) code = ErrnoOr(EIO);
  if (!code && durable && ::fsync(out) != 0) code = ErrnoOr(EIO);
  if (!code && temp.empty()) code = NameUnnamed(out, to, name, temp);
  if (::close(out) != 0 && !code) code = ErrnoOr(EIO);
  return code;
}

int CopyLink(int from, int to, const char* name, std::string& temp) {
  struct stat st{};
  if (::fstatat(from, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoOr(EIO);
  if (!S_ISLNK(st.st_mode)) return EINVAL;
  std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
  for (;;) {
    ssize_t n = ::readlinkat(from, name, target.data(), target.size());
    if (n < 0) return ErrnoOr(EIO);
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      break;
    }
    target.resize(target.size() * 2);  // it grew meanwhile
  }
  if (CreateTemporary([&](const char* t) { return ::symlinkat(target.c_str(), to, t); }, temp) < 0) return ErrnoOr(EIO);
  if (!OwnedByUs(st) && ::fchownat(to, temp.c_str(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW) != 0 &&
      errno != EPERM)
    return ErrnoOr(EIO);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::utimensat(to, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoOr(EIO);
  return 0;
}
}  // namespace

FileResult ListFolder(const DirHandle& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  int fd = ::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {ErrnoOr(EIO)};
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    int code = ErrnoOr(EIO);
    ::close(fd);
    return {code};
  }
  for (;;) {
    errno = 0;
    dirent* e = ::readdir(dir);
    if (!e) break;
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    EntryKind kind = KindOfType(e->d_type);
    if (kind == EntryKind::Missing) kind = KindOf(folder, name);
    if (kind != EntryKind::Missing) entries.push_back({std::string(name), kind});
  }
  int code = errno;  // readdir leaves 0 at the end of the folder, else its error
  ::closedir(dir);
  return {code};
}

EntryKind KindOf(const DirHandle& folder, std::string_view name) {
  struct stat st{};
  if (::fstatat(folder.fd, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Missing;
  return KindOfMode(st.st_mode);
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
  struct stat st{};
  if (::fstat(folder.fd, &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<unsigned>(st.st_mode & 07777)};
}

FileResult SetFolderMode(const DirHandle& folder, unsigned mode) {
  if (::fchmod(folder.fd, static_cast<mode_t>(mode)) != 0) return {ErrnoOr(EIO)};
  return {};
}

FileResult CopyEntry(const DirHandle& from, const DirHandle& to, std::string_view name, EntryKind kind,
                     CopyInto into, bool durable) {
  std::string source(name), temp;
  int code = kind == EntryKind::File   ? CopyFile(from.fd, to.fd, source.c_str(), into, durable, temp)
             : kind == EntryKind::Link ? CopyLink(from.fd, to.fd, source.c_str(), temp)
                                       : EINVAL;
  if (!code && !temp.empty() && ::renameat(to.fd, temp.c_str(), to.fd, source.c_str()) != 0) code = ErrnoOr(EIO);
  if (code && !temp.empty()) ::unlinkat(to.fd, temp.c_str(), 0);
  if (!code && durable && ::fsync(to.fd) != 0) code = ErrnoOr(EIO);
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
      if (r.ok() && IdentifyFolder(inner).device != here.device) r = {EXDEV};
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
