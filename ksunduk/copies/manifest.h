// The list of a copy's files, which every copy this program makes holds:
// each file and link with its size, modification time, mode, owner and
// group, a checksum of its contents, and which of them were one file under
// several names in the project. It lets a copy be checked, compared and
// shared with the next one without reading it.
//
// It lives in a folder of the copy, so that the old program, which
// restores a copy with "copy *.*", never carries it into the project; its
// names are DOS names, so that DOS sees them as they are. No mask takes an
// entry of the project folder of that name, and no restore writes it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/system/checksum.h"
#include "platform/system/dirs.h"
#include "platform/system/tree.h"

inline constexpr std::string_view kListFolder = "KSD_LIST";
inline constexpr std::string_view kListFile = "FILES.LST";

struct ListedFile {
  EntryFacts facts;  // kind (a file or a link), size, modification time, mode, owner, group
  Digest128 checksum;
  std::uint64_t group = 0;  // 0: a file on its own; else one of the names of one file
};

struct FileList {
  // By native path from the copy's top, "/" between folders.
  std::map<std::string, ListedFile> files;
};

std::string FileListText(const FileList& list);
// False when the text is no whole list (cut short, or damaged).
bool ReadFileListText(std::string_view text, FileList& list);

// The copy's list: ENOENT when it has none, EILSEQ when it is damaged.
FileResult ReadFileList(const DirHandle& copy, FileList& list, std::string* text = nullptr);
// Puts the list into a copy being made (where it has none yet).
FileResult WriteFileList(const DirHandle& copy, std::string_view text);
// Links the list of the earlier copy into the one being made, when the
// two are the same text.
FileResult ShareFileList(const DirHandle& earlier, const DirHandle& copy);
// True when the entry of a copy's top folder is its list's folder.
bool IsListFolder(const DirHandle& copy, std::string_view name);
