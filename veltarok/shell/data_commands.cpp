/*
 * Asks for a file name, then writes gProject to that file or reads it back, and reports the
 * outcome in a banner or an alert. Both commands follow one path: an empty name ends them
 * silently, .dat is added to the name, and the project's file name is updated after a successful
 * transfer.
 */
#include "veltarok/shell/data_commands.h"

#include <string>

#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"
#include "platform/system/lookup.h"
#include "ui/alert.h"
#include "ui/file_prompt.h"
#include "ui/screen.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"

void SaveDataFile() {
  std::string name = PromptFileName("СОХРАНЕНИЕ ДАННЫХ В ФАЙЛ"_cp, "Сохранить данные в файл?          .DAT"_cp, 47,
                                    "temp", kUndefinedText);
  if (name.empty()) return;
  // Loading takes no name with a wildcard: a file saved so could never be loaded.
  if (HasWildcards(name)) {
    ShowBanner("ОШИБКА!!! в имени файла не может быть знаков * и ?"_cp, 12, kBannerAlert);
    WaitKey();
    return;
  }
  std::string fileName = name + ".dat";
  FileResult result = WriteDataFile(fileName, gProject);
  if (!result.ok()) {
    ShowFileErrorAlert(fileName, result.code);
    return;
  }
  // Reached only when the write succeeded, so a failed save does not get here to replace the
  // earlier name.
  gProject.dataFileName = fileName;
  ShowBanner(std::string("Данные благополучно сохранены в файле '"_cp) + fileName + "'", 12, kBannerPrompt);
  WaitKey();
}

void LoadDataFile() {
  std::string name = PromptFileName("ЗАГРУЗКА ДАННЫХ ИЗ ФАЙЛА"_cp, "Загрузить данные из файла?          .DAT "_cp, 47,
                                    "", kUndefinedText);
  if (name.empty()) return;
  std::string fileName = name + ".dat";
  if (!NamedFileExists(fileName)) {
    ShowBanner("ОШИБКА!!! такого файла не существует"_cp, 12, kBannerAlert);
    WaitKey();
    return;
  }
  FileResult result = ReadDataFile(fileName, gProject);
  if (!result.ok()) {
    ShowFileErrorAlert(fileName, result.code);
    return;
  }
  // Set after the read, because ReadDataFile works on the same gProject that holds the name.
  gProject.dataFileName = fileName;
  ShowBanner(std::string("Данные благополучно загружены из файла '"_cp) + fileName + "'", 12, kBannerPrompt);
  WaitKey();
}
