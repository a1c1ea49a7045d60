// The project description K_Sunduk edits, stores in ksd_info and puts into
// every copy, and the program's own state around it.
#pragma once
#include <array>
#include <string>
#include <string_view>

inline constexpr int kMaskPlaces = 15;
inline constexpr int kCommentLines = 6;

struct BackupDescription {
  std::string projectName;
  std::string projectVersion;
  std::string programmingEnvironment;
  std::string dateBackup;
  std::string timeBackup;
  std::string backupDirectory;
  std::array<std::string, kCommentLines> changesInfo;
  std::string maskCount;  // decimal text; masks 1..maskCount are in use
  std::array<std::string, kMaskPlaces> masks;  // mask i is masks[i - 1]
};

struct KSundukState {
  std::string startDirectory;   // where the program was started
  std::string copiesDirectory;  // where the copies are listed
  std::string chosenCopy;       // relative to copiesDirectory; empty: none
  int mainMenuItem = 1;
  bool quitRequested = false;
};

extern BackupDescription gDescription;
extern KSundukState gKSunduk;

// The start-up description: one mask "*.*", everything else empty.
void SetDefaultDescription(BackupDescription& description);
// Nothing at all: every text empty, no masks ("0").
void ClearDescription(BackupDescription& description);
// Name, version, environment, date and time filled in, and masks present.
bool DescriptionComplete(const BackupDescription& description);
// The number of masks in use, whatever the text holds: 0..kMaskPlaces.
int MasksInUse(const BackupDescription& description);

// DD_MM_YY and HH:MM, two digits each.
std::string FormatBackupDate(int day, int month, int year);
std::string FormatBackupTime(int hour, int minute);
