// Copying a project's files into its copy directory, and a copy back into
// the folder it lies in, without any screen: the log lines go to a
// CopyLog, so the menus and the command line run the same code.
//
// Every entry keeps the name the file system holds (the log shows it in
// CP866, "?" where CP866 lacks a character); a name typed in DOS letters
// finds the one existing folder or file it means, but a destination is
// never looked up in another letter case, so no two files become one.
// Links are copied as links, and nothing outside the project folder is
// read or written.
#pragma once
#include <string_view>

#include "backup/copylog.h"
#include "backup/description.h"
#include "platform/dirs.h"

enum class CopyFolderState { Missing, Copy, OtherFolder, NotAFolder };
// What a copy directory's name stands for in the current directory:
// nothing yet, a copy (a folder holding a ksd_info), another folder, or
// an entry that is no folder (a link to one among them).
CopyFolderState ExamineCopyFolder(std::string_view cp866Name);

enum class CopyFailure {
  None,
  Refused,         // not one name inside the project folder
  NotACopy,        // an existing folder that is not a copy: left untouched
  NotMade,         // the copy directory could not be made
  InfoNotWritten,  // the project's ksd_info could not be written
  NotOnDisk,       // what was copied could not be made durable
  InfoNotCopied,   // ksd_info could not be put into the copy
};

struct CopyResult {
  CopyFailure failure = CopyFailure::None;
  int code = 0;       // the system's error number, where there is one
  int notCopied = 0;  // entries the log named as not copied
};

// Makes the copy of the description's masks of the current directory (the
// project folder) and puts the description into it as ksd_info, written
// in the project first. An existing copy is emptied first when asked,
// else added to. The masks' files are on disk before ksd_info is put in,
// so a copy holding a ksd_info is whole.
CopyResult MakeCopy(const BackupDescription& description, bool emptyExisting, const CopyLog& log);
// Copies every entry of the copy (its folders with their trees, and its
// ksd_info) into the folder given, over what is there.
CopyResult RestoreCopy(const DirHandle& copy, const DirHandle& into, const CopyLog& log);
