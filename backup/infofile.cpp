#include "backup/infofile.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "platform/convert.h"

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

FileResult ReadInfoFile(std::string_view fileName, BackupDescription& description) {
  TextFile file;
  if (FileResult r = OpenText(file, fileName, TextFileMode::Read); !r.ok()) return r;
  BackupDescription d;
  std::string skipped;
  auto skip = [&](int lines) {
    for (int i = 0; i < lines; ++i) ReadTextLine(file, skipped);
  };
  auto read = [&](std::string& field) { ReadTextLine(file, field); };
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
  FileResult r = CloseText(file);
  if (!r.ok()) return r;
  d.maskCount = IntToStr(static_cast<int16>(MaskCountRead(d)));
  description = d;
  return {};
}
