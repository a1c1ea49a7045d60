// Text files as the DOS programs kept them: CP866 lines ended by CR LF.
// Names are CP866 inside the programs and UTF-8 on the file system.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The outcome of a file operation: 0, or the system's error number.
struct FileResult {
  int code = 0;
  bool ok() const { return code == 0; }
};

// A failed operation on a named file, handed to whoever presents it: an
// alert on the screen, a message on standard error without one. No fault
// when the code is 0.
struct FileFault {
  std::string fileName;  // CP866, as the operation was given it
  int code = 0;
  bool ok() const { return code == 0; }
};
// The fault of an operation on that file; none when it succeeded.
FileFault FaultOf(std::string_view cp866FileName, FileResult result);

// The reason for an error number, as CP866 text: in Russian for the
// common ones, else the system's own words.
std::string FileErrorReason(int code);

// A file name as the file system needs it (UTF-8).
std::string NativePath(std::string_view cp866Path);
// The system's error number of the call that just failed, or the
// fallback when it left none.
int ErrnoOr(int fallback);

// How much of a name is looked up as DOS found it: the last part only
// (a file of the programs), or every folder of a DOS path, a backslash
// separating folders as well as a slash.
enum class PathLookup { Name, Folders };
// The native path of an existing file or directory: each part looked up
// exactly, else in any letter case; a part that does not exist stays as
// given (a new file keeps the name as typed).
std::string ResolvePath(std::string_view cp866Path, PathLookup lookup = PathLookup::Name);
// The path with every backslash turned into a slash (CP866 still).
std::string SlashPath(std::string_view cp866Path);

// A name that is not there as spelled is looked for in another letter
// case by reading its folder. While a FolderListings lives, each folder
// is read once and its names are kept, for work that runs in one go (a
// report from the command line), where a folder of many files would
// otherwise be read for every name. Without one every look-up reads
// afresh, as the screens need: the user may change a folder meanwhile.
struct FolderListings {
  bool owner;  // the outermost one keeps the names
  FolderListings();
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;
};
// A folder just made holds nothing but what the work puts in it under
// names as spelled: while a FolderListings lives, it is not read to look
// a name up in it.
void NoteNewFolder(std::string_view cp866Path);
// What the file layer has done since the start that grows with a folder's
// size or waits for the disk, for the tests that keep it small.
struct FileWorkCounts {
  long folderReadsForNames = 0;
  long syncs = 0;  // of file contents: a replacing save, or files replaced together
};
FileWorkCounts CountedFileWork();

// The name of what this process writes before it is whole, beside the
// name it is to get: ".~PID.N" (N counting up). A folder that is to get
// its name back should the process end before it is renamed again is
// named ".~PID.N~NAME~".
std::string TemporaryName(std::string_view givesBack = {});
struct TemporaryNameInfo {
  bool temporary = false;  // a name of the form above
  bool leftover = false;   // and its process is no longer running
  std::string givesBack;   // the name it is to get back, or empty
};
// Also knows the names ".ksdPID.N" that earlier versions gave files.
TemporaryNameInfo ExamineTemporaryName(std::string_view name);

enum class TextFileMode { Read, Create, Append, Replace, ReplaceLater };

struct TextFile {
  std::FILE* fp = nullptr;
  TextFileMode mode = TextFileMode::Read;
  std::string path;      // native
  std::string tempPath;  // Replace: written here, renamed over path on close
  int error = 0;         // first write error, reported by CloseText
  bool atEnd = false;
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();  // an unclosed file is abandoned: a Replace leaves the old file
};

// Read: existing files are looked up case-insensitively. Replace: a
// temporary file in the same directory, renamed over the old one by a
// successful CloseText, so a failed save leaves the old file intact
// (ReplaceLater: by CommitReplacements, with others); it
// takes the old file's mode, and its owner and group where that is
// allowed; a link is followed and its final target replaced; a device or
// a pipe is written where it is. Create and Append write in place; a pipe
// without a reader is refused (ENXIO) rather than waited for. Every writing mode refuses (EACCES) a file the
// user may not write, even where root could.
FileResult OpenText(TextFile& file, std::string_view cp866Path, TextFileMode mode);
// The next line without its line end (CR LF or LF; a final Ctrl-Z ends the
// file), cut to maxLength characters. False at the end of the file.
bool ReadTextLine(TextFile& file, std::string& line, std::size_t maxLength = 255);
// True after the last line was read (as DOS Eof after a Readln).
bool TextAtEnd(TextFile& file);
// Text held in memory, read line by line exactly as a file's lines are.
struct TextLines {
  std::string_view bytes;
  std::size_t at = 0;
  bool atEnd = false;
};
bool ReadTextLine(TextLines& text, std::string_view& line, std::size_t maxLength = 255);
bool TextAtEnd(TextLines& text);
// Which existing file a name leads to, looked up as Read looks it up;
// none (all 0) when it leads to none.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
FileIdentity IdentifyFile(std::string_view cp866Path);
// True when both names, looked up as Read looks them up, lead to one
// existing file.
bool SameFile(std::string_view cp866A, std::string_view cp866B);
// The whole of a plain file as it is, looked up as Read looks it up; a
// file longer than the limit gives its start.
FileResult ReadFileBytes(std::string_view cp866Path, std::string& bytes, std::size_t limit = std::string::npos);
// Writes the text and CR LF; errors are kept for CloseText.
void WriteTextLine(TextFile& file, std::string_view line);
// Writes the bytes as they are.
void WriteTextRaw(TextFile& file, std::string_view bytes);
// Flushes and closes (Replace: syncs and renames). The first error of any
// write or of closing.
FileResult CloseText(TextFile& file);

// Files that replace their old ones together, once all are written: each
// written under a temporary name beside the file it replaces
// (ReplaceLater), then all made durable by one sync of their file system
// and renamed into place. What is not renamed is removed.
struct Replacements {
  struct Pending {
    std::string name;             // CP866, as opened
    std::string temporary, path;  // native
  };
  std::vector<Pending> files;
  Replacements() = default;
  Replacements(const Replacements&) = delete;
  Replacements& operator=(const Replacements&) = delete;
  ~Replacements();
};
// Closes a file opened with ReplaceLater and keeps it for the commit; the
// first error of its writing or closing (the new file is then removed).
FileResult CloseReplacement(TextFile& file, std::string_view cp866Name, Replacements& later);
// One sync for every file kept, then each renamed over the file it
// replaces, then their folders synced. The first that failed; the files
// not renamed by then are removed.
FileFault CommitReplacements(Replacements& later);
// Empties a file where it is (links, mode and owner stay), with the same
// refusal as the writing modes; a missing file is no error. A pipe or a
// device of that name is removed instead.
FileResult EraseTextFile(std::string_view cp866Path);
