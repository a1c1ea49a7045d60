// Directories as DOS offered them: searches with masks, the current
// directory, making and removing directories, the local date and time.
// Names are CP866 inside the programs and UTF-8 on the file system; a
// backslash separates folders as well as a slash.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/cp866.h"  // Cp866Upper
#include "platform/system/files.h"

// Case-insensitive CP866 ordering, ties broken by the bytes.
bool Cp866NameLess(std::string_view a, std::string_view b);

// A DOS mask against one name, ignoring case: "*" any run of characters,
// "?" exactly one; a mask ending in ".*" also matches a name without that
// extension, so "*.*" matches every name.
bool MatchesMask(std::string_view name, std::string_view mask);
bool HasWildcards(std::string_view path);

struct DirEntry {
  std::string name;  // CP866, without the folder
  bool isDirectory = false;
};

// The entries of every kind (files, directories, hidden ones, links) in the
// mask's folder whose names match its last part, sorted case-insensitively.
// "." and ".." are left out, and so are names CP866 cannot spell (the
// programs could not address them). The folder is found case-insensitively.
// A folder that cannot be read to its end gives the error, and the
// entries read before it.
FileResult FindEntries(std::string_view cp866Mask, std::vector<DirEntry>& entries);

// True when an entry of that name exists (found case-insensitively).
bool EntryExists(std::string_view cp866Path);
bool IsDirectory(std::string_view cp866Path);
// A new directory keeps the name as typed; a name that exists in any
// letter case gives EEXIST.
FileResult MakeDirectory(std::string_view cp866Path);
FileResult ChangeDirectory(std::string_view cp866Path);
// The current directory as CP866 (characters CP866 lacks shown as "?");
// empty when it cannot be read.
std::string CurrentDirectory();

// A folder held open: it stays the same folder however its name is
// spelled, and even when it is renamed meanwhile.
struct DirHandle {
  int fd = -1;
  DirHandle() = default;
  DirHandle(DirHandle&& other) noexcept : fd(other.fd) { other.fd = -1; }
  DirHandle& operator=(DirHandle&& other) noexcept;
  DirHandle(const DirHandle&) = delete;
  DirHandle& operator=(const DirHandle&) = delete;
  ~DirHandle();
};

FileResult OpenCurrentDirectory(DirHandle& folder);
// The folder of a path as typed (found case-insensitively, as DOS did).
FileResult OpenDirectory(std::string_view cp866Path, DirHandle& folder);
FileResult ChangeDirectory(const DirHandle& folder);

struct LocalDateTime {
  int year = 0, month = 0, day = 0;  // month and day from 1
  int dayOfWeek = 0;                 // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};
LocalDateTime CurrentDateTime();
