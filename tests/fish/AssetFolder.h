#pragma once
// A scratch asset folder on the search path of a fresh engine context, removed afterwards.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/Context.h"
#include "engine/assets/FileUtils.h"

namespace fishtest {

class AssetFolder {
 public:
  AssetFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() / ("pelavo_fish_" + std::to_string(::getpid()) + "_" +
                                                      info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    context_.files().setSearchPath({root_});
  }
  ~AssetFolder() { std::filesystem::remove_all(root_); }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  void remove(const std::string& name) const { std::filesystem::remove(root_ / name); }

 private:
  std::filesystem::path root_;
  kelp::Context context_;
};

// The message of the kelp::AssetError that `load` throws, or "" when it throws none.
inline std::string assetErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const kelp::AssetError& e) {
    return e.what();
  }
  return "";
}

}  // namespace fishtest
