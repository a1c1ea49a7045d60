// The copies in a project folder, as --list shows them: its folders named
// *.KSD that hold a readable ksd_info, newest first by the date and time
// their descriptions record.
#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "ksunduk/copies/description.h"
#include "platform/system/dirs.h"

struct CopyInFolder {
  std::string name;   // the file system's
  std::string shown;  // CP866
  BackupDescription description;
};

// Year, month, day, hour, minute; a date that cannot be read is the
// oldest of all (a year of -1).
using CopyMoment = std::tuple<int, int, int, int, int>;
CopyMoment MadeAt(const BackupDescription& description);
bool DateReadable(const BackupDescription& description);

void FindCopies(const DirHandle& folder, std::vector<CopyInFolder>& copies);
