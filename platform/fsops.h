// The file operations of K_Sunduk's command interpreter: plain files only.
// Names are CP866, folders separated by a slash or a backslash; they are
// taken as spelled, except that an existing last part is found in any
// letter case (copying over README.TXT replaces it, as on DOS).
#pragma once
#include <string_view>

#include "platform/files.h"

// Copies one plain file over the target: written beside it under a
// temporary name and renamed, so a failed copy leaves the old target
// whole. The copy keeps the source's permissions and modification time.
// A source that is no plain file (a pipe, a device) is refused at once.
FileResult CopyPlainFile(std::string_view cp866Source, std::string_view cp866Target);
// Deletes one plain file (never a directory).
FileResult DeletePlainFile(std::string_view cp866Path);
// True when both names lead to the same file on disk.
bool SameFile(std::string_view cp866A, std::string_view cp866B);
