// Copying a project's files into its copy directory, and a copy back into
// the folder it lies in, without any screen: the log lines go to a
// CopyLog, so the menus and the command line run the same code.
//
// Every entry keeps the name the file system holds (the log shows it in
// CP866, "?" where CP866 lacks a character, control characters escaped);
// a name typed in DOS letters finds the one existing folder or file it
// means, but a destination is never looked up in another letter case, so
// no two files become one (the one exception: a copy made on DOS, below).
// Links are copied as links, and nothing outside the project folder is
// read or written.
//
// A copy is whole or it is not a copy: it is built under a temporary name
// beside its own and renamed into place once everything is on disk, its
// ksd_info written last. One run at a time works in a folder; what a run
// that ended before its time left there (temporary files and folders, a
// copy cut short, a replacement half done) is removed or put back by the
// next one.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "ksunduk/copies/copylog.h"
#include "ksunduk/copies/description.h"
#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"

// What is said of a copy directory that cannot be one: where it is typed,
// and when a description read from a file names it.
inline constexpr std::string_view kRefusedCopyDirectory =
    "Каталог копии должен быть одним именем в каталоге проекта!"_cp;
inline constexpr std::string_view kNotACopyFolder =
    "Каталог существует, но не является копией. Введите другое имя каталога"_cp;

// Another run works in the project folder (the command line from cron, or
// a second screen), and went on working while this one waited.
inline constexpr std::string_view kProjectBusy =
    "В каталоге проекта работает другой запуск программы. Попробуйте позже"_cp;

enum class CopyFolderState {
  Missing,      // nothing of that name yet
  Empty,        // an empty folder: used as it is
  Copy,         // a folder holding a ksd_info
  Unfinished,   // a *.KSD folder without one: a copy cut short, replaced when asked
  OtherFolder,  // any other folder: never touched
  NotAFolder,   // an entry that is no folder (a link to one among them)
};
// What a copy directory's name stands for in the current directory.
CopyFolderState ExamineCopyFolder(std::string_view cp866Name);

// What becomes of a copy (or an unfinished one) that is there already.
enum class ExistingCopy { Keep, AddTo, Replace };

enum class CopyFailure {
  None,
  Refused,         // not one name inside the project folder
  NotACopy,        // an existing folder that is not a copy: left untouched
  Exists,          // a copy is there, and it was to be kept
  Busy,            // another run works in the folder, and went on working
  NotMade,         // the copy directory could not be made, or put in place
  InfoNotWritten,  // the copy is made, but the project's ksd_info could not be written
  NotOnDisk,       // what was copied could not be made durable
  InfoNotCopied,   // ksd_info or the copy's list could not be put into the copy
  Stopped,         // stopped on request (see MakeCopy, RestoreCopy)
};

struct CopyResult {
  CopyFailure failure = CopyFailure::None;
  int code = 0;          // the system's error number, where there is one
  int notCopied = 0;     // entries the log named as not copied (not restored), or as
                         // folders not given their modes and times
  int skippedMasks = 0;  // masks the log named as skipped
};

// How long a run waits for another one working in the same folder.
inline constexpr int kBusyWaitMilliseconds = 2000;

// Makes the copy of the description's masks of the current directory (the
// project folder), with the description as its ksd_info. A copy that is
// there is kept (Exists), added to or replaced; the old copy stays as it
// was until the new one is whole, and goes only then. No mask ever takes
// the project's own ksd_info, a folder that is a copy (one holding a
// ksd_info whose copy directory names it), the copy directory, or a
// temporary entry of this program. Once the copy is in place, the
// project's ksd_info becomes the project description given (none: it
// stays as it is). Stopped (or failed) before that, nothing of the new
// copy is left.
//
// Every copy gets a list of its files (see manifest.h), written before
// it is put in place. A file of the same path, size, modification time,
// mode, owner and group as in the newest copy with a list (its list
// agreeing) is not copied again but linked to that copy's file, which is
// not read: the copies share it. Where the file system cannot link, the
// files are copied, and the log says so once.
CopyResult MakeCopy(const BackupDescription& copy, const BackupDescription* project, ExistingCopy existing,
                    const CopyLog& log);
// Copies every entry of the copy (its folders with their trees, and last
// its ksd_info, onto the project's) into the folder given, over what is
// there; or only the entries the paths given name (native paths in the
// copy, "/" between folders; see FindInCopy), with the folders on their
// way where the project lacks them. A file that already equals the
// copy's is left as it is; one the user may not write is not replaced
// (the log names it). The files are always copied out, never linked to
// the copy's; files that were one in the project (the copy's list says
// which) become one again. In a copy made on DOS (no list, and every name
// in it an upper-case 8.3 name) a name with no exact match where exactly
// one differs only in letter case restores onto that one. Stopped, the
// files restored so far stay restored, the one being restored stays as
// it was.
CopyResult RestoreCopy(const DirHandle& copy, const DirHandle& into, const CopyLog& log,
                       std::span<const std::string> only = {});
// The native path in the copy of a path as typed (a backslash or a slash
// between folders; each part as it is spelled, else the one entry spelled
// so in another letter case); empty when the copy holds none.
std::string FindInCopy(const DirHandle& copy, std::string_view path);

// The files and links the description's masks take in the current
// directory, with their facts but no checksums, as MakeCopy would take
// them; nothing is written or removed, and the log gets only the faults
// (folders that cannot be read, masks skipped).
struct FileList;
CopyResult ListProjectFiles(const BackupDescription& description, FileList& files, const CopyLog& faults);
// A native path as the log shows a name: "\" between folders, control
// characters (and a name's own backslashes) escaped.
std::string ShownPath(std::string_view nativePath);
// The description in a folder's ksd_info (in any letter case); false when
// it has none that can be read.
bool ReadFolderDescription(const DirHandle& folder, BackupDescription& description);
