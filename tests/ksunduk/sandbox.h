// A temporary project folder the backup tests run in: made and entered on
// construction, left and removed on destruction.
#pragma once
#include <string>

#include "ksunduk/copies/description.h"
#include "tests/support/scratch_dir.h"

// A K_Sunduk state whose start and copies directory is the scratch folder.
struct Sandbox : ScratchDir {
  Sandbox() : ScratchDir("ksd_test") {
    gKSunduk = KSundukState{};
    OpenCurrentDirectory(gKSunduk.startFolder);
    gKSunduk.startDirectory = root.string();
    gKSunduk.copiesDirectory = root.string();
  }
};

// A complete description: name, version, environment, date, time, one mask.
inline BackupDescription SampleDescription() {
  BackupDescription d;
  SetDefaultDescription(d);
  d.projectName = "Kassa";
  d.projectVersion = "1.00";
  d.programmingEnvironment = "DOS C 3.1";
  d.dateBackup = "05_01_02";
  d.timeBackup = "09:07";
  d.backupDirectory = "05_01_02.KSD";
  return d;
}
