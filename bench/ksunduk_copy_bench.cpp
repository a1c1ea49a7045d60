// Times K_Sunduk's copy of a project and its restore against cp -a of the
// same files, measured in the same run on the same disk, and prints the
// ratios. The projects hold small files in ten folders (masks "*.*" and
// the ten folders): 1,000 files; 10,000 files and two of 200 MB; 50,000
// files of 1 GB in all. The copy ends with one sync of the file system, so
// cp -a is also timed followed by one sync (sync -f). The restore goes over
// the project with every file changed since the copy.
//
// Then the copies as a history, against rsync making the same snapshots
// (rsync -a --link-dest=PREVIOUS, followed by one sync): a copy of the
// unchanged project after a first one, with the disk space each takes
// beyond the first (du); a copy after 1% of the files changed; --verify
// of that copy against cat of each of its files; and --diff of the
// unchanged project against rsync -a --dry-run over the snapshot.
// Usage: bench_ksunduk_copy [--quick] [FOLDER]   (--quick: 1,000 files only)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "ksunduk/copies/history.h"
#include "ksunduk/copies/manifest.h"
#include "ksunduk/copies/projectcopy.h"
#include "ksunduk/screens/screen_log.h"
#include "platform/dos/cp866.h"
#include "platform/system/exec.h"
#include "platform/terminal/screen.h"
#include "tests/ksunduk/sandbox.h"

namespace fs = std::filesystem;

namespace {
struct Case {
  const char* name;
  int files;
  std::size_t fileBytes;  // the largest; sizes run from a tenth of it
  int bigFiles;
  std::size_t bigBytes;
};

void WriteFile(const fs::path& path, std::size_t bytes, std::mt19937& random) {
  std::string data(bytes, '\0');
  for (char& c : data) c = static_cast<char>('a' + random() % 26);
  std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

void MakeProject(const fs::path& project, const Case& c) {
  std::mt19937 random(12345);
  std::string block(1 << 20, 'x');
  for (int i = 0; i < c.bigFiles; ++i) {
    std::ofstream out(project / ("big" + std::to_string(i) + ".dat"), std::ios::binary);
    for (std::size_t done = 0; done < c.bigBytes; done += block.size())
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  for (int i = 0; i < c.files; ++i) {
    fs::path folder = project / ("unit" + std::to_string(i % 10));
    if (i < 10) fs::create_directory(folder);
    WriteFile(folder / ("file" + std::to_string(i) + ".pas"), c.fileBytes / 10 + random() % c.fileBytes, random);
  }
}

// Gives every file of the project outside its copy another modification time.
void TouchFiles(const fs::path& project) {
  const auto now = fs::file_time_type::clock::now();
  for (auto it = fs::recursive_directory_iterator(project); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().filename() == "BENCH.KSD")
      it.disable_recursion_pending();
    else if (it->is_regular_file())
      fs::last_write_time(it->path(), now);
  }
}

BackupDescription Description() {
  BackupDescription d = SampleDescription();
  d.backupDirectory = "BENCH.KSD";
  d.maskCount = "11";
  for (int i = 0; i < 10; ++i) d.masks[i + 2] = "unit" + std::to_string(i);  // after mask 1, *.*
  return d;
}

template <typename Body>
double Seconds(Body body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Run(const std::vector<std::string>& argv) { return RunProgram(argv) == 0; }

struct Times {
  double ours = 1e9, cp = 1e9, cpSync = 1e9;
};

// The bytes a folder takes on disk beyond those of the folders before it
// (du counts a file of several names once).
double DiskBytes(const std::vector<fs::path>& before, const fs::path& folder) {
  std::vector<std::string> argv = {"du", "-s", "-B1"};
  for (const fs::path& p : before) argv.push_back(p.string());
  argv.push_back(folder.string());
  std::string out;
  if (RunProgramForOutput(argv, out, 1 << 16) != 0) return -1;
  std::size_t last = out.rfind('\n', out.size() - 2);
  return std::atof(out.c_str() + (last == std::string::npos ? 0 : last + 1));
}

void Compare(const char* caseName, const char* what, double ours, const char* peer, double theirs) {
  std::printf("%-28s %-12s k_sunduk %7.3f s  %-24s %7.3f s (x%.2f)\n", caseName, what, ours, peer, theirs,
              ours / theirs);
  std::fflush(stdout);
}

void Report(const char* caseName, const char* what, const Times& t) {
  std::printf("%-28s %-8s k_sunduk %7.3f s  cp -a %7.3f s (x%.2f)  cp -a + sync %7.3f s (x%.2f)\n", caseName, what,
              t.ours, t.cp, t.ours / t.cp, t.cpSync, t.ours / t.cpSync);
  std::fflush(stdout);
}

bool RunCase(const fs::path& base, const Case& c, int rounds) {
  const fs::path project = base / "proj", peer = base / "peer", copy = project / "BENCH.KSD";
  fs::create_directories(project);
  MakeProject(project, c);
  Run({"sync", "-f", project.string()});
  const BackupDescription d = Description();
  CopyLog log = ScreenCopyLog();
  Times made, restored;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    // The peer: cp -a of the same files, with and without one sync.
    for (bool sync : {false, true}) {
      fs::remove_all(peer);
      Run({"sync", "-f", base.string()});
      double t = Seconds([&] {
        ok = Run({"cp", "-a", project.string(), peer.string()}) && ok;
        if (sync) Run({"sync", "-f", peer.string()});
      });
      (sync ? made.cpSync : made.cp) = std::min(sync ? made.cpSync : made.cp, t);
      t = Seconds([&] {
        ok = Run({"cp", "-a", (peer / ".").string(), project.string()}) && ok;
        if (sync) Run({"sync", "-f", project.string()});
      });
      (sync ? restored.cpSync : restored.cp) = std::min(sync ? restored.cpSync : restored.cp, t);
    }
    fs::remove_all(peer);
    fs::remove_all(copy);
    Run({"sync", "-f", base.string()});
    fs::current_path(project);
    CopyResult r;
    made.ours = std::min(made.ours, Seconds([&] { r = MakeCopy(d, &d, ExistingCopy::Keep, log); }));
    ok = ok && r.failure == CopyFailure::None && r.notCopied == 0;
    DirHandle copyFolder, into;
    ok = ok && OpenDirectory("BENCH.KSD", copyFolder).ok() && OpenCurrentDirectory(into).ok();
    // Every file changed since the copy, as cp -a writes every one: a file
    // equal to the copy's would be left as it is.
    TouchFiles(project);
    Run({"sync", "-f", project.string()});
    restored.ours = std::min(restored.ours, Seconds([&] { r = RestoreCopy(copyFolder, into, log); }));
    ok = ok && r.failure == CopyFailure::None && r.notCopied == 0;
    fs::current_path(base);
    fs::remove_all(copy);
  }
  Report(c.name, "copy", made);
  Report(c.name, "restore", restored);
  fs::remove_all(project);
  return ok;
}

// A copy of the description under another folder name and date.
BackupDescription CopyNamed(const char* folder, const char* date) {
  BackupDescription d = Description();
  d.backupDirectory = folder;
  d.dateBackup = date;
  return d;
}

// Rewrites every hundredth small file of the project.
void ChangeOnePercent(const fs::path& project, int files, int round) {
  std::mt19937 random(static_cast<unsigned>(round));
  for (int i = 0; i < files; i += 100) {
    fs::path file = project / ("unit" + std::to_string(i % 10)) / ("file" + std::to_string(i) + ".pas");
    WriteFile(file, 1000 + random() % 3000, random);
  }
}

struct HistoryTimes {
  double unchanged = 1e9, rsyncUnchanged = 1e9, changed = 1e9, rsyncChanged = 1e9;
  double verify = 1e9, cat = 1e9, diff = 1e9, rsyncDiff = 1e9;
  double firstBytes = 0, ourBytes = 0, rsyncBytes = 0;
};

bool RunHistoryCase(const fs::path& base, const Case& c, int rounds, bool rsync) {
  const fs::path project = base / "proj", peers = base / "peers";
  fs::create_directories(project);
  MakeProject(project, c);
  CopyLog log = ScreenCopyLog();
  HistoryTimes t;
  bool ok = true;
  const std::string excluded = "--exclude=/*.KSD";
  auto snapshot = [&](const char* name, const char* previous) {
    std::vector<std::string> argv = {"rsync", "-a", excluded};
    if (previous) argv.push_back("--link-dest=" + (peers / previous).string());
    argv.push_back(project.string() + "/");
    argv.push_back((peers / name).string());
    ok = Run(argv) && Run({"sync", "-f", peers.string()}) && ok;
  };
  for (int round = 0; round < rounds && ok; ++round) {
    fs::remove_all(peers);
    for (const char* name : {"A.KSD", "B.KSD", "C.KSD"}) fs::remove_all(project / name);
    fs::create_directories(peers);
    Run({"sync", "-f", base.string()});
    fs::current_path(project);
    CopyResult r = MakeCopy(CopyNamed("A.KSD", "01_01_26"), nullptr, ExistingCopy::Keep, log);
    ok = ok && r.failure == CopyFailure::None;
    if (rsync) snapshot("A", nullptr);
    // The unchanged project again: every file shared.
    t.unchanged = std::min(
        t.unchanged, Seconds([&] { r = MakeCopy(CopyNamed("B.KSD", "02_01_26"), nullptr, ExistingCopy::Keep, log); }));
    ok = ok && r.failure == CopyFailure::None;
    if (rsync) t.rsyncUnchanged = std::min(t.rsyncUnchanged, Seconds([&] { snapshot("B", "A"); }));
    t.firstBytes = DiskBytes({}, project / "A.KSD");
    t.ourBytes = DiskBytes({project / "A.KSD"}, project / "B.KSD");
    if (rsync) t.rsyncBytes = DiskBytes({peers / "A"}, peers / "B");
    // 1% of the files changed.
    ChangeOnePercent(project, c.files, round);
    Run({"sync", "-f", project.string()});
    t.changed = std::min(
        t.changed, Seconds([&] { r = MakeCopy(CopyNamed("C.KSD", "03_01_26"), nullptr, ExistingCopy::Keep, log); }));
    ok = ok && r.failure == CopyFailure::None;
    if (rsync) t.rsyncChanged = std::min(t.rsyncChanged, Seconds([&] { snapshot("C", "B"); }));
    // Reading the copy: checked against its list, and by cat.
    DirHandle copy;
    ok = ok && OpenDirectory("C.KSD", copy).ok();
    CopyCheck check;
    t.verify = std::min(t.verify, Seconds([&] { check = CheckCopy(copy); }));
    ok = ok && check.listed && check.findings.empty();
    t.cat = std::min(t.cat, Seconds([&] {
                       ok = Run({"sh", "-c", "find C.KSD -type f -print0 | xargs -0 cat >/dev/null"}) && ok;
                     }));
    // What changed since the copy: nothing.
    std::vector<FileChange> changes;
    t.diff = std::min(t.diff, Seconds([&] {
                        FileList before, now;
                        bool listed = false;
                        ok = CopyContents(copy, before, listed) && ok;
                        ok = ListProjectFiles(Description(), now, log).failure == CopyFailure::None && ok;
                        changes = CompareFiles(before, now, false);
                      }));
    ok = ok && changes.empty();
    if (rsync)
      t.rsyncDiff = std::min(
          t.rsyncDiff, Seconds([&] {
            ok = Run({"rsync", "-a", "--dry-run", excluded, project.string() + "/", (peers / "C").string()}) && ok;
          }));
    fs::current_path(base);
  }
  const char* peer = rsync ? "rsync --link-dest + sync" : "(rsync missing)";
  Compare(c.name, "unchanged", t.unchanged, peer, t.rsyncUnchanged);
  std::printf("%-28s %-12s k_sunduk %.0f KB, %.2f%% of the first copy's %.0f KB; rsync %.0f KB, %.2f%%\n", c.name,
              "space", t.ourBytes / 1024, 100 * t.ourBytes / t.firstBytes, t.firstBytes / 1024, t.rsyncBytes / 1024,
              100 * t.rsyncBytes / t.firstBytes);
  Compare(c.name, "1% changed", t.changed, peer, t.rsyncChanged);
  Compare(c.name, "verify", t.verify, "cat of every file", t.cat);
  Compare(c.name, "diff", t.diff, rsync ? "rsync --dry-run" : "(rsync missing)", t.rsyncDiff);
  fs::remove_all(peers);
  fs::remove_all(project);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  fs::path where = fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--quick")
      quick = true;
    else
      where = argv[i];
  }
  const Case cases[] = {
      {"1,000 files", 1000, 4096, 0, 0},
      {"10,000 files + 2 x 200 MB", 10000, 4096, 2, 200u << 20},
      {"50,000 files, 1 GB", 50000, 36000, 0, 0},
  };
  std::error_code ec;
  const fs::path base = where / ("ksunduk-bench-" + std::to_string(std::random_device{}()));
  if (!fs::create_directory(base, ec)) {
    std::fprintf(stderr, "cannot make %s\n", base.c_str());
    return 2;
  }
  ScreenReset();
  bool ok = true;
  const bool rsync = ProgramOnPath("rsync");
  for (const Case& c : cases) {
    ok = RunCase(base, c, 3) && ok;
    ok = RunHistoryCase(base, c, 3, rsync) && ok;
    if (quick) break;
  }
  fs::current_path(where, ec);
  fs::remove_all(base, ec);
  if (!ok) std::printf("a copy or a restore was not complete\n");
  return ok ? 0 : 1;
}
