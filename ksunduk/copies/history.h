// The copies of a project as a history: each copy checked against its
// list, two states of the project compared, and the oldest copies named
// by date removed.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ksunduk/copies/catalog.h"
#include "ksunduk/copies/manifest.h"
#include "platform/system/dirs.h"

// What a check of a copy found, path by path (native, "/" between
// folders).
struct CopyFinding {
  enum Kind { Changed, Missing, Extra, Unreadable } kind;
  std::string path;
  int code = 0;  // Unreadable: the system's error number
};

struct CopyCheck {
  bool listed = false;   // the copy has a list
  bool damaged = false;  // its list is cut short or damaged
  bool stopped = false;
  long files = 0;  // files and links its list names
  std::vector<CopyFinding> findings;
};

// Reads every file of the copy and compares it with the copy's list: a
// file whose contents do not match it, one the list names that is not
// there, one there that it does not name (but the copy's ksd_info and
// list).
CopyCheck CheckCopy(const DirHandle& copy, const std::function<bool()>& stopped = {});

// What a copy holds as its list says, or, without one, as its files are
// (their facts, without checksums). False when it cannot be told: the
// list is damaged, or the copy cannot be read.
bool CopyContents(const DirHandle& copy, FileList& files, bool& listed);

// One change between two states: 'A' added, 'D' deleted, 'M' modified.
struct FileChange {
  char mark;
  std::string path;
};
// From the earlier state to the later one, by path: a file of another
// kind, size, modification time, mode, owner or group is modified, and so
// is one whose checksums differ where both are known.
std::vector<FileChange> CompareFiles(const FileList& earlier, const FileList& later, bool checksumsKnown);

// The copies --prune --keep N removes: of the project named (every copy
// when the name is empty), those named by the date their description
// records (DD_MM_YY.KSD, as a copy of the command line is named), but the
// newest `keep` of them and the newest copy of all; the oldest first, so
// that a removal stopped half way leaves the newer ones. The copies whose
// date cannot be read, or that the user named, are never among them.
std::vector<CopyInFolder> CopiesToPrune(const std::vector<CopyInFolder>& copies, const std::string& projectName,
                                        int keep);
// Removes a copy whole: renamed aside first, so that no part of it lists
// as a copy while it goes (or after a run killed meanwhile, whose next
// run removes it).
FileResult RemoveCopy(const DirHandle& project, const CopyInFolder& copy);
