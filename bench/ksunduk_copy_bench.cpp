// Times K_Sunduk's copy of a project and its restore against cp -a of the
// same files, measured in the same run on the same disk, and prints the
// ratios. The projects hold small files in ten folders (masks "*.*" and
// the ten folders): 1,000 files; 10,000 files and two of 200 MB; 50,000
// files of 1 GB in all. The copy ends with one sync of the file system, so
// cp -a is also timed followed by one sync (sync -f). The restore goes over
// the project with every file changed since the copy.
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
  for (const Case& c : cases) {
    ok = RunCase(base, c, c.files >= 50000 ? 1 : 3) && ok;
    if (quick) break;
  }
  fs::current_path(where, ec);
  fs::remove_all(base, ec);
  if (!ok) std::printf("a copy or a restore was not complete\n");
  return ok ? 0 : 1;
}
