// A fresh temporary directory for one test, entered on construction, left
// and removed on destruction. mkdtemp makes the name unique, so tests run
// in parallel, by one build or by two, never share a directory.
#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <stdlib.h>

struct ScratchDir {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path root;

  explicit ScratchDir(const std::string& prefix = "veltarok_test") {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr)
      throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    root = name;
    std::filesystem::current_path(root);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    // A test may have taken the owner's rights away to provoke a failure.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
      if (e.is_directory(ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  static void Put(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in a folder (one level).
  static std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }
  // Regular files directly in the directory.
  int FileCount() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(root)) n += e.is_regular_file();
    return n;
  }
};
