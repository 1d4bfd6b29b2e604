#pragma once
// A scratch folder for the running test: data/ holds the settings store, assets/ any tables the test
// writes. PELAVO_DATA_DIR points at data/ from construction on, so make it before the store opens.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

class ScratchFolders {
 public:
  explicit ScratchFolders(const std::string& prefix = "pelavo") {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    root_ = std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(assets() / "config");
    ::setenv("PELAVO_DATA_DIR", data().c_str(), 1);
  }
  ~ScratchFolders() {
    ::unsetenv("PELAVO_DATA_DIR");
    std::filesystem::remove_all(root_);
  }
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;

  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path assets() const { return root_ / "assets"; }
  /// Writes `text` as the asset `name` (a path below assets/).
  void writeAsset(const std::string& name, const std::string& text) const {
    std::filesystem::path file = assets() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace test_support
