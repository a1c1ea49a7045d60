// Copies that share their unchanged files with the copy before them, the
// lists they hold, and restores that copy every file out again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>

#include "ksunduk/copies/history.h"
#include "ksunduk/copies/infofile.h"
#include "ksunduk/copies/manifest.h"
#include "ksunduk/copies/projectcopy.h"
#include "platform/dos/cp866.h"
#include "tests/ksunduk/sandbox.h"

namespace fs = std::filesystem;

namespace {
// While set, no file gets another name, as on a FAT file system: every
// plain link the program asks for is refused.
bool gLinksRefused = false;
}  // namespace

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
  if (gLinksRefused && flags == 0) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

namespace {
struct LinksRefused {
  LinksRefused() { gLinksRefused = true; }
  ~LinksRefused() { gLinksRefused = false; }
};

struct CapturedLog {
  std::vector<std::string> lines;
  CopyLog log{[this](std::string_view line) { lines.push_back(Cp866ToUtf8(line)); }};
  int Count(std::string_view start) const {
    int n = 0;
    for (const std::string& l : lines) n += l.starts_with(start);
    return n;
  }
  std::string All() const {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
};

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}
ino_t Inode(const fs::path& path) { return StatOf(path).st_ino; }

// Every file below a folder with its mode, time and contents, and which
// of them are one file (named by the first of its paths). The copy
// folders and the description at the top are left out.
std::map<std::string, std::string> State(const fs::path& root) {
  std::map<std::string, struct stat> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string path = fs::relative(it->path(), root).string();
    if (path.ends_with(".KSD") || path == "ksd_info")
      it.disable_recursion_pending();
    else if (it->is_regular_file())
      files[path] = StatOf(it->path());
  }
  std::map<std::string, std::string> state;
  std::map<ino_t, std::string> first;
  for (const auto& [path, st] : files) {
    auto [at, isNew] = first.emplace(st.st_ino, path);
    state[path] = std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec) + " " + ScratchDir::Get(root / path) +
                  (isNew ? "" : " one with " + at->second);
  }
  return state;
}

BackupDescription Named(const std::string& folder, const std::string& date) {
  BackupDescription d = SampleDescription();
  d.backupDirectory = folder;
  d.dateBackup = date;
  d.maskCount = "2";
  d.masks[1] = "*.*";
  d.masks[2] = "src";
  return d;
}

CapturedLog Copy(const std::string& folder, const std::string& date) {
  CapturedLog log;
  const BackupDescription d = Named(folder, date);
  EXPECT_EQ(MakeCopy(d, nullptr, ExistingCopy::Keep, log.log).failure, CopyFailure::None) << log.All();
  return log;
}

void Restore(const std::string& folder) {
  DirHandle copy, project;
  ASSERT_TRUE(OpenDirectory(folder, copy).ok() && OpenCurrentDirectory(project).ok());
  CapturedLog log;
  EXPECT_EQ(RestoreCopy(copy, project, log.log).failure, CopyFailure::None) << log.All();
}

// The project folder emptied but its copies and its description.
void EmptyProject() {
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().extension() != ".KSD" && e.path().filename() != "ksd_info") fs::remove_all(e.path());
}

FileList ListOf(const std::string& folder) {
  DirHandle copy;
  FileList list;
  EXPECT_TRUE(OpenDirectory(folder, copy).ok());
  EXPECT_TRUE(ReadFileList(copy, list).ok()) << folder;
  return list;
}

void ExpectWhole(const std::string& folder) {
  DirHandle copy;
  ASSERT_TRUE(OpenDirectory(folder, copy).ok());
  const CopyCheck check = CheckCopy(copy);
  EXPECT_TRUE(check.listed && !check.damaged) << folder;
  for (const CopyFinding& f : check.findings) ADD_FAILURE() << folder << ": " << f.kind << " " << f.path;
}

// A file rewritten under a new inode with the metadata it had: nothing
// shows the change but the inode.
void ReplaceKeepingMetadata(const fs::path& path) {
  const auto time = fs::last_write_time(path);
  const std::string bytes = ScratchDir::Get(path);
  fs::remove(path);
  ScratchDir::Put(path, bytes);
  fs::last_write_time(path, time);
}

class SharedCopiesTest : public ::testing::Test {
 protected:
  Sandbox box;
  void SetUp() override {
    Sandbox::Put("proj/a.txt", "alpha");
    Sandbox::Put("proj/b.txt", "beta");
    Sandbox::Put("proj/src/c.pas", "unit c;");
    Sandbox::Put("proj/src/d.pas", "unit d;");
    Sandbox::Put("proj/big.bin", std::string(1 << 20, 'b'));
    Sandbox::Put("proj/h1.txt", "one file, two names");
    fs::create_hard_link("proj/h1.txt", "proj/src/h2.txt");
    // A sparse file: its holes are contents too.
    std::ofstream("proj/disk.img").close();
    fs::resize_file("proj/disk.img", 8 << 20);
    std::fstream("proj/disk.img", std::ios::in | std::ios::out).seekp(4 << 20) << "data";
    fs::current_path("proj");
  }
};
}  // namespace

TEST_F(SharedCopiesTest, ThreeCopiesShareWhatDidNotChangeAndEachRestoresItsProject) {
  const auto first = State(".");
  CapturedLog log = Copy("A.KSD", "01_01_26");
  EXPECT_EQ(log.Count("Скопировано файлов"), 0) << "no earlier copy, no count of shared files";

  // Between the first and the second copy: one file rewritten, one only
  // touched, one removed, one added, and the two names of one file made
  // two files that look as before.
  Sandbox::Put("b.txt", "beta, changed");
  fs::last_write_time("a.txt", fs::last_write_time("a.txt") - std::chrono::hours(1));
  fs::remove("src/d.pas");
  Sandbox::Put("e.txt", "new");
  ReplaceKeepingMetadata("src/h2.txt");
  const auto second = State(".");
  log = Copy("B.KSD", "02_01_26");
  EXPECT_EQ(log.lines.back(), "Скопировано файлов: 4, общих с копией A.KSD: 4") << log.All();

  // Then a file changed and a mode.
  Sandbox::Put("src/c.pas", "unit c; { changed }");
  fs::permissions("e.txt", fs::perms::owner_read);
  const auto third = State(".");
  log = Copy("C.KSD", "03_01_26");
  EXPECT_EQ(log.lines.back(), "Скопировано файлов: 2, общих с копией B.KSD: 6") << log.All();

  struct Sharing {
    const char* path;
    bool ab, bc;  // one inode in A and B, in B and C
  };
  const Sharing sharing[] = {
      {"a.txt", false, true},   {"b.txt", false, true}, {"src/c.pas", true, false},  {"big.bin", true, true},
      {"disk.img", true, true}, {"h1.txt", true, true}, {"src/h2.txt", false, true}, {"e.txt", false, false},
  };
  for (const Sharing& s : sharing) {
    SCOPED_TRACE(s.path);
    if (fs::exists(fs::path("A.KSD") / s.path)) {
      EXPECT_EQ(Inode(fs::path("A.KSD") / s.path) == Inode(fs::path("B.KSD") / s.path), s.ab);
    }
    EXPECT_EQ(Inode(fs::path("B.KSD") / s.path) == Inode(fs::path("C.KSD") / s.path), s.bc);
  }
  // One file in the project, one in the copy; two files, two in the copy.
  EXPECT_EQ(Inode("A.KSD/h1.txt"), Inode("A.KSD/src/h2.txt"));
  EXPECT_NE(Inode("B.KSD/h1.txt"), Inode("B.KSD/src/h2.txt")) << "sharing joined two files apart";
  EXPECT_NE(ListOf("A.KSD").files.at("h1.txt").group, 0u);
  EXPECT_EQ(ListOf("A.KSD").files.at("h1.txt").group, ListOf("A.KSD").files.at("src/h2.txt").group);
  EXPECT_EQ(ListOf("B.KSD").files.at("src/h2.txt").group, 0u);
  // The checksums of files copied and of files shared are those of their
  // contents, holes included.
  EXPECT_EQ(ListOf("C.KSD").files.at("disk.img").checksum, ChecksumOf(Sandbox::Get("disk.img")));
  EXPECT_EQ(ListOf("C.KSD").files.at("src/c.pas").checksum, ChecksumOf("unit c; { changed }"));
  for (const char* copy : {"A.KSD", "B.KSD", "C.KSD"}) ExpectWhole(copy);

  const auto copies = State("A.KSD"), copiesB = State("B.KSD"), copiesC = State("C.KSD");
  const std::pair<const char*, const std::map<std::string, std::string>*> states[] = {
      {"A.KSD", &first}, {"B.KSD", &second}, {"C.KSD", &third}};
  for (const auto& [copy, state] : states) {
    SCOPED_TRACE(copy);
    EmptyProject();
    Restore(copy);
    EXPECT_EQ(State("."), *state);
    // Every file restored is the project's own: edited where it is, it
    // changes no copy.
    for (const auto& e : fs::recursive_directory_iterator(".")) {
      const std::string path = fs::relative(e.path()).string();
      if (!e.is_regular_file() || path.find(".KSD") != std::string::npos || path == "ksd_info") continue;
      for (const char* other : {"A.KSD", "B.KSD", "C.KSD"})
        if (fs::exists(fs::path(other) / path)) {
          EXPECT_NE(Inode(path), Inode(fs::path(other) / path)) << path;
        }
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
      std::ofstream(path, std::ios::app) << " edited";
    }
    EXPECT_EQ(State("A.KSD"), copies);
    EXPECT_EQ(State("B.KSD"), copiesB);
    EXPECT_EQ(State("C.KSD"), copiesC);
  }
}

TEST_F(SharedCopiesTest, WhereNoLinkCanBeMadeEveryFileIsCopiedAndTheLogSaysSoOnce) {
  LinksRefused refused;
  const auto state = State(".");
  Copy("A.KSD", "01_01_26");
  CapturedLog log = Copy("B.KSD", "02_01_26");
  EXPECT_EQ(log.Count("Связать файлы с копией A.KSD нельзя (доступ запрещен): файлы копируются целиком"), 1)
      << log.All();
  EXPECT_EQ(log.lines.back(), "Скопировано файлов: 8, общих с копией A.KSD: 0") << log.All();
  for (const char* path : {"a.txt", "big.bin", "src/c.pas"})
    EXPECT_NE(Inode(fs::path("A.KSD") / path), Inode(fs::path("B.KSD") / path));
  EXPECT_NE(Inode("B.KSD/h1.txt"), Inode("B.KSD/src/h2.txt")) << "no link among the copy's files either";
  ExpectWhole("A.KSD");
  ExpectWhole("B.KSD");
  // Its list still knows the two names of one file: a restore where links
  // can be made joins them again.
  gLinksRefused = false;
  EmptyProject();
  Restore("B.KSD");
  EXPECT_EQ(State("."), state);
}

TEST_F(SharedCopiesTest, OldCopiesWithoutAListAreNoSourceAndAnAddedCopyListsWhatItTookOver) {
  // A copy of an earlier version: files, a description, no list.
  Sandbox::Put("OLD.KSD/a.txt", "alpha");
  fs::last_write_time("OLD.KSD/a.txt", fs::last_write_time("a.txt"));
  ASSERT_TRUE(WriteInfoFile("OLD.KSD/ksd_info", Named("OLD.KSD", "01_01_26")).ok());
  Copy("A.KSD", "02_01_26");
  EXPECT_NE(Inode("OLD.KSD/a.txt"), Inode("A.KSD/a.txt"));
  // Added to (the screen's "Нет"): what the copy held and the masks give.
  Sandbox::Put("A.KSD/only.txt", "only in the copy");
  fs::remove("b.txt");
  CapturedLog log;
  const BackupDescription d = Named("A.KSD", "02_01_26");
  ASSERT_EQ(MakeCopy(d, nullptr, ExistingCopy::AddTo, log.log).failure, CopyFailure::None) << log.All();
  EXPECT_TRUE(ListOf("A.KSD").files.count("only.txt"));
  EXPECT_TRUE(ListOf("A.KSD").files.count("b.txt")) << "taken over from the copy added to";
  ExpectWhole("A.KSD");
}

TEST_F(SharedCopiesTest, NoMaskTakesAnEntryOfTheListsName) {
  Sandbox::Put("ksd_list/notes.txt", "the user's own");
  for (const char* mask : {"*.*", ".", "KSD_LIST", "ksd_list\\*.*"}) {
    SCOPED_TRACE(mask);
    fs::remove_all("A.KSD");
    BackupDescription d = Named("A.KSD", "01_01_26");
    d.maskCount = "1";
    d.masks[1] = mask;
    CapturedLog log;
    CopyResult r = MakeCopy(d, nullptr, ExistingCopy::Keep, log.log);
    ASSERT_EQ(r.failure, CopyFailure::None) << log.All();
    EXPECT_EQ(Sandbox::Names("A.KSD/KSD_LIST"), std::set<std::string>{"FILES.LST"});
    if (std::string(mask) == "*.*") continue;  // folders are only counted
    EXPECT_EQ(r.notCopied + r.skippedMasks, 1) << log.All();
  }
}
