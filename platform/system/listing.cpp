/*
 * Reads one folder through a descriptor opened relative to another, turning each directory entry
 * into a name and a kind without a stat per file.
 */
#include "platform/system/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace {
// A symbolic link is reported as Link, whatever it points to.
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
}  // namespace

int ReadFolderEntries(int at, const char* path, std::vector<FolderEntry>& entries) {
  entries.clear();
  errno = 0;
  int fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno ? errno : EIO;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    // Saved before close, which may change errno; once fdopendir succeeds, closedir closes the
    // descriptor instead.
    int code = errno ? errno : EIO;
    ::close(fd);
    return code;
  }
  for (;;) {
    // Cleared on every pass, since push_back may leave errno set and a null entry would then look
    // like an error.
    errno = 0;
    dirent* e = ::readdir(dir);
    if (!e) break;
    std::string_view name = e->d_name;
    if (name != "." && name != "..") entries.push_back({std::string(name), KindOfType(e->d_type)});
  }
  int code = errno;  // readdir leaves 0 at the end of the folder, else its error
  ::closedir(dir);
  return code;
}
