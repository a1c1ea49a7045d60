/*
 * Runs MakeCopy and RestoreCopy on real folders and judges them by the log, the returned result
 * and the tree they leave. A test lays out files, makes the call with a CapturedLog to collect its
 * lines, then compares; Snapshot turns a tree into a map so that two states compare in one step.
 * The tests of the fixture run with the project folder as the current directory, so their relative
 * paths, the copy folder's among them, lie inside the project. Files placed beside the project
 * show whether a copy, a mask or a link reached outside it.
 */
#include "backup/projectcopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <vector>

#include "backup/infofile.h"
#include "platform/cp866.h"
#include "platform/tree.h"
#include "tests/backup/sandbox.h"
#include "tests/support/ordinary_user.h"

namespace fs = std::filesystem;

namespace {
// The log of a copy or a restore, line by line, in UTF-8.
struct CapturedLog {
  std::vector<std::string> lines;
  // The callback holds the address of the object it was built in. A duplicate of a CapturedLog
  // takes the lines along, but its log would still write into the first one, so pass the original
  // when more lines are to come.
  CopyLog log{[this](std::string_view line) { lines.push_back(Cp866ToUtf8(line)); }};
  // Compares whole lines, leading blanks included: a total such as "        1 file(s) copied" is
  // found only with its eight blanks.
  bool Has(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  // What the log named as not copied.
  std::set<std::string> NotCopied() const {
    // The name is what stands before the marker, so "pipe - не скопирован: ..." gives "pipe".
    // Being a set, it shows a name once however often the log repeats it, and the reason after the
    // colon is not looked at.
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
  // By default this iterator does not go through links to folders, so such a link is one entry and
  // its target's contents stay out of the map.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // Cuts the root and one slash, so the root must come without a trailing slash. For root
    // "05_01_02.KSD/sub", 16 characters, the path "05_01_02.KSD/sub/deep/d.dat" becomes
    // "deep/d.dat". Trees under different roots thus get the same keys.
    std::string relative = it->path().string().substr(root.string().size() + 1);
    if (leftOut.count(relative)) {
      // Skipping the entry alone would still lead into the folder, and what it holds has relative
      // paths that leftOut does not name.
      it.disable_recursion_pending();
      continue;
    }
    // Looks at the link itself. With a status that follows links, a dangling link would count as
    // missing and the others as their targets.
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

// Places in masks count from 1, hence the ++i before use. {"*.*", "sub"} gives maskCount "2",
// masks[1] "*.*" and masks[2] "sub"; the sample's other fields stay.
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
  // The files are put first, because their paths are relative to the sandbox root and the last
  // step moves the current directory into proj.
  void SetUp() override {
    Sandbox::Put("sentinel.txt", "beside the project");
    Sandbox::Put("proj/main.pas", "program main;");
    fs::current_path("proj");
  }
  // Makes the copy; the copy folder is then "05_01_02.KSD".
  static CapturedLog Copy(const BackupDescription& d, ExistingCopy existing = ExistingCopy::AddTo,
                          CopyFailure expected = CopyFailure::None) {
    CapturedLog log;
    // An EXPECT, since a fatal gtest assertion cannot stand in a function that returns a value. A
    // wrong outcome is reported with the whole log, and the caller still gets the lines.
    EXPECT_EQ(MakeCopy(d, &d, existing, log.log).failure, expected) << log.All();
    return log;
  }
  void ExpectSentinel() const { EXPECT_EQ(ScratchDir::Get(box.root / "sentinel.txt"), "beside the project"); }
};

// Restores into the folder that holds the copy, as proj for proj/OLD.KSD. The path needs a parent
// part: a bare "OLD.KSD" would leave the target's path empty. Entries the log names as failed do
// not by themselves make this false, so callers check the log or the files as well.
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
    // Untouched entries are matched by no mask, and the damage step leaves them alone, so they
    // must be the same at the end without any help from the copy.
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
      // Rights go last, since the contents have to be written first.
      if (item.kind == Unreadable) fs::permissions(path, fs::perms::none);
    }
    fs::permissions("proj/run.sh", fs::perms::owner_all | fs::perms::group_exec);
    // Mode 0500, set once the folder is filled. The copy and the restore must both fill a folder
    // whose final mode forbids writing, so the mode cannot be put on before the entries.
    fs::permissions("proj/sub/deep", fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path("proj");
    const fs::path project = fs::current_path();
    const auto before = Snapshot(project);

    CapturedLog made;
    CopyResult result = MakeCopy(WithMasks({"*.*", "sub", "SRC\\*.PAS"}), nullptr, ExistingCopy::Keep, made.log);
    ASSERT_EQ(result.failure, CopyFailure::None) << made.All();
    EXPECT_EQ(made.NotCopied(), (std::set<std::string>{"pipe", "locked.dat"})) << made.All();
    EXPECT_EQ(result.notCopied, 2);
    EXPECT_TRUE(made.Has("caf?.txt")) << "shown with a stand-in, copied under its own name";
    EXPECT_TRUE(made.Has("sub\\deep\\d.dat")) << made.All();
    EXPECT_TRUE(made.Has("        Не скопировано файлов: 2")) << made.All();
    EXPECT_TRUE(made.Has("        Не включено подкаталогов: 3")) << "docs, src and sub, not the copy";
    EXPECT_TRUE(made.Has("        1 file(s) copied")) << "src\\a.pas, and ksd_info";
    // Covers contents, modes, file times and link texts of the whole folder at once.
    EXPECT_EQ(Snapshot("05_01_02.KSD/sub"), Snapshot("sub"));
    EXPECT_EQ(ScratchDir::Get("../outside/secret.txt"), "outside the project");

    // Damage: every other entry changed, the rest deleted, a folder gone.
    fs::permissions(project / "sub/deep", fs::perms::owner_all);
    // Counts the entries some mask takes. UPPER.TXT is the first and is deleted, upper.txt the
    // second and is rewritten as "damaged". The pipe has an even number too, but is neither file
    // nor link and is just deleted.
    int n = 0;
    for (const Item& item : items) {
      if (item.kind == Untouched) continue;
      fs::path path = project / item.path;
      if (++n % 2 == 0 && (item.kind == File || item.kind == Link)) {
        // A new file takes the place of the old one, so its mode is lost as well: run.sh, the
        // eighth, must get its 0710 back from the restore.
        fs::remove(path);
        if (item.kind == File) Sandbox::Put(path, "damaged");
        else fs::create_symlink("elsewhere", path);
      } else {
        fs::remove(path);
      }
    }
    fs::remove_all(project / "sub");

    CapturedLog restored;
    ASSERT_TRUE(Restore(project / "05_01_02.KSD", restored)) << restored.All();
    EXPECT_TRUE(restored.NotCopied().empty()) << restored.All();
    // The pipe and the locked file were deleted above and are not in the copy, so no restore can
    // bring them back.
    auto expected = before;
    expected.erase("pipe");
    expected.erase("locked.dat");
    // The copy folder and ksd_info are left out because the first snapshot was taken before either
    // existed.
    EXPECT_EQ(Snapshot(project, {"05_01_02.KSD", "ksd_info"}), expected);
    EXPECT_EQ(ScratchDir::Get("../outside/secret.txt"), "outside the project");
  }));
}

TEST_F(ProjectCopyTest, RefusesCopyDirectoriesThatAreNoCopyInTheProject) {
  Sandbox::Put("src/keep.pas", "unit keep;");
  // Taken from the sandbox root, not the project, so that a change beside the project shows too.
  const auto before = Snapshot(box.root);
  struct Case {
    std::string directory;
    CopyFailure failure;
  };
  // The refused names lead out of the project, name the project itself or lie deeper than one
  // folder. Blanks around ".." do not hide it. "SRC" finds the folder src despite its case and is
  // turned down for what it lacks.
  const Case cases[] = {
      {".", CopyFailure::Refused},
      {"..", CopyFailure::Refused},
      {box.root.string(), CopyFailure::Refused},
      {"/tmp", CopyFailure::Refused},
      {"a/b", CopyFailure::Refused},
      {"src\\sub", CopyFailure::Refused},
      {" .. ", CopyFailure::Refused},
      {"SRC", CopyFailure::NotACopy},  // a folder holding no ksd_info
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
  // In "sub\..\..\sentinel.txt" the first ".." cancels sub and the second leaves the project. A
  // leading separator of either kind also counts as outside.
  const std::string outside[] = {"..\\*.*", "/etc/*", box.root.string() + "/*.*", "sub\\..\\..\\sentinel.txt", "..",
                                 "\\sentinel.txt"};
  for (const std::string& mask : outside) {
    SCOPED_TRACE(mask);
    CapturedLog log = Copy(WithMasks({mask.c_str()}));
    EXPECT_TRUE(log.Has("Маска пропущена - " + mask + ": вне каталога проекта")) << log.All();
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), std::set<std::string>{"ksd_info"});
    ExpectSentinel();
  }
  // Inside after all, though spelled with "..": copied.
  Copy(WithMasks({"sub\\..\\main.pas"}));
  // The project has no folder sub here: the mask still comes down to main.pas, so the cancelled
  // part need not exist.
  EXPECT_EQ(ScratchDir::Get("05_01_02.KSD/main.pas"), "program main;");
}

TEST_F(ProjectCopyTest, MasksThroughLinksAndIntoTheCopyAreSkipped) {
  Sandbox::Put(box.root / "elsewhere/x.pas", "behind a link");
  // A relative target counts from the link's own folder, so this leads to elsewhere beside the
  // project.
  fs::create_directory_symlink("../elsewhere", "linked");
  Sandbox::Put("05_01_02.KSD/ksd_info", "an earlier description");
  struct Case {
    const char* mask;
    const char* line;
  };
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
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), std::set<std::string>{"ksd_info"});
  }
  // A link named by a mask is copied as the link it is.
  Copy(WithMasks({"linked"}));
  EXPECT_EQ(fs::read_symlink("05_01_02.KSD/linked"), "../elsewhere");
}

TEST_F(ProjectCopyTest, EmptyingACopyRemovesItsTreeButNothingBehindALink) {
  Sandbox::Put("05_01_02.KSD/ksd_info", "an earlier description");
  Sandbox::Put("05_01_02.KSD/old/stale.pas", "from the earlier copy");
  // Three steps up from old, through the copy folder and the project, end at the sandbox root.
  // Emptying the copy through this link would delete the sentinel.
  fs::create_directory_symlink("../../..", "05_01_02.KSD/old/link");
  Copy(SampleDescription(), ExistingCopy::Replace);
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"main.pas", "ksd_info"}));
  ExpectSentinel();
}

TEST_F(ProjectCopyTest, CopiesMadeTheOldWayRestoreAsBefore) {
  // Flat: the project folder's files only, by this program or on DOS.
  Sandbox::Put("MAIN.PAS", "program main; { changed }");
  Sandbox::Put("OLD.KSD/MAIN.PAS", "program main;");
  Sandbox::Put("OLD.KSD/UTIL.PAS", "unit util;");
  Sandbox::Put("OLD.KSD/KSD_INFO", "a description");
  CapturedLog log;
  ASSERT_TRUE(Restore(box.root / "proj/OLD.KSD", log));
  // The total includes the description, and the order of the lines is part of the check.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"MAIN.PAS", "UTIL.PAS", "KSD_INFO", "        3 file(s) copied"}))
      << "the description last";
  EXPECT_EQ(Sandbox::Names("."), (std::set<std::string>{"KSD_INFO", "MAIN.PAS", "OLD.KSD", "UTIL.PAS", "main.pas"}));
  for (const char* name : {"KSD_INFO", "MAIN.PAS", "UTIL.PAS"})
    EXPECT_EQ(Sandbox::Get(name), Sandbox::Get(fs::path("OLD.KSD") / name)) << name;
  EXPECT_EQ(Sandbox::Get("main.pas"), "program main;") << "a file of another name is left alone";
}
