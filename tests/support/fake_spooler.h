// Stand-ins for the print spooler's lp and lpoptions, first on PATH while
// the object lives. lp keeps its arguments and its input, and fails for
// the queue "broken" with the error line the spooler gives; lpoptions
// prints the queue defaults a test sets and keeps its arguments.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

struct FakeSpooler {
  std::filesystem::path bin;
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

  explicit FakeSpooler(const std::filesystem::path& folder) : bin(folder / "spooler-bin") {
    std::filesystem::create_directories(bin);
    // The arguments one a line; none gives an empty file.
    auto keep = [&](const std::string& name) {
      std::string file = "'" + (bin / name).string() + "'";
      return ": >" + file + "\n[ $# -eq 0 ] || printf '%s\\n' \"$@\" >" + file + "\n";
    };
    Script("lp", keep("lp.args") + "cat >'" + (bin / "lp.input").string() + "'\n" +
                     "if [ \"$1\" = -d ] && [ \"$2\" = broken ]; then\n"
                     "  echo 'lp: Error - The printer or class does not exist.' >&2; exit 1\nfi\n");
    Script("lpoptions", keep("lpoptions.args") + "cat '" + (bin / "defaults").string() + "' 2>/dev/null\n");
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  }
  ~FakeSpooler() { ::setenv("PATH", oldPath.c_str(), 1); }
  FakeSpooler(const FakeSpooler&) = delete;
  FakeSpooler& operator=(const FakeSpooler&) = delete;

  // What lpoptions prints: name=value pairs, as for a queue.
  void SetQueueDefaults(const std::string& line) { ScratchDir::Put(bin / "defaults", line + "\n"); }
  std::vector<std::string> LpArguments() const { return Lines(bin / "lp.args"); }
  std::string LpInput() const { return ScratchDir::Get(bin / "lp.input"); }
  // Empty when lpoptions did not run since the last Forget.
  std::vector<std::string> LpoptionsArguments() const { return Lines(bin / "lpoptions.args"); }
  bool LpoptionsRan() const { return std::filesystem::exists(bin / "lpoptions.args"); }
  void Forget() const {
    for (const char* name : {"lp.args", "lp.input", "lpoptions.args"}) std::filesystem::remove(bin / name);
  }

 private:
  void Script(const std::string& name, const std::string& body) const {
    ScratchDir::Put(bin / name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
  }
  static std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ScratchDir::Get(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};
