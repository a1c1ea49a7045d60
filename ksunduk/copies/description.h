// The project description K_Sunduk edits, stores in ksd_info and puts into
// every copy, and the program's own state around it.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/types.h"
#include "platform/system/dirs.h"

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
  std::string maskCount;                        // decimal text; masks 1..maskCount are in use
  RecordTable<std::string, kMaskPlaces> masks;  // masks 1..15
};

struct KSundukState {
  std::string startDirectory;   // where the program was started, as shown
  DirHandle startFolder;        // the way back there, whatever its name
  std::string copiesDirectory;  // where the copies are listed
  std::string chosenCopy;       // relative to copiesDirectory; empty: none
  int16 mainMenuItem = 1;
  bool quitRequested = false;
  int exitStatus = 0;  // an error number when the program ends without saving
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

// The text without its leading and trailing blanks.
std::string TrimmedText(std::string_view text);
// A copy directory is one name inside the project folder: ".", "..", and
// names with a path separator (absolute paths among them) are refused.
bool RefusedCopyDirectory(std::string_view name);
// The folders and the last part of a mask, "." and ".." worked out; false
// when the mask reaches outside the project folder (an absolute path, or
// more ".." than folders before them). No parts: the project folder.
bool MaskParts(std::string_view mask, std::vector<std::string>& parts);
bool MaskLeavesProject(std::string_view mask);

// DD_MM_YY and HH:MM, two digits each.
std::string FormatBackupDate(int day, int month, int year);
std::string FormatBackupTime(int hour, int minute);
