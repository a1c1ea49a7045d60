/*
 * Keeps the project description and the program state as globals, and supplies the small rules
 * other code applies to a description's texts. The mask count is stored as text, so MasksInUse
 * turns it into a usable loop bound. Masks and copy names are trimmed first and then judged as
 * text alone, without looking at the disk.
 */
#include "ksunduk/copies/description.h"

#include <algorithm>

#include "platform/dos/convert.h"

BackupDescription gDescription;
KSundukState gKSunduk;

void ClearDescription(BackupDescription& description) {
  description = BackupDescription{};
  description.maskCount = "0";
}

void SetDefaultDescription(BackupDescription& description) {
  ClearDescription(description);
  description.maskCount = "1";
  description.masks[1] = "*.*";
}

bool DescriptionComplete(const BackupDescription& d) {
  return !d.dateBackup.empty() && !d.projectName.empty() && !d.projectVersion.empty() &&
         !d.programmingEnvironment.empty() && !d.timeBackup.empty() && d.maskCount != "0";
}

int MasksInUse(const BackupDescription& description) {
  // A count of "20" gives 15 and "-3" gives 0, so a loop from 1 to the result stays inside the
  // mask table.
  return std::clamp(static_cast<int>(StrToInt(description.maskCount)), 0, kMaskPlaces);
}

std::string TrimmedText(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool RefusedCopyDirectory(std::string_view name) {
  std::string trimmed = TrimmedText(name);
  return trimmed == "." || trimmed == ".." || trimmed.find_first_of("/\\") != std::string::npos;
}

bool MaskParts(std::string_view mask, std::vector<std::string>& parts) {
  parts.clear();
  std::string path = SlashPath(TrimmedText(mask));
  if (path.starts_with('/')) return false;
  std::size_t start = 0;
  // "a/../b" pushes a, drops it at ".." and leaves just b. On a refusal, parts keeps what was
  // gathered so far.
  while (start <= path.size()) {
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  return true;
}

bool MaskLeavesProject(std::string_view mask) {
  std::vector<std::string> parts;
  return !MaskParts(mask, parts);
}

namespace {
std::string TwoDigits(int value) {
  // The second remainder brings negatives into range: 2024 gives 24, and -1 gives 99.
  value = ((value % 100) + 100) % 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}
}  // namespace

std::string FormatBackupDate(int day, int month, int year) {
  return TwoDigits(day) + "_" + TwoDigits(month) + "_" + TwoDigits(year);
}

std::string FormatBackupTime(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }
