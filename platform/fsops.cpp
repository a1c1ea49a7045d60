/*
 * Copies, deletes and compares files named in CP866. Native first turns each name into a system
 * path; copying and deleting then report a failure as an error number. A copy is built in a
 * temporary file, which takes the target's name only as the last step.
 */
#include "platform/fsops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/cp866.h"

namespace {
// The existing entry whose last part matches in any letter case, else the
// name as given.
std::string Native(std::string_view cp866Path) {
  std::string path(cp866Path);
  for (char& c : path)
    if (c == '\\') c = '/';
  return ResolvePath(path);
}

int ErrnoOr(int fallback) { return errno ? errno : fallback; }

// Writes all bytes, resuming after interrupted or short writes.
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

int CopyContents(int in, int out) {
  char buffer[65536];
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
}  // namespace

FileResult CopyPlainFile(std::string_view cp866Source, std::string_view cp866Target) {
  std::string source = Native(cp866Source), target = Native(cp866Target);
  // Cleared so that a pipe or device, refused below without a failed call, yields EINVAL and not
  // some older error.
  errno = 0;
  // Not blocking: a named pipe or a device is refused below instead of
  // waiting for a writer.
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (in < 0) return {ErrnoOr(ENOENT)};
  struct stat st{};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    int code = S_ISDIR(st.st_mode) ? EISDIR : ErrnoOr(EINVAL);
    ::close(in);
    return {code};
  }
  // In the target's own folder, because rename cannot move a file across file systems.
  std::string temp = target + ".XXXXXX";
  int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    int code = ErrnoOr(EIO);
    ::close(in);
    return {code};
  }
  int code = CopyContents(in, out);
  ::close(in);
  // mkostemp creates the file with mode 0600, so the source's permissions are set here. The times
  // come after the contents, since writing would change them again.
  if (!code && ::fchmod(out, st.st_mode & 07777) != 0) code = ErrnoOr(EIO);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (!code && ::futimens(out, times) != 0) code = ErrnoOr(EIO);
  // The data reaches the disk before the rename, so a crash should not leave the target's name on
  // an incomplete file.
  if (!code && ::fsync(out) != 0) code = ErrnoOr(EIO);
  // Closed in every case, but an earlier error is the one kept.
  if (::close(out) != 0 && !code) code = ErrnoOr(EIO);
  if (!code && ::rename(temp.c_str(), target.c_str()) != 0) code = ErrnoOr(EIO);
  if (code) ::unlink(temp.c_str());
  return {code};
}

FileResult DeletePlainFile(std::string_view cp866Path) {
  std::string path = Native(cp866Path);
  struct stat st{};
  errno = 0;
  // lstat looks at a symbolic link itself: a link to a directory passes the check below, and
  // unlink removes the link, not what it leads to.
  if (::lstat(path.c_str(), &st) != 0) return {ErrnoOr(ENOENT)};
  if (S_ISDIR(st.st_mode)) return {EISDIR};
  if (::unlink(path.c_str()) != 0) return {ErrnoOr(EIO)};
  return {};
}

bool SameFile(std::string_view cp866A, std::string_view cp866B) {
  struct stat a{}, b{};
  if (::stat(Native(cp866A).c_str(), &a) != 0 || ::stat(Native(cp866B).c_str(), &b) != 0) return false;
  // Device and inode together identify a file, so hard links and symbolic links to it count as the
  // same.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
