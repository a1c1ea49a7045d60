/*
 * Finds copies by opening each candidate folder and reading its description, then sorts them by
 * the moment that MadeAt parses from the text fields. A folder is opened only after its kind and
 * name have passed.
 */
#include "ksunduk/copies/catalog.h"

#include <algorithm>
#include <cstdio>

#include "ksunduk/copies/projectcopy.h"
#include "platform/dos/cp866.h"
#include "platform/system/tree.h"

CopyMoment MadeAt(const BackupDescription& d) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  if (std::sscanf(d.dateBackup.c_str(), "%2d_%2d_%2d", &day, &month, &year) != 3) return {-1, 0, 0, 0, 0};
  // A time that cannot be read stays 0:00, and the date still counts.
  std::sscanf(d.timeBackup.c_str(), "%2d:%2d", &hour, &minute);
  // 80 to 99 become 1980 to 1999, and 00 to 79 become 2000 to 2079.
  year += year >= 80 ? 1900 : 2000;  // two digits, from the DOS years on
  return {year, month, day, hour, minute};
}

bool DateReadable(const BackupDescription& description) { return std::get<0>(MadeAt(description)) >= 0; }

void FindCopies(const DirHandle& folder, std::vector<CopyInFolder>& copies) {
  copies.clear();
  std::vector<FolderEntry> entries;
  ListFolder(folder, entries);
  for (const FolderEntry& e : entries) {
    CopyInFolder c{e.name, Utf8ToCp866Shown(e.name), {}};
    DirHandle inside;
    if (e.kind != EntryKind::Folder || ExamineTemporaryName(e.name).temporary || !MatchesMask(c.shown, "*.KSD") ||
        !OpenSubfolder(folder, e.name, inside).ok())
      continue;
    ClearDescription(c.description);
    if (ReadFolderDescription(inside, c.description)) copies.push_back(std::move(c));
  }
  std::sort(copies.begin(), copies.end(), [](const CopyInFolder& a, const CopyInFolder& b) {
    const CopyMoment ma = MadeAt(a.description), mb = MadeAt(b.description);
    // Equal moments fall back to the name, so the order does not depend on how the folder was
    // read.
    return ma != mb ? ma > mb : a.name > b.name;
  });
}
