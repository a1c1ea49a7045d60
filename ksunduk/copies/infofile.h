// ksd_info: one project description as 47 CP866 lines, read back by
// position (the bracketed keys are only for the human reader).
#pragma once
#include <cstddef>
#include <string_view>

#include "ksunduk/copies/description.h"
#include "platform/system/files.h"

// The description's file, in the project folder and in every copy.
inline constexpr std::string_view kInfoFile = "ksd_info";
inline constexpr int kInfoFileLines = 47;

// Creates or replaces the file atomically; an empty name writes nothing.
FileResult WriteInfoFile(std::string_view fileName, const BackupDescription& description);
// Fills the description by line positions; missing lines read as empty,
// the mask count is brought into 0..15 (a count that is no number keeps
// the masks that are there). On an error the description is left as it
// was.
FileResult ReadInfoFile(std::string_view fileName, BackupDescription& description);
// The same from the file's bytes.
void ReadInfoText(std::string_view text, BackupDescription& description);
// More of a file is never read: 47 lines of 255 characters and their line
// ends are far less.
inline constexpr std::size_t kInfoFileLimit = 1 << 20;
