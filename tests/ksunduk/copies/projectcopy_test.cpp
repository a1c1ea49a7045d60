/*
 * Runs MakeCopy and RestoreCopy on real folders and judges them by log, result and the tree left
 * behind. After the plain round trip, the tests stop a copy midway, put folders in its way, plant
 * leftovers of ended runs and take read or write rights away. Where contents alone would not tell,
 * they compare inodes, blocks and times. Tests of the fixture run inside proj with a sentinel file
 * beside it; the ones about user rights build their own project, partly under an ordinary user. A
 * finished copy holds KSD_LIST and ksd_info next to the project's entries.
 */
#include "ksunduk/copies/projectcopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <vector>

#include "ksunduk/copies/infofile.h"
#include "platform/dos/cp866.h"
#include "platform/system/tree.h"
#include "tests/ksunduk/sandbox.h"
#include "tests/support/ordinary_user.h"

namespace fs = std::filesystem;

namespace {
// The log of a copy or a restore, line by line, in UTF-8.
struct CapturedLog {
  std::vector<std::string> lines;
  // The lambda keeps a pointer to this object. Lines go to the CapturedLog that was built first,
  // even if its log member is handed on, so that object must outlive the call that writes to it.
  CopyLog log{[this](std::string_view line) { lines.push_back(Cp866ToUtf8(line)); }};
  // The whole line must be equal, with the eight blanks that lead the totals.
  bool Has(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  // What the log named as not copied.
  std::set<std::string> NotCopied() const {
    // Takes the text before the marker: "locked.dat - не скопирован: ..." gives "locked.dat".
    // Repeated names fall together in the set.
    std::set<std::string> names;
    for (const std::string& l : lines)
      if (std::size_t at = l.find(" - не скопирован: "); at != std::string::npos) names.insert(l.substr(0, at));
    return names;
  }
  std::string All() const {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
};

// Every entry below a folder, as bytes: files by their mode, time and
// contents, links by their target text, folders by their mode, other
// entries by their kind. Entries at the top level named in `leftOut` are
// not looked at.
std::map<std::string, std::string> Snapshot(const fs::path& root, const std::set<std::string>& leftOut = {}) {
  std::map<std::string, std::string> tree;
  // Links to folders are not entered, which is this iterator's default. Otherwise a link that
  // leads upwards could pull the tree above it into the map.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // Drops the root and the slash after it, so give the root without a trailing slash. With root
    // "." the path "./src/u0.pas" becomes "src/u0.pas".
    std::string relative = it->path().string().substr(root.string().size() + 1);
    if (leftOut.count(relative)) {
      // Needed besides the continue, or the next step would go into the folder and list contents
      // whose paths are not in leftOut.
      it.disable_recursion_pending();
      continue;
    }
    // The status of the entry itself, not of a link's target. Pipes end up as "other" below and
    // are not opened, which could block the test.
    fs::file_status st = it->symlink_status();
    std::string mode = std::to_string(static_cast<int>(st.permissions())) + " ";
    if (fs::is_symlink(st))
      tree[relative] = "link to " + fs::read_symlink(it->path()).string();
    else if (fs::is_regular_file(st))
      tree[relative] = "file " + mode + std::to_string(fs::last_write_time(it->path()).time_since_epoch().count()) +
                       " " + ScratchDir::Get(it->path());
    else
      tree[relative] = fs::is_directory(st) ? "folder " + mode : "other";
  }
  return tree;
}

// Fills the places from 1 on and sets the count to match: {"*.*", "src"} gives maskCount "2",
// masks[1] "*.*" and masks[2] "src". What the sample set elsewhere is kept.
BackupDescription WithMasks(std::initializer_list<const char*> masks) {
  BackupDescription d = SampleDescription();
  d.maskCount = std::to_string(masks.size());
  int i = 0;
  for (const char* mask : masks) d.masks[++i] = Utf8ToCp866(mask);
  return d;
}

// A project folder with one file, a sentinel file beside it, and the
// project as the current directory.
class ProjectCopyTest : public ::testing::Test {
 protected:
  Sandbox box;
  // Changing into proj comes last, as the paths before it start at the sandbox root.
  void SetUp() override {
    Sandbox::Put("sentinel.txt", "beside the project");
    Sandbox::Put("proj/main.pas", "program main;");
    fs::current_path("proj");
  }
  // Makes the copy; the copy folder is then "05_01_02.KSD".
  static CapturedLog Copy(const BackupDescription& d, ExistingCopy existing = ExistingCopy::AddTo,
                          CopyFailure expected = CopyFailure::None) {
    CapturedLog log;
    // Uses EXPECT because gtest's fatal assertions need a function returning void. The log goes
    // into the message, and the test carries on with the lines it gets.
    EXPECT_EQ(MakeCopy(d, &d, existing, log.log).failure, expected) << log.All();
    return log;
  }
  void ExpectSentinel() const { EXPECT_EQ(ScratchDir::Get(box.root / "sentinel.txt"), "beside the project"); }
  // Runs after each test of the fixture, so harm done beside the project is noticed even where a
  // test does not ask. Calls inside a test just point closer to the step at fault.
  void TearDown() override { ExpectSentinel(); }
};

// The target is the copy's parent folder, so callers pass a path that has one, as proj/OLD.KSD.
// True means that the restore as a whole did not fail; entries left out are told by the log. Lines
// still arrive through the const reference, as the callback has its own pointer.
bool Restore(const fs::path& copy, const CapturedLog& log) {
  DirHandle copyFolder, into;
  if (!OpenDirectory(Utf8ToCp866(copy.string()), copyFolder).ok() ||
      !OpenDirectory(Utf8ToCp866(copy.parent_path().string()), into).ok())
    return false;
  return RestoreCopy(copyFolder, into, log.log).failure == CopyFailure::None;
}
}  // namespace

TEST(ProjectCopy, TheTreeComesBackExceptWhatTheLogNamedAsNotCopied) {
  // As an ordinary user, so that the unreadable file is unreadable.
  EXPECT_TRUE(RunAsOrdinaryUser([] {
    // Link keeps its target text in data. Untouched marks what no mask takes and no damage
    // reaches.
    enum Kind { File, Link, Pipe, Unreadable, Untouched };
    struct Item {
      std::string path;  // in the project, as bytes
      Kind kind;
      std::string data;  // contents or link target
    };
    const std::vector<Item> items = {
        {"UPPER.TXT", File, "upper case"},  // a pair that differs only in case
        {"upper.txt", File, "lower case"},
        {"café.txt", File, "a name CP866 cannot spell"},
        {"bad\xff\xfe.txt", File, "a name that is not UTF-8"},
        {"back\\slash.txt", File, "a backslash in the name"},
        {std::string(246, 'n') + ".txt", File, "a name of 250 bytes"},
        {"s.pas", File, "the root's s.pas"},
        {"run.sh", File, "#!/bin/sh"},  // its modes kept, as every file's
        {"inside", Link, "UPPER.TXT"},
        {"outside", Link, "../outside/secret.txt"},
        {"dangling", Link, "gone.txt"},
        {"pipe", Pipe, ""},
        {"locked.dat", Unreadable, "nobody may read this"},
        {"sub/s.pas", File, "the folder's s.pas"},  // mask "sub": its whole tree
        {"sub/deep/d.dat", File, "deep"},
        {"sub/deep/up", Link, "../s.pas"},
        {"src/a.pas", File, "unit a;"},  // mask "SRC\*.PAS": that folder kept
        {"src/b.txt", Untouched, "not matched"},
        {"docs/readme", Untouched, "no mask names this folder"},
    };
    fs::create_directory("proj");
    Sandbox::Put("outside/secret.txt", "outside the project");
    for (const Item& item : items) {
      fs::path path = fs::path("proj") / item.path;
      fs::create_directories(path.parent_path());
      if (item.kind == Link)
        fs::create_symlink(item.data, path);
      else if (item.kind == Pipe)
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      else
        Sandbox::Put(path, item.data);
      // Done after the contents are in place; with no rights left, an ordinary user cannot open
      // the file.
      if (item.kind == Unreadable) fs::permissions(path, fs::perms::none);
    }
    fs::permissions("proj/run.sh", fs::perms::owner_all | fs::perms::group_exec);
    // A folder without write permission, closed after filling. It forces the copy and the restore
    // to set a folder's mode after making its entries.
    fs::permissions("proj/sub/deep", fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path("proj");
    // Absolute, so that Restore can take the project as the copy's parent.
    const fs::path project = fs::current_path();
    const auto before = Snapshot(project);

    CapturedLog made;
    CopyResult result = MakeCopy(WithMasks({"*.*", "sub", "SRC\\*.PAS"}), nullptr, ExistingCopy::Keep, made.log);
    ASSERT_EQ(result.failure, CopyFailure::None) << made.All();
    // An exact set: the two entries that cannot be copied must be named, and no other. They do not
    // make the copy as a whole fail.
    EXPECT_EQ(made.NotCopied(), (std::set<std::string>{"pipe", "locked.dat"})) << made.All();
    EXPECT_EQ(result.notCopied, 2);
    EXPECT_TRUE(made.Has("caf?.txt")) << "shown with a stand-in, copied under its own name";
    EXPECT_TRUE(made.Has("sub\\deep\\d.dat")) << made.All();
    EXPECT_TRUE(made.Has("        Не скопировано файлов: 2")) << made.All();
    EXPECT_TRUE(made.Has("        Не включено подкаталогов: 3")) << "docs, src and sub, not the copy";
    EXPECT_TRUE(made.Has("        1 file(s) copied")) << "src\\a.pas, and ksd_info";
    EXPECT_EQ(Snapshot("05_01_02.KSD/sub"), Snapshot("sub"));
    EXPECT_EQ(ScratchDir::Get("../outside/secret.txt"), "outside the project");

    // Damage: every other entry changed, the rest deleted, a folder gone.
    fs::permissions(project / "sub/deep", fs::perms::owner_all);
    // Numbers the entries that masks take, from 1. Odd ones are deleted; even files and links are
    // replaced by something else. The pipe is number 12 and is deleted all the same, being
    // neither.
    int n = 0;
    for (const Item& item : items) {
      if (item.kind == Untouched) continue;
      fs::path path = project / item.path;
      if (++n % 2 == 0 && (item.kind == File || item.kind == Link)) {
        // The old entry must go first: a link cannot be created over an existing name, and a fresh
        // file also loses the old mode, which the restore has to bring back.
        fs::remove(path);
        if (item.kind == File)
          Sandbox::Put(path, "damaged");
        else
          fs::create_symlink("elsewhere", path);
      } else {
        fs::remove(path);
      }
    }
    // Takes away the damaged entries below sub as well, so the restore has to create the folders
    // anew with their modes.
    fs::remove_all(project / "sub");

    CapturedLog restored;
    ASSERT_TRUE(Restore(project / "05_01_02.KSD", restored)) << restored.All();
    EXPECT_TRUE(restored.NotCopied().empty()) << restored.All();
    // Starts from the state before the copy and drops the two entries that were deleted and have
    // no copy to return from.
    auto expected = before;
    expected.erase("pipe");
    expected.erase("locked.dat");
    EXPECT_EQ(Snapshot(project, {"05_01_02.KSD", "ksd_info"}), expected);
    EXPECT_EQ(ScratchDir::Get("../outside/secret.txt"), "outside the project");
  }));
}

TEST_F(ProjectCopyTest, RefusesCopyDirectoriesThatAreNoCopyInTheProject) {
  Sandbox::Put("src/keep.pas", "unit keep;");
  // Covers the whole sandbox, so a folder made beside the project would show as well as one made
  // inside.
  const auto before = Snapshot(box.root);
  struct Case {
    std::string directory;
    CopyFailure failure;
  };
  // Most names are refused for where they lead, " .. " with its blanks included. "SRC" matches the
  // existing src in spite of its case, or a new folder would be made instead of NotACopy.
  const Case cases[] = {
      {".", CopyFailure::Refused},     {"..", CopyFailure::Refused},   {box.root.string(), CopyFailure::Refused},
      {"/tmp", CopyFailure::Refused},  {"a/b", CopyFailure::Refused},  {"src\\sub", CopyFailure::Refused},
      {" .. ", CopyFailure::Refused},  {"SRC", CopyFailure::NotACopy},  // a folder holding no ksd_info
      {".~1.2", CopyFailure::NotMade},                                  // a later run would take it for a leftover
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    BackupDescription d = SampleDescription();
    d.backupDirectory = c.directory;
    // As "Да" to both questions would have it.
    EXPECT_TRUE(Copy(d, ExistingCopy::Replace, c.failure).lines.empty());
    EXPECT_EQ(Snapshot(box.root), before) << "nothing was touched";
  }
}

TEST_F(ProjectCopyTest, SkipsMasksThatReachOutsideTheProject) {
  // "sub\..\..\sentinel.txt" goes down once and up twice and so ends beside the project. Paths
  // that begin with "/" or "\" are outside whatever follows.
  const std::string outside[] = {"..\\*.*", "/etc/*",        box.root.string() + "/*.*", "sub\\..\\..\\sentinel.txt",
                                 "..",      "\\sentinel.txt"};
  for (const std::string& mask : outside) {
    SCOPED_TRACE(mask);
    CapturedLog log = Copy(WithMasks({mask.c_str()}));
    EXPECT_TRUE(log.Has("Маска пропущена - " + mask + ": вне каталога проекта")) << log.All();
    // The copy is still made when its one mask is skipped; it then holds its list and its
    // description and nothing of the project.
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"KSD_LIST", "ksd_info"}));
    ExpectSentinel();
  }
  // Inside after all, though spelled with "..": copied.
  Copy(WithMasks({"sub\\..\\main.pas"}));
  // The folder sub does not exist here, so the ".." is settled in the mask itself and main.pas is
  // what remains.
  EXPECT_EQ(ScratchDir::Get("05_01_02.KSD/main.pas"), "program main;");
}

TEST_F(ProjectCopyTest, MasksThroughLinksAndIntoTheCopyAreSkipped) {
  Sandbox::Put(box.root / "elsewhere/x.pas", "behind a link");
  // The target is read from the link's folder, the project, and so means the folder beside it.
  fs::create_directory_symlink("../elsewhere", "linked");
  Sandbox::Put("05_01_02.KSD/ksd_info", "an earlier description");
  struct Case {
    const char* mask;
    const char* line;
  };
  // The copy folder is recognised in another letter case too, by itself or with a pattern after
  // it. A folder that does not exist gives "File not found" rather than a skipped mask.
  const Case cases[] = {
      {"linked\\*.pas", "Маска пропущена - linked\\*.pas: ведет через ссылку"},
      {"05_01_02.ksd\\*.*", "Маска пропущена - 05_01_02.ksd\\*.*: это каталог копии"},
      {"05_01_02.KSD", "Маска пропущена - 05_01_02.KSD: это каталог копии"},  // never copied into itself
      {"nowhere\\*.pas", "File not found - nowhere\\*.pas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    CapturedLog log = Copy(WithMasks({c.mask}));
    EXPECT_TRUE(log.Has(c.line)) << log.All();
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"KSD_LIST", "ksd_info"}));
  }
  // A link named by a mask is copied as the link it is.
  Copy(WithMasks({"linked"}));
  // The target text is kept as it stands, although from inside the copy folder it points to
  // another place.
  EXPECT_EQ(fs::read_symlink("05_01_02.KSD/linked"), "../elsewhere");
}

TEST_F(ProjectCopyTest, EmptyingACopyRemovesItsTreeButNothingBehindALink) {
  Sandbox::Put("05_01_02.KSD/ksd_info", "an earlier description");
  Sandbox::Put("05_01_02.KSD/old/stale.pas", "from the earlier copy");
  // From old, three steps up lead past the copy folder and the project to the sandbox root, where
  // the sentinel lies. Removing entries through the link would take it.
  fs::create_directory_symlink("../../..", "05_01_02.KSD/old/link");
  Copy(SampleDescription(), ExistingCopy::Replace);
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"KSD_LIST", "main.pas", "ksd_info"}));
  ExpectSentinel();
}

TEST_F(ProjectCopyTest, CopiesMadeTheOldWayRestoreAsBefore) {
  // Flat: the project folder's files only, by this program or on DOS.
  Sandbox::Put("MAIN.PAS", "program main; { changed }");
  // This copy has no KSD_LIST, so the restore has to work from the files it finds.
  Sandbox::Put("OLD.KSD/MAIN.PAS", "program main;");
  Sandbox::Put("OLD.KSD/UTIL.PAS", "unit util;");
  Sandbox::Put("OLD.KSD/KSD_INFO", "a description");
  CapturedLog log;
  ASSERT_TRUE(Restore(box.root / "proj/OLD.KSD", log));
  // MAIN.PAS has an exact match in the project and goes onto that one without an arrow in the log,
  // though main.pas is there as well.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"MAIN.PAS", "UTIL.PAS", "KSD_INFO", "        3 file(s) copied"}))
      << "the description last";
  EXPECT_EQ(Sandbox::Names("."), (std::set<std::string>{"KSD_INFO", "MAIN.PAS", "OLD.KSD", "UTIL.PAS", "main.pas"}));
  for (const char* name : {"KSD_INFO", "MAIN.PAS", "UTIL.PAS"})
    EXPECT_EQ(Sandbox::Get(name), Sandbox::Get(fs::path("OLD.KSD") / name)) << name;
  EXPECT_EQ(Sandbox::Get("main.pas"), "program main;") << "a file of another name is left alone";
}

namespace {
// The program's temporary entries anywhere below a folder.
std::vector<std::string> Temporaries(const fs::path& root) {
  // Goes by the last part of the path alone, and keeps the full path so that a failed comparison
  // shows where the entry lies.
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    if (ExamineTemporaryName(it->path().filename().string()).temporary) found.push_back(it->path().string());
  return found;
}

// Uses lstat, so a link is described itself. If the call fails, the failure is recorded and the
// caller gets a struct of zeros.
struct stat StatOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A stop asked for once the work has asked this often.
int gAsksBeforeStop = 0;
// With the counter at 0 the first question is answered yes; at 5, five are answered no and the
// sixth yes. Later questions stay yes, as the counter keeps falling, so it must be set again
// before each run.
bool StopWhenAskedEnough() { return --gAsksBeforeStop < 0; }
}  // namespace

TEST_F(ProjectCopyTest, AStoppedCopyLeavesNothingAndAnOldCopyAsItWas) {
  // Enough files that a stop after fifteen questions still falls before the end of the copy; with
  // too few the run would finish and not report Stopped.
  for (int i = 0; i < 20; ++i) Sandbox::Put("src/u" + std::to_string(i) + ".pas", "unit;");
  Sandbox::Put("ksd_info", "the project's description");
  const ExistingCopy modes[] = {ExistingCopy::Keep, ExistingCopy::AddTo, ExistingCopy::Replace};
  for (ExistingCopy existing : modes) {
    for (int asks : {0, 5, 15}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(existing)) + " after " + std::to_string(asks));
      // Each of the nine runs starts afresh: no copy folder for Keep, an old copy with two files
      // for the other modes.
      fs::remove_all("05_01_02.KSD");
      if (existing != ExistingCopy::Keep) {
        Sandbox::Put("05_01_02.KSD/ksd_info", "the old copy's");
        Sandbox::Put("05_01_02.KSD/old.pas", "old");
      }
      const auto project = Snapshot(".", {"05_01_02.KSD"});
      // Keep has no folder to look at, and the iterator would throw on a missing one, so its map
      // is empty.
      const auto old = existing == ExistingCopy::Keep ? decltype(project){} : Snapshot("05_01_02.KSD");
      CapturedLog log;
      log.log.stopped = StopWhenAskedEnough;
      // Set right before the call, since the run before has left the counter below zero.
      gAsksBeforeStop = asks;
      BackupDescription d = WithMasks({"*.*", "src"});
      EXPECT_EQ(MakeCopy(d, &d, existing, log.log).failure, CopyFailure::Stopped) << log.All();
      EXPECT_EQ(log.lines.back(), "Копирование прервано");
      // The project's own ksd_info is part of this snapshot, so a stopped copy may not have
      // rewritten it either.
      EXPECT_EQ(Snapshot(".", {"05_01_02.KSD"}), project);
      if (existing == ExistingCopy::Keep)
        EXPECT_FALSE(fs::exists("05_01_02.KSD"));
      else
        EXPECT_EQ(Snapshot("05_01_02.KSD"), old);
      // Searches from the sandbox root, so a temporary entry beside the project would be found
      // too.
      EXPECT_EQ(Temporaries(box.root), std::vector<std::string>{});
    }
  }
}

TEST_F(ProjectCopyTest, ReplacedCopiesLoseTheirOldEntriesAddedOnesKeepThem) {
  for (ExistingCopy existing : {ExistingCopy::AddTo, ExistingCopy::Replace}) {
    fs::remove_all("05_01_02.KSD");
    Sandbox::Put("05_01_02.KSD/ksd_info", "the old copy's");
    // Has the same name as a file of the project: both modes must put the new contents here. They
    // differ over old, which the project does not have.
    Sandbox::Put("05_01_02.KSD/main.pas", "the old main");
    Sandbox::Put("05_01_02.KSD/old/gone.pas", "only in the old copy");
    Copy(SampleDescription(), existing);
    std::set<std::string> expected{"KSD_LIST", "ksd_info", "main.pas"};
    if (existing == ExistingCopy::AddTo) expected.insert("old");
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), expected);
    EXPECT_EQ(Sandbox::Get("05_01_02.KSD/main.pas"), "program main;");
    BackupDescription back;
    ASSERT_TRUE(ReadInfoFile("05_01_02.KSD/ksd_info", back).ok());
    // The old text in ksd_info is no valid description, so this name can only come from the newly
    // written one.
    EXPECT_EQ(back.projectName, "Kassa") << "the copy's own description";
    EXPECT_EQ(Temporaries(box.root), std::vector<std::string>{});
  }
}

TEST_F(ProjectCopyTest, FoldersInTheCopysWay) {
  struct Case {
    const char* folder;
    std::vector<const char*> holds;
    CopyFolderState state;
    CopyFailure kept, replaced;  // MakeCopy's outcome with ExistingCopy::Keep, ::Replace
  };
  // The folder's name matters: with stale.pas alone, a .KSD folder is an unfinished copy that
  // Replace may take, while Notes is somebody's folder and stays in both modes. KSD_INFO is
  // recognised in capitals. An empty folder is used even with Keep.
  const Case cases[] = {
      {"05_01_02.KSD", {}, CopyFolderState::Empty, CopyFailure::None, CopyFailure::None},
      {"05_01_02.KSD", {"stale.pas"}, CopyFolderState::Unfinished, CopyFailure::Exists, CopyFailure::None},
      {"05_01_02.KSD", {"KSD_INFO", "stale.pas"}, CopyFolderState::Copy, CopyFailure::Exists, CopyFailure::None},
      {"Notes", {}, CopyFolderState::Empty, CopyFailure::None, CopyFailure::None},
      {"Notes", {"todo.txt"}, CopyFolderState::OtherFolder, CopyFailure::NotACopy, CopyFailure::NotACopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " holding " + std::to_string(c.holds.size()));
    for (bool replace : {false, true}) {
      // The first round may have filled the folder, so the second one builds it again.
      fs::remove_all(c.folder);
      fs::create_directory(c.folder);
      for (const char* name : c.holds) Sandbox::Put(fs::path(c.folder) / name, "there before");
      BackupDescription d = SampleDescription();
      d.backupDirectory = c.folder;
      // Asked before the copy is made, as a successful copy changes the state.
      EXPECT_EQ(ExamineCopyFolder(c.folder), c.state);
      CopyFailure expected = replace ? c.replaced : c.kept;
      Copy(d, replace ? ExistingCopy::Replace : ExistingCopy::Keep, expected);
      if (expected == CopyFailure::None)
        EXPECT_EQ(Sandbox::Names(c.folder), (std::set<std::string>{"KSD_LIST", "ksd_info", "main.pas"}));
      else
        EXPECT_EQ(Sandbox::Names(c.folder).size(), c.holds.size()) << "left as it was";
    }
  }
}

TEST_F(ProjectCopyTest, CopiesInsideTheProjectAreNeverTaken) {
  // A copy names itself in its description; a project of its own inside
  // this one names another folder.
  auto describe = [](const std::string& path, const char* copyFolder) {
    // Writes a valid description that names copyFolder as its copy folder. Whether that equals the
    // name of the folder it lies in decides how the copy treats the folder.
    BackupDescription d = SampleDescription();
    d.backupDirectory = copyFolder;
    ASSERT_TRUE(WriteInfoFile(path, d).ok());
  };
  Sandbox::Put("OLD.KSD/main.pas", "an earlier copy's");
  // Differs from the folder's name in letter case only and still marks it as a copy.
  describe("OLD.KSD/ksd_info", "old.ksd");
  Sandbox::Put("lib/a.pas", "unit a;");
  // The description in lib names another folder, LIB.KSD, so lib is a project and is taken.
  // LIB.KSD inside it names itself and is left out.
  describe("lib/ksd_info", "LIB.KSD");
  Sandbox::Put("lib/LIB.KSD/a.pas", "the nested project's copy");
  describe("lib/LIB.KSD/ksd_info", "LIB.KSD");
  Sandbox::Put("renamed/a.pas", "a copy renamed by hand");
  // The folder's name no longer agrees with its description, so it is copied like an ordinary
  // folder.
  describe("renamed/ksd_info", "05_01_01.KSD");

  CapturedLog log = Copy(WithMasks({"."}));
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"),
            (std::set<std::string>{"KSD_LIST", "ksd_info", "main.pas", "lib", "renamed"}));
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD/lib"), (std::set<std::string>{"ksd_info", "a.pas"}));
  // The two are OLD.KSD and lib\LIB.KSD; the copy being made is not counted.
  EXPECT_TRUE(log.Has("        Не включено подкаталогов: 2")) << log.All();

  // Named by a mask, a copy is skipped, and that is a failure.
  for (const char* mask : {"OLD.KSD", "old.ksd\\*.*", "lib\\LIB.KSD", "05_01_02.KSD"}) {
    SCOPED_TRACE(mask);
    CapturedLog skipped;
    BackupDescription d = WithMasks({mask});
    // Replace starts from nothing each time, so what the whole-project copy put there is gone and
    // the skipped mask leaves just the two files of the copy itself.
    CopyResult r = MakeCopy(d, &d, ExistingCopy::Replace, skipped.log);
    EXPECT_EQ(r.skippedMasks, 1);
    EXPECT_TRUE(skipped.Has(std::string("Маска пропущена - ") + mask + ": это каталог копии")) << skipped.All();
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"KSD_LIST", "ksd_info"}));
  }
}

TEST_F(ProjectCopyTest, LeftoversOfEndedRunsGoAndNoMaskTakesTemporaries) {
  // 999999999 is no process's number; 1 is always running.
  Sandbox::Put(".~999999999.1", "a file a restore left");
  Sandbox::Put(".~999999999.2/half.pas", "a copy cut short");
  Sandbox::Put("sub/.~999999999.3", "a file left in a folder");
  Sandbox::Put(".ksd999999999.4", "left by an earlier version");
  Sandbox::Put(".~1.5", "a running one's");
  // A replacement cut short between its steps: the old copy aside.
  Sandbox::Put(".~999999999.6~05_01_02.KSD~/ksd_info", "the old copy's");
  Sandbox::Put(".~999999999.6~05_01_02.KSD~/main.pas", "the old main");

  // The names carry the number of the process that made them. As that process is gone, the old
  // copy set aside first returns to the name between the tildes, and this is why Keep now finds a
  // copy in its way.
  CapturedLog log = Copy(WithMasks({"."}), ExistingCopy::Keep, CopyFailure::Exists);
  EXPECT_EQ(Sandbox::Get("05_01_02.KSD/main.pas"), "the old main") << "the old copy is back";
  // Leftovers are cleared even though the copy itself is turned down, the one in sub and the one
  // with the older prefix included. The entry of process 1 stays.
  EXPECT_EQ(Sandbox::Names("."), (std::set<std::string>{".~1.5", "05_01_02.KSD", "main.pas", "sub"}));

  // Now the name is in use, so the copy set aside cannot return and has to go.
  Sandbox::Put(".~999999999.7~05_01_02.KSD~/main.pas", "aside, with the name taken again");
  log = Copy(WithMasks({"."}), ExistingCopy::Replace);
  EXPECT_EQ(Sandbox::Names("."), (std::set<std::string>{".~1.5", "05_01_02.KSD", "ksd_info", "main.pas", "sub"}));
  EXPECT_EQ(Sandbox::Names("sub"), std::set<std::string>{});
  // The mask takes the whole project, yet .~1.5, still lying there, is not in the copy.
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"KSD_LIST", "ksd_info", "main.pas", "sub"}));
  EXPECT_EQ(Sandbox::Get("05_01_02.KSD/main.pas"), "program main;");
  // The first line is already a copied file: clearing the leftovers adds nothing to the log before
  // it.
  EXPECT_EQ(log.lines.front(), "main.pas") << log.All();
}

TEST_F(ProjectCopyTest, CopiesKeepHolesHardLinksFolderTimesAndNamesInBothCases) {
  constexpr off_t kImage = 64 << 20;
  // Makes a 64 MiB file with four bytes of data in its middle. Resizing an empty file leaves a
  // hole, and the last stream opens for reading as well as writing because writing alone would cut
  // the file to nothing.
  auto sparse = [](const fs::path& path) {
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, kImage);
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).seekp(kImage / 2) << "data";
  };
  sparse("disk.img");
  Sandbox::Put("a.dat", "one file, three names");
  fs::create_directory("sub");
  // Three names for one file, in two folders. "*.*" takes a.dat and c.dat and "sub" takes
  // sub/b.dat, so the copy must keep track of links from one mask to the next.
  fs::create_hard_link("a.dat", "sub/b.dat");
  fs::create_hard_link("a.dat", "c.dat");
  Sandbox::Put("docs/README", "upper");
  Sandbox::Put("docs/readme", "lower");
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
  // Set after the files are in place, since creating an entry changes its folder's time. The same
  // holds inside MakeCopy and RestoreCopy, which must put folder times on last.
  fs::last_write_time("sub", past);
  fs::last_write_time("docs", past);
  // One check for both directions, first on the copy and, after the damage, on the restored
  // project.
  auto expectExact = [&](const fs::path& root) {
    SCOPED_TRACE(root.string());
    EXPECT_EQ(fs::file_size(root / "disk.img"), static_cast<std::uintmax_t>(kImage));
    // st_blocks counts units of 512 bytes. The file is 64 MiB long, so staying under 1 MiB on disk
    // means that the holes were not written out as zeros.
    EXPECT_LT(StatOf(root / "disk.img").st_blocks * 512, 1 << 20) << "its holes kept";
    std::ifstream image(root / "disk.img", std::ios::binary);
    image.seekg(kImage / 2);
    std::string data(4, '\0');
    image.read(data.data(), 4);
    EXPECT_EQ(data, "data");
    EXPECT_EQ(StatOf(root / "a.dat").st_ino, StatOf(root / "sub/b.dat").st_ino);
    EXPECT_EQ(StatOf(root / "a.dat").st_ino, StatOf(root / "c.dat").st_ino);
    // Exactly three: one more would mean a link between the copy and the project, where a change
    // to one would change the other.
    EXPECT_EQ(StatOf(root / "a.dat").st_nlink, 3u);
    EXPECT_EQ(fs::last_write_time(root / "sub"), past);
    EXPECT_EQ(fs::last_write_time(root / "docs"), past);
    EXPECT_EQ(ScratchDir::Get(root / "docs/README"), "upper");
    EXPECT_EQ(ScratchDir::Get(root / "docs/readme"), "lower");
  };
  // "DOCS\README" ignores letter case and so takes both README and readme, which must stay two
  // files.
  Copy(WithMasks({"*.*", "sub", "DOCS\\README"}));
  expectExact("05_01_02.KSD");

  // Links broken, holes filled, folders touched: the restore mends them.
  fs::remove("sub/b.dat");
  // Same contents as before but a file of its own, so comparing contents would not notice the
  // broken link.
  Sandbox::Put("sub/b.dat", "one file, three names");
  fs::remove("disk.img");
  // Shorter than the image and without holes; the restore has to bring back the length, the data
  // and the holes.
  Sandbox::Put("disk.img", std::string(1 << 20, 'x'));
  fs::remove("docs/readme");
  CapturedLog log;
  ASSERT_TRUE(Restore(box.root / "proj/05_01_02.KSD", log)) << log.All();
  // Removing entries above also changed the times of sub and docs, which must be twenty years back
  // again.
  expectExact(".");
}

TEST_F(ProjectCopyTest, ACopyMadeOnDosRestoresOntoTheProjectsSpelling) {
  struct Case {
    std::vector<const char*> copy;  // every file of the copy
    std::vector<std::string> log;
    std::set<std::string> project;  // the project folder's names afterwards
  };
  // The rule depends on the copy as a whole. In the first case all names are in capitals, so
  // MAIN.PAS goes onto main.pas, while B.PAS fits both b.pas and B.pas and is created under its
  // own name. In the second, notes.txt has small letters, so MAIN.PAS becomes a new file beside
  // main.pas. The description goes onto ksd_info in both.
  const Case cases[] = {
      // On DOS: names without an exact match go onto the one of another
      // letter case, folders too; two of them are no match.
      {{"MAIN.PAS", "SRC/A.PAS", "B.PAS", "KSD_INFO"},
       {"B.PAS", "MAIN.PAS -> main.pas", "SRC\\A.PAS -> src\\a.pas", "KSD_INFO -> ksd_info",
        "        4 file(s) copied"},
       {"B.PAS", "b.pas", "B.pas", "ksd_info", "main.pas", "src", "05_01_02.KSD"}},
      // One small letter, and every name is taken as it is spelled.
      {{"MAIN.PAS", "notes.txt", "KSD_INFO"},
       {"MAIN.PAS", "notes.txt", "KSD_INFO -> ksd_info", "        3 file(s) copied"},
       {"MAIN.PAS", "b.pas", "B.pas", "ksd_info", "main.pas", "notes.txt", "src", "05_01_02.KSD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy.front());
    // Leaves the project before it is removed, since it is the current directory, and gives the
    // relative paths below their base.
    fs::current_path(box.root);
    fs::remove_all("proj");
    for (const char* name : {"main.pas", "b.pas", "B.pas", "src/a.pas", "ksd_info"})
      Sandbox::Put(fs::path("proj") / name, "the project's");
    for (const char* name : c.copy) Sandbox::Put(fs::path("proj/05_01_02.KSD") / name, std::string("copy of ") + name);
    fs::current_path("proj");
    CapturedLog log;
    ASSERT_TRUE(Restore(box.root / "proj/05_01_02.KSD", log));
    EXPECT_EQ(log.lines, c.log);
    EXPECT_EQ(Sandbox::Names("."), c.project);
    EXPECT_EQ(Sandbox::Get("ksd_info"), "copy of KSD_INFO") << "the description restored as the project's";
  }
  // Looks at the project of the last case, where names count as spelled: main.pas and src/a.pas
  // must not have been written to.
  EXPECT_EQ(Sandbox::Get("main.pas"), "the project's");
  EXPECT_EQ(Sandbox::Get("src/a.pas"), "the project's");
}

TEST_F(ProjectCopyTest, NamesAreOneLineOfTheLogEach) {
  // File name and its form in the log. Control characters become escapes, in octal where there is
  // no letter for them, as \033. A backslash is doubled, because a single one separates folders in
  // the log.
  const std::pair<std::string, std::string> names[] = {
      {"two\nlines.pas", "two\\nlines.pas"}, {"tab\there.pas", "tab\\there.pas"},      {"bell\a.pas", "bell\\a.pas"},
      {"esc\x1b.pas", "esc\\033.pas"},       {"back\\slash.pas", "back\\\\slash.pas"},
  };
  for (const auto& [name, shown] : names) Sandbox::Put(name, "x");
  CapturedLog log = Copy(WithMasks({"*.PAS"}));
  for (const auto& [name, shown] : names) {
    EXPECT_TRUE(log.Has(shown)) << log.All();
    EXPECT_EQ(Sandbox::Get(fs::path("05_01_02.KSD") / name), "x") << "copied under its own name";
  }
}

TEST(ProjectCopy, ARestoreLeavesEqualFilesAloneAndReplacesNoFileItsUserMayNotWrite) {
  // Run twice, first as the present user and then as an ordinary one. Root could write a read-only
  // file anyway, so for root the refusal has to rest on the file's mode and not on a failed write.
  auto body = [] {
    fs::create_directory("proj");
    fs::current_path("proj");
    for (const char* name : {"locked.pas", "same.pas", "open.pas"}) Sandbox::Put(name, "as copied");
    fs::permissions("locked.pas", fs::perms::owner_read);
    fs::permissions("same.pas", fs::perms::owner_read);
    CapturedLog made;
    BackupDescription d = SampleDescription();
    ASSERT_EQ(MakeCopy(d, &d, ExistingCopy::Keep, made.log).failure, CopyFailure::None) << made.All();
    // Write permission is lent just long enough to change the contents, then taken away, so that
    // the restore meets a file that differs and is read-only.
    fs::permissions("locked.pas", fs::perms::owner_write, fs::perm_options::add);
    Sandbox::Put("locked.pas", "changed since");
    fs::permissions("locked.pas", fs::perms::owner_read);
    // The inode tells a file left alone from one replaced by an equal file, which its contents
    // would not.
    const ino_t same = StatOf("same.pas").st_ino, open = StatOf("open.pas").st_ino;

    CapturedLog log;
    DirHandle copy, into;
    ASSERT_TRUE(OpenDirectory("05_01_02.KSD", copy).ok() && OpenCurrentDirectory(into).ok());
    CopyResult r = RestoreCopy(copy, into, log.log);
    // One, not two: same.pas is read-only as well, but it needs no change and so is no failure.
    EXPECT_EQ(r.notCopied, 1);
    EXPECT_TRUE(log.Has("locked.pas - не восстановлен: доступ запрещен")) << log.All();
    EXPECT_EQ(Sandbox::Get("locked.pas"), "changed since");
    EXPECT_EQ(StatOf("same.pas").st_ino, same) << "equal: left as it is";
    EXPECT_EQ(StatOf("open.pas").st_ino, open);
  };
  {
    ScratchDir dir;  // as whoever runs the tests, root among them
    body();
  }
  EXPECT_TRUE(RunAsOrdinaryUser(body));
}

// A folder its user may not read: a copy added to it is not made (it
// would go, and what it holds with it), and a restore from it restores
// nothing; the log names it either way.
TEST(ProjectCopy, WhatCannotBeReadIsNamedAndMakesNothingLookWhole) {
  EXPECT_TRUE(RunAsOrdinaryUser([] {
    // Without read permission the names in a folder cannot be listed, though a file whose name is
    // known can still be opened.
    const auto unreadable = fs::perms::owner_write | fs::perms::owner_exec;
    fs::create_directory("proj");
    fs::current_path("proj");
    Sandbox::Put("main.pas", "program main;");
    BackupDescription d = SampleDescription();
    CapturedLog made;
    ASSERT_EQ(MakeCopy(d, &d, ExistingCopy::Keep, made.log).failure, CopyFailure::None) << made.All();
    Sandbox::Put("05_01_02.KSD/old/gone.pas", "only in the old copy");
    fs::permissions("05_01_02.KSD/old", unreadable);

    CapturedLog added;
    // Adding has to carry over the old copy's entries. One folder of it cannot be listed, so going
    // on would lose gone.pas without a word.
    CopyResult r = MakeCopy(d, &d, ExistingCopy::AddTo, added.log);
    EXPECT_EQ(r.failure, CopyFailure::NotMade) << added.All();
    EXPECT_EQ(r.code, EACCES);
    EXPECT_TRUE(added.Has("05_01_02.KSD\\old - не скопирован: доступ запрещен")) << added.All();
    // Reading must be allowed again before Temporaries walks the tree, as the iterator throws on a
    // folder it cannot list.
    fs::permissions("05_01_02.KSD/old", fs::perms::owner_all);
    EXPECT_EQ(Sandbox::Get("05_01_02.KSD/old/gone.pas"), "only in the old copy") << "the old copy as it was";
    EXPECT_EQ(Temporaries(fs::current_path()), std::vector<std::string>{});

    // Makes the project differ from the copy, so that a restored main.pas would show.
    Sandbox::Put("main.pas", "changed since");
    fs::permissions("05_01_02.KSD", unreadable);
    CapturedLog restored;
    DirHandle copy, into;
    ASSERT_TRUE(OpenDirectory("05_01_02.KSD", copy).ok() && OpenCurrentDirectory(into).ok());
    // The folder opens but cannot be listed. The log calls the copy's top folder ".", and it
    // counts as one entry not restored.
    r = RestoreCopy(copy, into, restored.log);
    fs::permissions("05_01_02.KSD", fs::perms::owner_all);
    EXPECT_EQ(r.notCopied, 1);
    EXPECT_TRUE(restored.Has(". - не восстановлен: доступ запрещен")) << restored.All();
    EXPECT_EQ(Sandbox::Get("main.pas"), "changed since");
  }));
}

// A folder of another user's, restored into, keeps its mode and times: the
// log names it, and the restore does not pass for an exact one.
TEST(ProjectCopy, AFolderThatCannotBeGivenItsModeIsNamed) {
  // An ordinary user cannot set up a folder that belongs to somebody else, so the test is skipped
  // then and not failed.
  if (::geteuid() != 0) GTEST_SKIP() << "needs a folder of another user's, made as root";
  ScratchDir dir;
  fs::permissions(dir.root, fs::perms::all);
  fs::create_directory("proj");
  fs::current_path("proj");
  Sandbox::Put("sub/f.pas", "in a folder of root's");
  // Open to all, so the ordinary user can create and read entries here. Changing a folder's mode
  // takes its owner, and that step alone is meant to fail.
  for (const char* folder : {".", "sub"}) fs::permissions(folder, fs::perms::all);
  CapturedLog made;
  ASSERT_EQ(MakeCopy(WithMasks({"sub"}), nullptr, ExistingCopy::Keep, made.log).failure, CopyFailure::None)
      << made.All();
  const fs::path project = fs::current_path();
  // The path is absolute and captured by value, so the body can go to this project from whatever
  // folder it starts in.
  EXPECT_TRUE(RunAsOrdinaryUser([project] {
    fs::current_path(project);
    CapturedLog log;
    DirHandle copy, into;
    ASSERT_TRUE(OpenDirectory("05_01_02.KSD", copy).ok() && OpenCurrentDirectory(into).ok());
    CopyResult r = RestoreCopy(copy, into, log.log);
    // The file in sub equals its copy and needs nothing, so the one entry counted is the folder.
    EXPECT_EQ(r.notCopied, 1) << log.All();
    EXPECT_TRUE(log.Has("sub - права и время каталога не восстановлены: доступ запрещен")) << log.All();
  }));
}
