// A folder of the program's own for files no one else needs to see.
#pragma once
#include <string>
#include <string_view>

#include "platform/system/files.h"

struct TemporaryFolder {
  std::string path;  // CP866; empty until made
  TemporaryFolder() = default;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  // Removes the folder and the files put in it.
  ~TemporaryFolder();
};

// Makes a new folder, open to the user alone, under TMPDIR (else /tmp),
// its name beginning with the prefix. The fault names the folder it
// could not be made in.
FileFault MakeTemporaryFolder(TemporaryFolder& folder, std::string_view prefix);
