// Times veltarok --sensitivity over every driver at the default range
// against one veltarok --report of the same plant, each a whole run of
// the program as a user starts it, in the same run of this benchmark,
// turn about, and prints the ratio of their medians: the example plant, a
// random plant made from it, and one with every table at capacity.
// Usage: bench_sensitivity [runs] [PROGRAM]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/exec.h"
#include "tests/veltarok/plants.h"
#include "veltarok/data/datafile.h"
#include "veltarok/report/sensitivity.h"

namespace {
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Milliseconds of one run of the program; negative when it failed.
double RunMilliseconds(const std::vector<std::string>& argv) {
  std::string output;
  const auto start = std::chrono::steady_clock::now();
  const int status = RunProgramForOutput(argv, output, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return status == 0 ? ms : -1;
}

struct Plant {
  const char* name;
  ProjectData data;
};
}  // namespace

int main(int argc, char** argv) {
  const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 30);
  const std::string program = argc > 2 ? argv[2] : VELTAROK_PROGRAM;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::temp_directory_path(ec) / ("veltarok-bench-" + std::to_string(std::random_device{}()));
  if (ec || !fs::create_directory(dir, ec)) return 2;

  std::vector<Plant> plants(3);
  plants[0].name = "the example plant";
  SetProductIdentity(plants[0].data);
  ResetProjectData(plants[0].data);
  bool ok = ReadDataFile(EXAMPLE_DATA, plants[0].data).ok();
  plants[1].name = "a random plant";
  ok = ok && RandomPlant(plants[0].data, 2026, plants[1].data);
  plants[2].name = "every table at capacity";
  FillEveryTable(plants[2].data);

  std::printf(
      "--sensitivity over every driver (%g%% in %d steps each side) against one --report, each a run of %s,"
      " median of %d:\n",
      kDefaultRange, kDefaultSteps, program.c_str(), runs);
  for (std::size_t i = 0; ok && i < plants.size(); ++i) {
    const std::string file = (dir / ("PLANT" + std::to_string(i) + ".DAT")).string();
    ok = WriteDataFile(file, plants[i].data).ok();
    // The plant as the program reads it back, for the count of its points.
    ProjectData loaded;
    SetProductIdentity(loaded);
    ResetProjectData(loaded);
    ok = ok && ReadDataFile(file, loaded).ok();
    const auto start = std::chrono::steady_clock::now();
    const Sensitivity s = ComputeSensitivity(loaded, kDefaultRange, kDefaultSteps);
    const double inMemory = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> report, sensitivity;
    for (int r = 0; ok && r < runs; ++r) {
      report.push_back(RunMilliseconds({program, "--report", file}));
      sensitivity.push_back(RunMilliseconds({program, "--sensitivity", file}));
      ok = report.back() >= 0 && sensitivity.back() >= 0;
    }
    if (!ok || !s.base.cost) break;
    const double r = Median(report), t = Median(sensitivity);
    std::printf(
        "  %s (%zu drivers, %zu points, %.2f ms of them in memory): --report %.2f ms, --sensitivity %.2f ms:"
        " x%.2f\n",
        plants[i].name, s.drivers.size(), s.drivers.size() * 2 * kDefaultSteps, inMemory, r, t, t / r);
  }
  fs::remove_all(dir, ec);
  if (!ok) std::printf("a run failed\n");
  return ok ? 0 : 1;
}
