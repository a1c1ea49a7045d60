/*
 * Gives the programs folder searches, folder changes and the clock in DOS terms on top of POSIX
 * calls. Paths come in as CP866 and pass through ResolvePath before the system sees them; names go
 * back out as CP866. FindEntries splits a mask into folder and pattern, reads the folder, filters
 * with MatchesMask and sorts with Cp866NameLess. Failures come back as error numbers in a
 * FileResult, while the yes-or-no questions simply answer false.
 */
#include "platform/system/dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/dos/cp866.h"
#include "platform/system/listing.h"

bool Cp866NameLess(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return Cp866Upper(static_cast<unsigned char>(c)); };
  auto less = [&](char x, char y) { return upper(x) < upper(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)) return false;
  // Reached when the names differ at most in letter case. The bytes then decide, so "A" comes
  // before "a" and the sorted order does not depend on the order of reading.
  return a < b;
}

namespace {
// Wildcard matching with one remembered star: linear backtracking.
bool Glob(std::string_view name, std::string_view mask) {
  std::size_t n = 0, m = 0;
  // starMask is the place of the latest star in the mask, starName the place in the name where the
  // text after that star is currently being tried.
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || Cp866SameLetter(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      // On a mismatch the star swallows one more character and the rest of the mask is tried
      // again. With "*ab" against "aab", "a" fits, "b" fails on the second "a", and the retry from
      // there matches.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up, so whatever is left of the mask after its trailing stars would need
  // characters that are not there.
  return m == mask.size();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (Glob(name, mask)) return true;
  // "readme" fails "*.*" as written for want of a dot, but matches once the ".*" is dropped and
  // "*" remains.
  return mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
         Glob(name, mask.substr(0, mask.size() - 2));
}

bool HasWildcards(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

FileResult FindEntries(std::string_view cp866Mask, std::vector<DirEntry>& entries) {
  entries.clear();
  std::string mask = SlashPath(cp866Mask);
  std::size_t slash = mask.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : mask.substr(0, slash);
  std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  std::string native = ResolvePath(folder, PathLookup::Folders);
  std::vector<FolderEntry> listed;
  const int code = ReadFolderEntries(AT_FDCWD, native.c_str(), listed);
  for (const FolderEntry& e : listed) {
    std::string name = Utf8ToCp866(e.name);
    // A name that does not survive the way to CP866 and back is skipped, since its converted
    // spelling would no longer lead to the entry.
    if (Cp866ToUtf8(name) != e.name || !MatchesMask(name, pattern)) continue;
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder; a link that leads nowhere
    // stays in the list as a non-directory.
    bool isDir = ::stat((native + "/" + e.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back({std::move(name), isDir});
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return Cp866NameLess(a.name, b.name); });
  return {code};
}

bool EntryExists(std::string_view cp866Path) {
  if (cp866Path.empty()) return false;
  struct stat st {};
  // lstat looks at the link itself, so a link whose target is gone still exists here, though
  // IsDirectory answers false for it.
  return ::lstat(ResolvePath(cp866Path, PathLookup::Folders).c_str(), &st) == 0;
}

bool IsDirectory(std::string_view cp866Path) {
  if (cp866Path.empty()) return false;
  struct stat st {};
  return ::stat(ResolvePath(cp866Path, PathLookup::Folders).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileResult MakeDirectory(std::string_view cp866Path) {
  if (cp866Path.empty()) return {ENOENT};
  // On a case-sensitive file system mkdir would accept "DATA" beside "data"; this check refuses
  // it.
  if (EntryExists(cp866Path)) return {EEXIST};
  errno = 0;
  if (::mkdir(ResolvePath(cp866Path, PathLookup::Folders).c_str(), 0777) != 0) return {ErrnoOr(EIO)};
  NoteNewFolder(cp866Path);
  return {};
}

FileResult ChangeDirectory(std::string_view cp866Path) {
  if (cp866Path.empty()) return {ENOENT};
  errno = 0;
  if (::chdir(ResolvePath(cp866Path, PathLookup::Folders).c_str()) != 0) return {ErrnoOr(EIO)};
  return {};
}

std::string CurrentDirectory() {
  std::string buf(256, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return Utf8ToCp866Shown(buf.c_str());
    // Only a buffer that was too small is worth another try. The size doubles from 256 bytes, and
    // the last attempt is made with 2 MiB.
    if (errno != ERANGE || buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
}

DirHandle& DirHandle::operator=(DirHandle&& other) noexcept {
  // Without this test, assigning a handle to itself would close the very folder it holds.
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = other.fd;
    other.fd = -1;
  }
  return *this;
}

DirHandle::~DirHandle() {
  if (fd >= 0) ::close(fd);
}

namespace {
FileResult OpenFolderAt(int at, const char* path, DirHandle& folder) {
  errno = 0;
  int fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be entered but not listed can still be returned to.
  if (fd < 0 && errno == EACCES) fd = ::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {ErrnoOr(EIO)};
  // The folder held before is closed only now, after the new one has opened, so a failure leaves
  // the caller's handle as it was.
  folder = DirHandle();
  folder.fd = fd;
  return {};
}
}  // namespace

FileResult OpenCurrentDirectory(DirHandle& folder) { return OpenFolderAt(AT_FDCWD, ".", folder); }

FileResult OpenDirectory(std::string_view cp866Path, DirHandle& folder) {
  if (cp866Path.empty()) return {ENOENT};
  return OpenFolderAt(AT_FDCWD, ResolvePath(cp866Path, PathLookup::Folders).c_str(), folder);
}

FileResult ChangeDirectory(const DirHandle& folder) {
  errno = 0;
  // A handle that was never opened holds -1, which fchdir refuses with EBADF.
  if (::fchdir(folder.fd) != 0) return {ErrnoOr(EBADF)};
  return {};
}

LocalDateTime CurrentDateTime() {
  struct timeval tv {};
  ::gettimeofday(&tv, nullptr);
  std::time_t seconds = tv.tv_sec;
  std::tm local{};
  LocalDateTime now;
  // On failure every field stays 0; a month of 0 cannot be mistaken for a real date.
  if (!::localtime_r(&seconds, &local)) return now;
  // The C library counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  now.year = local.tm_year + 1900;
  now.month = local.tm_mon + 1;
  now.day = local.tm_mday;
  now.dayOfWeek = local.tm_wday;
  now.hour = local.tm_hour;
  now.minute = local.tm_min;
  now.second = local.tm_sec;
  // Microseconds are cut down, not rounded: 987654 gives 98, so the value stays within 0 to 99.
  now.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return now;
}
