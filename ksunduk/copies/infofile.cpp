#include "ksunduk/copies/infofile.h"

#include <algorithm>
#include <string>

#include "platform/dos/convert.h"
#include "platform/dos/cp866.h"
#include "platform/system/stop_signals.h"

namespace {
// The masks in use of a description read from a file: the count as the
// number it spells, blanks around it as hand edits leave them; when the
// line is no number, every place up to the last that holds a mask, so
// that no mask is lost at the next write.
int MaskCountRead(const BackupDescription& d) {
  int32 count = 0;
  if (ParseLong(TrimmedText(d.maskCount), count) == 0) return std::clamp<int32>(count, 0, kMaskPlaces);
  int last = 0;
  for (int i = 1; i <= kMaskPlaces; ++i)
    if (!TrimmedText(d.masks[i]).empty()) last = i;
  return last;
}

// The head of every info file, its first line the file format's, whichever
// version of the program writes it.
constexpr std::string_view kHeadLines[] = {"Файл параметров для программы K_Sunduk 1.00"_cp,
                                           "Разработка: Vatrusin Inc."_cp,
                                           "Пожалуйста не изменяйте данные в этом файле"_cp, ""};

// The 47 lines in file order. The writer and the reader walk the same
// list, so the two can never disagree about a position: the fixed lines
// are written and skipped when read, the values taken by position.
template <typename Description, typename Visitor>
void VisitInfoLines(Description& d, Visitor& v) {
  for (std::string_view line : kHeadLines) v.Fixed(line);
  auto entry = [&](std::string_view key, auto& value) {
    v.Fixed(key);
    v.Value(value);
    v.Fixed("");
  };
  entry("[PROJECT_NAME]", d.projectName);
  entry("[PROJECT_VERSION]", d.projectVersion);
  entry("[PROGRAMMING_ENVIRONMENT]", d.programmingEnvironment);
  entry("[DATE_BACKUP]", d.dateBackup);
  entry("[TIME_BACKUP]", d.timeBackup);
  entry("[BACKUP_DIRECTORY]", d.backupDirectory);
  v.Fixed("[CHANGES_INFO]");
  for (auto& line : d.changesInfo) v.Value(line);
  v.Fixed("");
  v.Fixed("[BACKUP_MASK]");
  v.Value(d.maskCount);
  for (int i = 1; i <= kMaskPlaces; ++i) v.Mask(i, d.masks[i]);
}

struct LineWriter {
  TextFile& file;
  int masksInUse;
  void Fixed(std::string_view line) { WriteTextLine(file, line); }
  void Value(const std::string& value) { WriteTextLine(file, value); }
  // A place beyond the count holds no mask, whatever is left in it.
  void Mask(int place, const std::string& mask) { WriteTextLine(file, place <= masksInUse ? mask : std::string()); }
};

// The next line of the text, as ReadTextLine reads a file's: up to LF,
// without its CR, cut at 255 characters; a Ctrl-Z ends the text. Lines
// past the end are empty.
std::string NextLine(std::string_view text, std::size_t& at) {
  std::size_t end = std::min(text.find_first_of("\n\x1A", at), text.size());
  std::string line(text.substr(std::min(at, end), std::min<std::size_t>(end - std::min(at, end), 255)));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  at = end < text.size() && text[end] == '\n' ? end + 1 : text.size();
  return line;
}

struct LineReader {
  std::string_view text;
  std::size_t at = 0;
  void Fixed(std::string_view) { NextLine(text, at); }
  void Value(std::string& value) { value = NextLine(text, at); }
  void Mask(int, std::string& mask) { Value(mask); }
};
}  // namespace

FileResult WriteInfoFile(std::string_view fileName, const BackupDescription& d) {
  if (fileName.empty()) return {};
  TextFile file;
  if (FileResult r = OpenText(file, fileName, TextFileMode::Replace); !r.ok()) return r;
  StopPoint("info");
  LineWriter writer{file, MasksInUse(d)};
  VisitInfoLines(d, writer);
  return CloseText(file);
}

void ReadInfoText(std::string_view text, BackupDescription& description) {
  BackupDescription d;
  LineReader reader{text};
  VisitInfoLines(d, reader);
  d.maskCount = IntToStr(static_cast<int16>(MaskCountRead(d)));
  description = d;
}

FileResult ReadInfoFile(std::string_view fileName, BackupDescription& description) {
  std::string text;
  if (FileResult r = ReadFileBytes(fileName, text, kInfoFileLimit); !r.ok()) return r;
  ReadInfoText(text, description);
  return {};
}
