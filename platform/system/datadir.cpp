#include "platform/system/datadir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "platform/dos/cp866.h"
#include "platform/system/files.h"

// The installed data directory as seen from the installed executable's
// folder, and as an absolute path when the build was told one.
#ifndef VELTAROK_DATA_FROM_BIN
#define VELTAROK_DATA_FROM_BIN "../share/veltarok"
#endif
#ifndef VELTAROK_DATA_ABSOLUTE
#define VELTAROK_DATA_ABSOLUTE ""
#endif

namespace {
bool IsFile(const std::string& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path without "..", so that it reads well where it is shown.
std::string Canonical(const std::string& native) {
  char* real = ::realpath(native.c_str(), nullptr);
  if (!real) return native;
  std::string path(real);
  std::free(real);
  return path;
}

std::string ExecutableFolder() {
  std::array<char, 4096> buffer{};
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  std::string exe(buffer.data(), static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}
}  // namespace

std::string ProgramDataDirectory() {
  std::string folder = ExecutableFolder();
  if (folder.empty()) return {};
  // Installed beside its bin folder; the build tree keeps the same layout.
  for (std::string dir : {folder + "/" VELTAROK_DATA_FROM_BIN, folder + "/../share/veltarok"})
    if (IsDirectory(dir)) return Canonical(dir);
  // An absolute data folder was set at build time and the programs were
  // installed under another prefix than the one it was computed for.
  if (IsDirectory(VELTAROK_DATA_ABSOLUTE)) return VELTAROK_DATA_ABSOLUTE;
  return {};
}

std::string LocateProgramFile(std::string_view cp866Name) {
  std::string name(cp866Name);
  if (IsFile(ResolvePath(name))) return name;
  std::string dir = ProgramDataDirectory();
  if (!dir.empty()) {
    // The viewer takes CP866 paths; a directory whose name CP866 cannot
    // spell is not found, and the name is returned as given.
    std::string inData = ResolvePath(Utf8ToCp866(dir) + "/" + name);
    if (IsFile(inData)) return Utf8ToCp866(inData);
  }
  return name;
}
