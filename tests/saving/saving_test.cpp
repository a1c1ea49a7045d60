// Every file the programs write keeps what the user set on it: the mode,
// the owner and group, a link to elsewhere; a file the user may not write
// is refused with the file alert and left as it was; a new file gets what
// the umask gives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ksunduk/screens/shell.h"
#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/blocks/block1.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/calc_sequence.h"
#include "veltarok/shell/data_commands.h"
#include "veltarok/shell/report_commands.h"

namespace fs = std::filesystem;

namespace {
const std::string kOld = "old\r\n";
constexpr uid_t kOtherOwner = 65534;  // whom root's fixtures belong to

struct Kind {
  const char* name;
  const char* file;
  bool inPlace;                           // written where it is rather than replaced by a new file
  void (*prepare)(const fs::path& work);  // what the save needs beside its file
  void (*save)();                         // as the user's command does it, until its next key wait
};

void Nothing(const fs::path&) {}
void BlockFiles(const fs::path& work) {
  for (const char* name : {"block1.txt", "block21.txt", "block211.txt", "block22.txt", "block31.txt", "block32.txt",
                           "block4.txt", "block5.txt", "block6.txt", "block7.txt"})
    ScratchDir::Put(work / name, "");
}

void SaveData() {
  ScriptKey(kKeyEnter);  // the offered name, temp
  SaveDataFile();
}
void CalculateBlock1() { RunCalculateSequence(Block(BlockId::Block1)); }
void SaveReport() {
  gProject.reportBaseName = "r";
  ScriptKey(kKeyEnter);
  CreateFullReport();
}
void LeaveKSunduk() {
  StartKSunduk();
  ScriptKey(kKeyEsc);  // the exit question, answered "Да"
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);
  RunMainMenu();
}

const Kind kKinds[] = {
    {"data file", "temp.dat", false, Nothing, SaveData},
    {"block file", "block1.txt", true, Nothing, CalculateBlock1},
    {"joined report", "r.txt", false, BlockFiles, SaveReport},
    {"ksd_info", "ksd_info", false, Nothing, LeaveKSunduk},
};

enum class Outcome { Saved, Refused, ReplacingRefused /* a kind written in place is saved */ };

struct Target {
  const char* name;
  // The old file at work/name; the bytes live in the returned file.
  fs::path (*make)(const fs::path& work, const std::string& name);
  Outcome asUser, asRoot;
};

fs::path WithMode(const fs::path& file, int mode) {
  ScratchDir::Put(file, kOld);
  fs::permissions(file, static_cast<fs::perms>(mode));
  return file;
}
fs::path Private(const fs::path& work, const std::string& name) { return WithMode(work / name, 0600); }
fs::path ReadOnly(const fs::path& work, const std::string& name) { return WithMode(work / name, 0444); }
fs::path LinkElsewhere(const fs::path& work, const std::string& name) {
  fs::path target = WithMode(work.parent_path() / "other" / name, 0640);
  fs::create_symlink("../other/" + name, work / name);
  return target;
}
fs::path NoFileYet(const fs::path& work, const std::string& name) { return work / name; }
fs::path InLockedFolder(const fs::path& work, const std::string& name) {
  fs::path file = WithMode(work / name, 0644);
  fs::permissions(work, static_cast<fs::perms>(0555));
  return file;
}

const Target kTargets[] = {
    {"a 0600 file", Private, Outcome::Saved, Outcome::Saved},
    {"a 0444 file", ReadOnly, Outcome::Refused, Outcome::Refused},
    {"a link to a file in another folder", LinkElsewhere, Outcome::Saved, Outcome::Saved},
    {"a file in a folder the user cannot write", InLockedFolder, Outcome::ReplacingRefused, Outcome::Saved},
    {"no file yet", NoFileYet, Outcome::Saved, Outcome::Saved},
};

void SaveOnto(const Kind& kind, const Target& target, const fs::path& base, bool asRoot) {
  SCOPED_TRACE(std::string(kind.name) + " onto " + target.name + (asRoot ? ", as root" : ", as an ordinary user"));
  fs::path work = base / "work";
  fs::create_directories(work);
  kind.prepare(work);
  fs::path bytes = target.make(work, kind.file);
  struct stat before {};
  if (fs::exists(bytes)) {
    if (asRoot) {
      // Root saves a file that belongs to someone else.
      for (const fs::path& p : {bytes, work / kind.file}) ASSERT_EQ(0, ::lchown(p.c_str(), kOtherOwner, kOtherOwner));
    }
    ASSERT_EQ(0, ::stat(bytes.c_str(), &before));
  } else {
    // What any new file of the saver gets.
    mode_t mask = ::umask(0);
    ::umask(mask);
    before.st_mode = 0666 & ~mask;
    before.st_uid = ::geteuid();
    before.st_gid = ::getegid();
  }

  fs::current_path(work);
  ScriptReset();
  ResetProjectData(gProject);
  try {
    kind.save();
  } catch (const KeyScriptExhausted&) {
    // at the alert, the closing panel or the viewer
  }
  fs::current_path(base);

  Outcome outcome = asRoot ? target.asRoot : target.asUser;
  bool refused = outcome == Outcome::Refused || (outcome == Outcome::ReplacingRefused && !kind.inPlace);
  std::string alert = std::string("ОШИБКА!!! Файл '") + kind.file + "': доступ запрещен (код 13)";
  std::string row = RowUtf8(12);
  if (refused) {
    EXPECT_EQ(kOld, ScratchDir::Get(bytes));
    EXPECT_NE(row.find(alert), std::string::npos) << row;
  } else {
    std::string now = ScratchDir::Get(bytes);
    EXPECT_NE(kOld, now);
    EXPECT_FALSE(now.empty());
    EXPECT_EQ(row.find("ОШИБКА!!! Файл '"), std::string::npos) << row;
  }
  struct stat after {};
  ASSERT_EQ(0, ::stat(bytes.c_str(), &after));
  EXPECT_EQ(before.st_mode & 07777, after.st_mode & 07777);
  EXPECT_EQ(before.st_uid, after.st_uid);
  EXPECT_EQ(before.st_gid, after.st_gid);
  if (bytes != work / kind.file) {
    ASSERT_TRUE(fs::is_symlink(work / kind.file)) << "the link was replaced by a plain file";
    EXPECT_EQ(fs::path("../other") / kind.file, fs::read_symlink(work / kind.file));
    EXPECT_EQ(std::set<std::string>{kind.file}, ScratchDir::Names(bytes.parent_path()));  // no temporary left
  }
}

void SaveEveryKindOntoEveryTarget(bool asRoot) {
  ::unsetenv("VELTAROK_VIEWER");
  fs::path root = fs::current_path();
  int n = 0;
  for (const Kind& kind : kKinds)
    for (const Target& target : kTargets) SaveOnto(kind, target, root / std::to_string(++n), asRoot);
}
}  // namespace

TEST(Saving, EveryKindOfFileOntoWhatTheUserSetUp) {
  EXPECT_TRUE(RunAsOrdinaryUser([] { SaveEveryKindOntoEveryTarget(false); }));
  if (::geteuid() == 0) {
    ScratchDir dir;
    SaveEveryKindOntoEveryTarget(true);
  }
}
