// The screen "ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ": choosing a copy, seeing its
// description, restoring it, changing the copies directory.
#pragma once
#include <span>
#include <string>

#include "ksunduk/copies/description.h"

inline constexpr int kCopyListPlaces = 200;
// The copy menu shows at most this many names at once and scrolls.
inline constexpr int kCopyMenuRows = 14;

void DrawRestoreScreen(const BackupDescription& shown);
void DrawRestoreInformation(const BackupDescription& shown);
// The menu of copy names from (30,9); returns the chosen number.
int ChooseCopy(std::span<const std::string> names);
void RunRestoreScreen();
