#include "platform/system/temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/cp866.h"
#include "platform/system/listing.h"

TemporaryFolder::~TemporaryFolder() {
  if (path.empty()) return;
  // Only files are put there; a folder someone else made stays, and so
  // does the folder when it cannot be read: nothing is there to say so.
  const std::string native = NativePath(path);
  std::vector<FolderEntry> entries;
  ReadFolderEntries(AT_FDCWD, native.c_str(), entries);
  for (const FolderEntry& e : entries) ::unlinkat(AT_FDCWD, (native + "/" + e.name).c_str(), 0);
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
