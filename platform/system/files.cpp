#include "platform/system/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/listing.h"

std::string FileErrorReason(int code) {
  switch (code) {
    case ENOENT: return std::string("нет такого файла или каталога"_cp);
    case EACCES:
    case EPERM: return std::string("доступ запрещен"_cp);
    case EROFS: return std::string("диск защищен от записи"_cp);
    case ENOSPC: return std::string("нет места на диске"_cp);
    case EDQUOT: return std::string("превышена дисковая квота"_cp);
    case EISDIR: return std::string("это каталог"_cp);
    case ENOTDIR: return std::string("часть пути не является каталогом"_cp);
    case ENAMETOOLONG: return std::string("слишком длинное имя"_cp);
    case EIO: return std::string("ошибка ввода-вывода"_cp);
    case EBUSY:
    case ETXTBSY: return std::string("файл занят"_cp);
    case EMLINK:
    case ELOOP: return std::string("слишком много ссылок"_cp);
    case EMFILE:
    case ENFILE: return std::string("слишком много открытых файлов"_cp);
    case EILSEQ: return std::string("в имени есть знаки, которых нет в кодировке CP866"_cp);
    default: return Utf8ToCp866(std::strerror(code));
  }
}

FileFault FaultOf(std::string_view cp866FileName, FileResult result) {
  if (result.ok()) return {};
  return {std::string(cp866FileName), result.code};
}

std::string NativePath(std::string_view cp866Path) { return Cp866ToUtf8(cp866Path); }

namespace {
bool Exists(const std::string& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto ascii = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
  };
  // Plain ASCII, as most names are, reads the same in CP866; a folder of
  // many files is compared without converting every name.
  if (ascii(a) && ascii(b)) return Cp866SameLetters(a, b);
  // Compare as CP866 so Cyrillic letters fold too.
  std::string ca = Utf8ToCp866(a), cb = Utf8ToCp866(b);
  return Cp866ToUtf8(ca) == a && Cp866ToUtf8(cb) == b && Cp866SameLetters(ca, cb);
}

// The file a name stands for in the end: symbolic links followed to their
// last target, which need not exist yet. 0, or the error number.
int FollowLinks(std::string& path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : ErrnoOr(EIO);
    if (!S_ISLNK(st.st_mode)) return 0;
    if (hops == 40) return ELOOP;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return ErrnoOr(EIO);
    if (static_cast<std::size_t>(n) >= target.size()) return ENAMETOOLONG;  // changed under us
    target.resize(static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
}

// A DOS write to a read-only file failed, and so does ours: a file the
// user may not write is refused, even where root could write it. A file
// that does not exist yet is not refused.
int WriteRefusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : ErrnoOr(EIO);
  if (::geteuid() == 0 && (st.st_mode & 0222) == 0) return EACCES;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : ErrnoOr(EIO);
}

// The new file of a Replace takes over what the user set on the old one;
// a new name gets what an ordinary new file would.
void TakeOverAttributes(int fd, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return;
  }
  // Owner first: changing it may clear the set-id bits the mode restores.
  // Only root may give a file away, and a user only to a group of theirs:
  // where that is not allowed the file stays the saver's.
  if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)!::fchown(fd, st.st_uid, st.st_gid);
  ::fchmod(fd, st.st_mode & 07777);
}

// Opens the file for writing where it is, created when missing; a pipe
// without a reader is refused (ENXIO) instead of waited for.
int OpenInPlace(TextFile& file, bool append) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(file.path.c_str(), flags, 0666);
  if (fd < 0) return ErrnoOr(EIO);
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      !(file.fp = ::fdopen(fd, append ? "ab" : "wb"))) {
    int code = ErrnoOr(EIO);
    ::close(fd);
    return code;
  }
  return 0;
}

// Creates the temporary file of a Replace beside the file it will take
// the place of.
int OpenReplacement(TextFile& file) {
  std::size_t slash = file.path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : file.path.substr(0, slash + 1);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    file.tempPath = folder + TemporaryName();
    fd = ::open(file.tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    file.tempPath.clear();
    return ErrnoOr(EIO);
  }
  TakeOverAttributes(fd, file.path);
  file.fp = ::fdopen(fd, "wb");
  if (!file.fp) {
    int code = ErrnoOr(EIO);
    ::close(fd);
    return code;
  }
  return 0;
}
}  // namespace

namespace {
// A folder's entries in the order it gives them.
using FolderNames = std::vector<std::string>;

// The folders read while a FolderListings lives, by their native name.
std::optional<std::map<std::string, FolderNames>> gListings;
FileWorkCounts gCounts;

// One folder, however often "./" leads its name.
std::string FolderKey(std::string folder) {
  while (folder.starts_with("./")) folder.erase(0, 2);
  return folder;
}

// False when the folder cannot be read to its end: a name is then looked
// up as spelled, and no part of a listing is kept.
bool ReadFolderNames(const std::string& folder, FolderNames& names) {
  std::vector<FolderEntry> entries;
  if (ReadFolderEntries(AT_FDCWD, folder.empty() ? "." : folder.c_str(), entries) != 0) return false;
  ++gCounts.folderReadsForNames;
  for (FolderEntry& e : entries) names.push_back(std::move(e.name));
  return true;
}

// The native name within a folder ("" for the current one, else ending in
// "/") that a name means: itself where it exists, else the entry spelled
// so in another letter case, else the name as given.
std::string NameIn(const std::string& folder, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || Exists(folder + name)) return name;
  FolderNames read;
  const FolderNames* names = nullptr;
  if (gListings)
    if (auto kept = gListings->find(FolderKey(folder)); kept != gListings->end()) names = &kept->second;
  if (!names) {
    if (!ReadFolderNames(folder, read)) return name;
    names = gListings ? &gListings->emplace(FolderKey(folder), std::move(read)).first->second : &read;
  }
  auto found =
      std::find_if(names->begin(), names->end(), [&](const std::string& e) { return SameIgnoringCase(e, name); });
  return found == names->end() ? name : *found;
}
}  // namespace

FolderListings::FolderListings() : owner(!gListings) {
  if (owner) gListings.emplace();
}

FolderListings::~FolderListings() {
  if (owner) gListings.reset();
}

void NoteNewFolder(std::string_view cp866Path) {
  std::string folder = NativePath(cp866Path);
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  if (gListings) gListings->emplace(FolderKey(folder), FolderNames{});
}

FileWorkCounts CountedFileWork() { return gCounts; }

int ErrnoOr(int fallback) { return errno ? errno : fallback; }

std::string TemporaryName(std::string_view givesBack) {
  static unsigned long counter = 0;
  static const long pid = static_cast<long>(::getpid());
  std::string name = ".~" + std::to_string(pid) + "." + std::to_string(++counter);
  if (!givesBack.empty()) name += "~" + std::string(givesBack) + "~";
  return name;
}

namespace {
// The digits at the start of the text, taken off it; false when none.
bool TakeNumber(std::string_view& text, unsigned long long& number) {
  std::size_t n = 0;
  number = 0;
  while (n < text.size() && n < 12 && text[n] >= '0' && text[n] <= '9')
    number = number * 10 + static_cast<unsigned>(text[n++] - '0');
  text.remove_prefix(n);
  return n > 0;
}
}  // namespace

TemporaryNameInfo ExamineTemporaryName(std::string_view name) {
  TemporaryNameInfo info;
  const bool earlier = name.starts_with(".ksd");
  if (!earlier && !name.starts_with(".~")) return info;
  std::string_view rest = name.substr(earlier ? 4 : 2);
  unsigned long long pid = 0, counter = 0;
  if (!TakeNumber(rest, pid) || !rest.starts_with('.')) return info;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, counter)) return info;
  if (!rest.empty()) {
    if (earlier || rest.size() < 3 || rest.front() != '~' || rest.back() != '~') return info;
    info.givesBack = std::string(rest.substr(1, rest.size() - 2));
  }
  info.temporary = true;
  // A process of that number that is running may have made it; one that
  // cannot exist has not.
  if (pid == 0 || pid > 0x7fffffffULL) {
    info.leftover = true;
  } else if (static_cast<pid_t>(pid) != ::getpid()) {
    info.leftover = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
  }
  return info;
}

std::string ResolvePath(std::string_view cp866Path, PathLookup lookup) {
  std::string native = NativePath(lookup == PathLookup::Folders ? SlashPath(cp866Path) : std::string(cp866Path));
  if (native.empty() || Exists(native)) return native;
  std::size_t slash = native.rfind('/');
  if (lookup == PathLookup::Name || slash == std::string::npos) {
    std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    return folder + NameIn(folder, native.substr(slash == std::string::npos ? 0 : slash + 1));
  }
  // Every part in turn, each found in the folder found before it.
  std::string done;
  for (std::size_t i = 0; i <= native.size();) {
    std::size_t end = std::min(native.find('/', i), native.size());
    done += NameIn(done, native.substr(i, end - i));
    if (end < native.size()) done += '/';
    i = end + 1;
  }
  return done;
}

std::string SlashPath(std::string_view cp866Path) {
  std::string path(cp866Path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

TextFile::~TextFile() {
  if (fp) std::fclose(fp);
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

FileResult OpenText(TextFile& file, std::string_view cp866Path, TextFileMode mode) {
  if (file.fp) CloseText(file);
  file.mode = mode;
  file.tempPath.clear();
  file.error = 0;
  file.atEnd = false;
  file.path = mode == TextFileMode::Create ? NativePath(cp866Path) : ResolvePath(cp866Path);
  if (file.path.empty()) return {ENOENT};
  errno = 0;
  switch (mode) {
    case TextFileMode::Read: {
      // Only a plain file is read: a directory cannot be, and opening a
      // FIFO or a device without O_NONBLOCK could wait for ever.
      int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return {ErrnoOr(EIO)};
      struct stat st {};
      int code = ::fstat(fd, &st) != 0  ? ErrnoOr(EIO)
                 : S_ISDIR(st.st_mode)  ? EISDIR
                 : !S_ISREG(st.st_mode) ? EINVAL
                                        : 0;
      if (code == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) code = ErrnoOr(EIO);
      if (code == 0 && !(file.fp = ::fdopen(fd, "rb"))) code = ErrnoOr(EIO);
      if (code != 0) {
        ::close(fd);
        return {code};
      }
      break;
    }
    case TextFileMode::Create:
    case TextFileMode::Append:
      // Written in place, through a link and keeping the file's mode.
      if (int code = WriteRefusal(file.path)) return {code};
      if (int code = OpenInPlace(file, mode == TextFileMode::Append)) return {code};
      break;
    case TextFileMode::Replace:
    case TextFileMode::ReplaceLater: {
      struct stat st {};
      if (::stat(file.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        // A device or a pipe (/dev/null, standard output) has no file to
        // put a new one in place of: it is written where it is.
        file.mode = TextFileMode::Create;
        if (int code = WriteRefusal(file.path)) return {code};
        if (int code = OpenInPlace(file, false)) return {code};
        break;
      }
      // A link stays a link: its target is what is replaced, in the
      // target's own folder.
      if (int code = FollowLinks(file.path)) return {code};
      if (int code = WriteRefusal(file.path)) return {code};
      if (int code = OpenReplacement(file)) return {code};
      break;
    }
  }
  if (!file.fp) return {ErrnoOr(EIO)};
  return {};
}

bool ReadTextLine(TextFile& file, std::string& line, std::size_t maxLength) {
  line.clear();
  if (!file.fp || file.atEnd) return false;
  // A file is read by one thread: its characters without a lock each.
  int c = ::getc_unlocked(file.fp);
  if (c == EOF || c == 0x1A) {
    // A read error must not pass for the end of the file: CloseText
    // reports it.
    if (c == EOF && std::ferror(file.fp) && !file.error) file.error = EIO;
    file.atEnd = true;
    return false;
  }
  while (c != EOF && c != '\n' && c != 0x1A) {
    if (line.size() < maxLength) line += static_cast<char>(c);
    c = ::getc_unlocked(file.fp);
  }
  if (c == EOF && std::ferror(file.fp) && !file.error) file.error = EIO;
  if (c == 0x1A) file.atEnd = true;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (c == '\n') {
    int next = ::getc_unlocked(file.fp);
    if (next == EOF || next == 0x1A)
      file.atEnd = true;
    else
      std::ungetc(next, file.fp);
  } else {
    file.atEnd = true;
  }
  return true;
}

bool TextAtEnd(TextFile& file) {
  if (!file.fp || file.atEnd) return true;
  int next = ::getc_unlocked(file.fp);
  if (next == EOF || next == 0x1A) {
    if (next == EOF && std::ferror(file.fp) && !file.error) file.error = EIO;
    file.atEnd = true;
    return true;
  }
  std::ungetc(next, file.fp);
  return false;
}

FileIdentity IdentifyFile(std::string_view cp866Path) {
  struct stat st {};
  if (::stat(ResolvePath(cp866Path).c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

bool SameFile(std::string_view cp866A, std::string_view cp866B) {
  const FileIdentity a = IdentifyFile(cp866A);
  return a != FileIdentity{} && a == IdentifyFile(cp866B);
}

bool ReadTextLine(TextLines& text, std::string_view& line, std::size_t maxLength) {
  line = {};
  if (TextAtEnd(text)) return false;
  const std::string_view rest = text.bytes.substr(text.at);
  std::size_t stop = std::min(rest.find('\n'), rest.size());
  stop = std::min(stop, rest.substr(0, stop).find('\x1A'));
  line = rest.substr(0, std::min(stop, maxLength));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (stop < rest.size() && rest[stop] == '\n') {
    text.at += stop + 1;
  } else {
    text.at = text.bytes.size();
    text.atEnd = true;
  }
  return true;
}

bool TextAtEnd(TextLines& text) {
  if (text.at >= text.bytes.size() || text.bytes[text.at] == '\x1A') text.atEnd = true;
  return text.atEnd;
}

FileResult ReadFileBytes(std::string_view cp866Path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  TextFile file;
  if (FileResult opened = OpenText(file, cp866Path, TextFileMode::Read); !opened.ok()) return opened;
  char buffer[65536];
  std::size_t n;
  while (bytes.size() < limit &&
         (n = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()), file.fp)) > 0)
    bytes.append(buffer, n);
  if (std::ferror(file.fp)) file.error = EIO;
  return CloseText(file);
}

void WriteTextRaw(TextFile& file, std::string_view bytes) {
  if (!file.fp || file.error) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.fp) != bytes.size()) file.error = ErrnoOr(EIO);
}

void WriteTextLine(TextFile& file, std::string_view line) {
  WriteTextRaw(file, line);
  WriteTextRaw(file, "\r\n");
}

FileResult CloseText(TextFile& file) {
  if (!file.fp) return {file.error};
  int code = file.error;
  errno = 0;
  if (std::fflush(file.fp) != 0 && !code) code = ErrnoOr(EIO);
  if (file.mode == TextFileMode::Replace && !code) {
    ++gCounts.syncs;
    if (::fsync(::fileno(file.fp)) != 0) code = ErrnoOr(EIO);
  }
  if (std::fclose(file.fp) != 0 && !code) code = ErrnoOr(EIO);
  file.fp = nullptr;
  if (file.mode == TextFileMode::Replace) {
    if (!code && ::rename(file.tempPath.c_str(), file.path.c_str()) != 0) code = ErrnoOr(EIO);
    if (code) ::unlink(file.tempPath.c_str());
    file.tempPath.clear();
  }
  file.error = code;
  return {code};
}

Replacements::~Replacements() {
  for (const Pending& f : files) ::unlink(f.temporary.c_str());
}

FileResult CloseReplacement(TextFile& file, std::string_view cp866Name, Replacements& later) {
  FileResult closed = CloseText(file);
  // None for a device or a pipe, which was written where it is.
  if (!file.tempPath.empty()) {
    if (closed.ok())
      later.files.push_back({std::string(cp866Name), file.tempPath, file.path});
    else
      ::unlink(file.tempPath.c_str());
    file.tempPath.clear();
  }
  return closed;
}

FileFault CommitReplacements(Replacements& later) {
  FileFault fault;
  // Each file system once (links may lead elsewhere), each folder once.
  std::vector<dev_t> devices;
  std::vector<std::string> folders;
  for (const Replacements::Pending& f : later.files) {
    struct stat st {};
    if (::stat(f.temporary.c_str(), &st) != 0) return {f.name, ErrnoOr(EIO)};
    if (std::find(devices.begin(), devices.end(), st.st_dev) != devices.end()) continue;
    devices.push_back(st.st_dev);
    int fd = ::open(f.temporary.c_str(), O_RDONLY | O_CLOEXEC);
    ++gCounts.syncs;
    const int code = fd < 0 ? ErrnoOr(EIO) : ::syncfs(fd) != 0 ? ErrnoOr(EIO) : 0;
    if (fd >= 0) ::close(fd);
    if (code) return {f.name, code};
  }
  // One that cannot be renamed stays to be removed; the others go on.
  std::vector<Replacements::Pending> failed;
  for (Replacements::Pending& f : later.files) {
    if (::rename(f.temporary.c_str(), f.path.c_str()) != 0) {
      if (fault.ok()) fault = {f.name, ErrnoOr(EIO)};
      failed.push_back(std::move(f));
      continue;
    }
    const std::size_t slash = f.path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : f.path.substr(0, slash + 1);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  later.files = std::move(failed);
  for (const std::string& folder : folders) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int code = fd < 0 ? ErrnoOr(EIO) : ::fsync(fd) != 0 ? ErrnoOr(EIO) : 0;
    if (fd >= 0) ::close(fd);
    if (code && fault.ok()) fault = {Utf8ToCp866Shown(folder), code};
  }
  return fault;
}

FileResult EraseTextFile(std::string_view cp866Path) {
  std::string native = ResolvePath(cp866Path);
  if (native.empty()) return {};
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) {
    if (errno != ENOENT) return {errno};
    // Nothing there, or a link to nothing: what is written next creates it.
    return {};
  }
  if (S_ISDIR(st.st_mode)) return {EISDIR};
  if (int code = WriteRefusal(native)) return {code};
  if (!S_ISREG(st.st_mode)) {
    // A pipe or a device under that name would make the next write wait.
    if (::unlink(native.c_str()) != 0 && errno != ENOENT) return {errno};
    return {};
  }
  // Emptied where it is rather than deleted, so the file written next in
  // its place keeps its mode, owner and links.
  int fd = ::open(native.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {ErrnoOr(EIO)};
  if (::close(fd) != 0) return {ErrnoOr(EIO)};
  return {};
}
