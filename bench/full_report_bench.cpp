// Times the ten blocks of the full report with every table at capacity:
// with their block files, as the menu runs them, and in memory, with and
// without their texts, as a variant of a plant is calculated.
// Usage: bench_full_report [runs] [--check]; with --check it fails when a
// block of the full report takes a millisecond or more on average.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "tests/veltarok/plants.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/project.h"
#include "veltarok/report/full_report.h"

namespace {
double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  bool check = argc > 2 && std::string(argv[2]) == "--check";
  if (runs < 1) runs = 1;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::temp_directory_path(ec) / ("veltarok-bench-" + std::to_string(std::random_device{}()));
  if (ec || !fs::create_directory(dir, ec)) return 2;
  fs::current_path(dir, ec);
  if (ec) return 2;
  FillEveryTable(gProject);
  auto start = std::chrono::steady_clock::now();
  bool ok = true;
  for (int i = 0; i < runs; ++i) ok = RunAllBlocks(gProject, gProject.errorLog).fault.ok() && ok;
  double us = MicrosecondsSince(start) / runs;
  std::printf("full report, every table at capacity: %.1f us per run, %.1f us per block (%d runs)\n", us,
              us / kBlockCount, runs);
  const double fileRun = us;
  ok = gProject.errorLog.errorCount == 0 && ok;

  // The same plant in memory: its texts kept, then none asked for.
  ProjectData variant = gProject;
  ErrorLog log;
  std::size_t bytes = 0;
  const BlockTextSink keep = [&bytes](const BlockEntry&, const BlockText& text) {
    bytes += text.bytes.size();
    return true;
  };
  for (const BlockTextSink* texts : {&keep, static_cast<const BlockTextSink*>(nullptr)}) {
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) ok = Calculate(variant, log, texts).published(BlockId::Block7) && ok;
    double memory = MicrosecondsSince(start) / runs;
    std::printf("in memory, %s: %.1f us per run, %.1f us per block (x%.1f faster)\n", texts ? "texts kept" : "no texts",
                memory, memory / kBlockCount, fileRun / memory);
  }
  ok = bytes > 0 && variant == gProject && ok;
  if (!ok) std::printf("the runs logged messages or did not agree\n");
  fs::current_path(dir.parent_path(), ec);
  fs::remove_all(dir, ec);
  if (!ok) return 1;
  return check && fileRun / kBlockCount >= 1000.0 ? 1 : 0;
}
