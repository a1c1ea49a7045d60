/*
 * Turns a copy's file list into text and back, and stores that text in a folder inside the copy.
 * Reading is strict: a wrong heading, count, number or path rejects the whole list, so callers
 * never act on part of one. Entries are written in path order, so equal lists give equal texts,
 * which lets MakeCopy compare a new list with the earlier one as text and share the file.
 */
#include "ksunduk/copies/manifest.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <vector>

namespace {
// The text: a heading, one line per entry, and a last line with their
// count, so that a list cut short is known as such. An entry:
//   KIND MODE OWNER GROUP SIZE SECONDS.NANOSECONDS CHECKSUM LINKGROUP PATH
// KIND F (a file) or L (a link), MODE octal, the rest decimal but the
// checksum; the path last, with its backslashes doubled and control
// characters as \ooo, so that every name is one line.
constexpr std::string_view kHeading = "K_Sunduk file list 1";
constexpr std::string_view kEnd = "end ";
// Longer than any list of a project that fits a disk.
constexpr std::size_t kListLimit = std::size_t{1} << 31;

std::string EscapedPath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and would be
    // escaped as control characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
      out += octal;
    } else {
      if (c == '\\') out += '\\';
      out += c;
    }
  }
  return out;
}

// Reverses EscapedPath. "\012" gives 0, 1, then 1 * 8 + 2 = 10, a line feed. A lone backslash, a
// digit above 7 or an empty result makes the line invalid.
bool UnescapedPath(std::string_view text, std::string& path) {
  path.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      path += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      path += '\\';
      ++i;
    } else if (i + 3 < text.size()) {
      unsigned value = 0;
      for (std::size_t k = 1; k <= 3; ++k) {
        const char d = text[i + k];
        if (d < '0' || d > '7') return false;
        value = value * 8 + static_cast<unsigned>(d - '0');
      }
      // Three octal digits reach 511 ("\777"), more than a byte holds.
      if (value > 0xff) return false;
      path += static_cast<char>(value);
      i += 3;
    } else {
      return false;
    }
  }
  return !path.empty();
}

template <typename Number>
bool TakeNumber(std::string_view& text, Number& number, int base = 10) {
  // A number has to be followed by a blank, and that blank is consumed with it, leaving the text
  // at the next field. On failure the text is not moved.
  const std::size_t end = text.find(' ');
  if (end == std::string_view::npos || end == 0) return false;
  auto [at, error] = std::from_chars(text.data(), text.data() + end, number, base);
  // The conversion must reach the blank exactly, so "12x" is refused instead of being read as 12.
  if (error != std::errc() || at != text.data() + end) return false;
  text.remove_prefix(end + 1);
  return true;
}

bool ReadEntry(std::string_view line, std::string& path, ListedFile& file) {
  if (line.size() < 2 || line[1] != ' ') return false;
  // Missing stands for an unknown letter and is refused on the next line.
  file.facts.kind = line[0] == 'F' ? EntryKind::File : line[0] == 'L' ? EntryKind::Link : EntryKind::Missing;
  if (file.facts.kind == EntryKind::Missing) return false;
  line.remove_prefix(2);
  if (!TakeNumber(line, file.facts.mode, 8) || file.facts.mode > 07777 || !TakeNumber(line, file.facts.owner) ||
      !TakeNumber(line, file.facts.group) || !TakeNumber(line, file.facts.size) || file.facts.size < 0)
    return false;
  const std::size_t dot = line.find('.');
  if (dot == std::string_view::npos) return false;
  // Seconds end at a dot, not a blank, so TakeNumber cannot read them. Should the first dot belong
  // to a later field, the conversion stops short of it and the line is refused.
  auto [at, error] = std::from_chars(line.data(), line.data() + dot, file.facts.modified[0]);
  if (error != std::errc() || at != line.data() + dot) return false;
  line.remove_prefix(dot + 1);
  // The digits are a count of nanoseconds, not a decimal fraction: the writer pads 5 to
  // "000000005", and both read back as 5.
  if (!TakeNumber(line, file.facts.modified[1]) || file.facts.modified[1] < 0 || file.facts.modified[1] > 999999999)
    return false;
  // The checksum takes exactly 32 characters and the blank after it is the 33rd; the length is
  // tested before either is touched.
  if (line.size() < 33 || line[32] != ' ' || !ReadDigest(line.substr(0, 32), file.checksum)) return false;
  line.remove_prefix(33);
  if (!TakeNumber(line, file.group)) return false;
  // Everything left is the path, so blanks in a name need no escape.
  return UnescapedPath(line, path);
}
}  // namespace

std::string FileListText(const FileList& list) {
  std::string text(kHeading);
  text += '\n';
  char line[160];
  for (const auto& [path, file] : list.files) {
    const EntryFacts& f = file.facts;
    std::snprintf(line, sizeof line, "%c %o %u %u %lld %lld.%09lld %s %llu ", f.kind == EntryKind::Link ? 'L' : 'F',
                  f.mode, f.owner, f.group, static_cast<long long>(f.size), static_cast<long long>(f.modified[0]),
                  static_cast<long long>(f.modified[1]), DigestText(file.checksum).c_str(),
                  static_cast<unsigned long long>(file.group));
    text += line;
    // Appended outside the fixed buffer, so a long path cannot be cut by it.
    text += EscapedPath(path);
    text += '\n';
  }
  text += std::string(kEnd) + std::to_string(list.files.size()) + "\n";
  return text;
}

bool ReadFileListText(std::string_view text, FileList& list) {
  list.files.clear();
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    // The last line needs its line feed too, so a text that lost its final byte is refused.
    if (end == std::string_view::npos) return false;  // cut in the middle of a line
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() < 2 || lines.front() != kHeading || !lines.back().starts_with(kEnd)) return false;
  std::size_t count = 0;
  std::string_view number = lines.back().substr(kEnd.size());
  auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), count);
  // Heading and end line are not entries: a list of three files has five lines and ends with "end
  // 3".
  if (error != std::errc() || at != number.data() + number.size() || count != lines.size() - 2) return false;
  std::string path;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    ListedFile file;
    // A path named twice is refused as well. The list may then hold the entries read before the
    // bad line, so it is of use only after true.
    if (!ReadEntry(lines[i], path, file) || !list.files.emplace(path, file).second) return false;
  }
  return true;
}

FileResult ReadFileList(const DirHandle& copy, FileList& list, std::string* text) {
  list.files.clear();
  DirHandle folder;
  std::string bytes;
  FileResult r = OpenSubfolder(copy, kListFolder, folder);
  if (r.ok()) r = ReadFileAt(folder, kListFile, bytes, kListLimit);
  // A file or a link standing where the list's folder would be means that the copy has no list,
  // not that its list is damaged.
  if (r.code == ENOTDIR || r.code == ELOOP) r = {ENOENT};
  if (r.ok() && !ReadFileListText(bytes, list)) r = {EILSEQ};
  // The caller's text is filled only after the list has parsed, and emptied on any error.
  if (text) *text = r.ok() ? std::move(bytes) : std::string();
  return r;
}

FileResult WriteFileList(const DirHandle& copy, std::string_view text) {
  DirHandle folder;
  FileResult r = MakeSubfolder(copy, kListFolder, folder, 0777);
  if (r.ok()) r = WriteNewFile(folder, kListFile, text);
  return r;
}

FileResult ShareFileList(const DirHandle& earlier, const DirHandle& copy) {
  DirHandle from, to;
  FileResult r = OpenSubfolder(earlier, kListFolder, from);
  if (r.ok()) r = MakeSubfolder(copy, kListFolder, to, 0777);
  // If linking fails, the new folder stays, and MakeCopy goes on to write the list into it with
  // WriteFileList.
  if (r.ok()) r = LinkEntry(from, kListFile, to);
  return r;
}

bool IsListFolder(const DirHandle& copy, std::string_view name) {
  DirHandle folder;
  // The name alone does not decide: a folder so named without a regular list file inside counts as
  // ordinary contents of the copy.
  return name == kListFolder && OpenSubfolder(copy, name, folder).ok() && KindOf(folder, kListFile) == EntryKind::File;
}
