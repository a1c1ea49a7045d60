#include "platform/datadir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/cp866.h"
#include "platform/files.h"

#ifndef VELTAROK_DATA_SUBDIR
#define VELTAROK_DATA_SUBDIR "share/veltarok"
#endif

namespace {
bool IsFile(const std::string& native) {
  struct stat st{};
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string ProgramDataDirectory() {
  std::array<char, 4096> buffer{};
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  std::string exe(buffer.data(), static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return exe.substr(0, slash) + "/../" VELTAROK_DATA_SUBDIR;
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
