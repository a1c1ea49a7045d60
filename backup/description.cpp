/*
 * Holds the two global state objects and the helpers that reset a description, test it, bound its
 * mask count and format its date and time.
 */
#include "backup/description.h"

#include <algorithm>

#include "ui/convert.h"

BackupDescription gDescription;
KSundukState gKSunduk;

void ClearDescription(BackupDescription& description) {
  description = BackupDescription{};
  description.maskCount = "0";
}

void SetDefaultDescription(BackupDescription& description) {
  ClearDescription(description);
  description.maskCount = "1";
  description.masks[0] = "*.*";
}

bool DescriptionComplete(const BackupDescription& d) {
  return !d.dateBackup.empty() && !d.projectName.empty() && !d.projectVersion.empty() &&
         !d.programmingEnvironment.empty() && !d.timeBackup.empty() && d.maskCount != "0";
}

int MasksInUse(const BackupDescription& description) {
  // The text may come from a file, so it is clamped before use as a loop limit: "20" gives 15.
  return std::clamp(static_cast<int>(StrToInt(description.maskCount)), 0, kMaskPlaces);
}

namespace {
std::string TwoDigits(int value) {
  // The second modulo keeps negative values in range: -1 gives 99, and 2024 gives 24.
  value = ((value % 100) + 100) % 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}
}  // namespace

std::string FormatBackupDate(int day, int month, int year) {
  return TwoDigits(day) + "_" + TwoDigits(month) + "_" + TwoDigits(year);
}

std::string FormatBackupTime(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }
