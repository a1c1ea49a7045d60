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
}  // namespace

FileResult WriteInfoFile(std::string_view fileName, const BackupDescription& d) {
  if (fileName.empty()) return {};
  TextFile file;
  if (FileResult r = OpenText(file, fileName, TextFileMode::Replace); !r.ok()) return r;
  auto entry = [&](std::string_view key, std::string_view value) {
    WriteTextLine(file, key);
    WriteTextLine(file, value);
    WriteTextLine(file, "");
  };
  WriteTextLine(file, "Файл параметров для программы K_Sunduk 1.00"_cp);
  WriteTextLine(file, "Разработка: Vatrusin Inc."_cp);
  WriteTextLine(file, "Пожалуйста не изменяйте данные в этом файле"_cp);
  WriteTextLine(file, "");
  StopPoint("info");
  entry("[PROJECT_NAME]", d.projectName);
  entry("[PROJECT_VERSION]", d.projectVersion);
  entry("[PROGRAMMING_ENVIRONMENT]", d.programmingEnvironment);
  entry("[DATE_BACKUP]", d.dateBackup);
  entry("[TIME_BACKUP]", d.timeBackup);
  entry("[BACKUP_DIRECTORY]", d.backupDirectory);
  WriteTextLine(file, "[CHANGES_INFO]");
  for (const std::string& line : d.changesInfo) WriteTextLine(file, line);
  WriteTextLine(file, "");
  WriteTextLine(file, "[BACKUP_MASK]");
  WriteTextLine(file, d.maskCount);
  int inUse = MasksInUse(d);
  for (int i = 1; i <= kMaskPlaces; ++i) WriteTextLine(file, i <= inUse ? std::string_view(d.masks[i]) : "");
  return CloseText(file);
}

namespace {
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
}  // namespace

void ReadInfoText(std::string_view text, BackupDescription& description) {
  BackupDescription d;
  std::size_t at = 0;
  auto skip = [&](int lines) {
    for (int i = 0; i < lines; ++i) NextLine(text, at);
  };
  auto read = [&](std::string& field) { field = NextLine(text, at); };
  skip(5);
  for (std::string* field : {&d.projectName, &d.projectVersion, &d.programmingEnvironment, &d.dateBackup,
                             &d.timeBackup, &d.backupDirectory}) {
    read(*field);
    skip(2);
  }
  for (std::string& line : d.changesInfo) read(line);
  skip(2);
  read(d.maskCount);
  for (int i = 1; i <= kMaskPlaces; ++i) read(d.masks[i]);
  d.maskCount = IntToStr(static_cast<int16>(MaskCountRead(d)));
  description = d;
}

FileResult ReadInfoFile(std::string_view fileName, BackupDescription& description) {
  std::string text;
  if (FileResult r = ReadFileBytes(fileName, text, kInfoFileLimit); !r.ok()) return r;
  ReadInfoText(text, description);
  return {};
}
