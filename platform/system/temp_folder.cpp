#include "platform/system/temp_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/cp866.h"

TemporaryFolder::~TemporaryFolder() {
  if (path.empty()) return;
  std::string native = NativePath(path);
  if (DIR* d = ::opendir(native.c_str())) {
    // Only files are put there; a folder someone else made stays.
    while (dirent* e = ::readdir(d)) {
      std::string_view name = e->d_name;
      if (name != "." && name != "..") ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
  }
  ::rmdir(native.c_str());
}

FileFault MakeTemporaryFolder(TemporaryFolder& folder, std::string_view prefix) {
  const char* tmp = std::getenv("TMPDIR");
  // The folder's files are named in CP866, so its path must be spelled so.
  std::string base = "/tmp", spelled;
  if (tmp && *tmp && SpellInCp866(tmp, spelled)) base = tmp;
  std::string native = base + "/" + std::string(prefix) + ".XXXXXX";
  errno = 0;
  if (!::mkdtemp(native.data())) return {Utf8ToCp866(base), ErrnoOr(EIO)};
  folder.path = Utf8ToCp866(native);
  NoteNewFolder(folder.path);
  return {};
}
