#pragma once
// A fresh engine context whose settings store and assets live in a scratch folder of the running test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "engine/Context.h"
#include "engine/FileUtils.h"
#include "engine/Store.h"

namespace profile_test {

namespace fs = std::filesystem;

// data/ holds the store file, assets/ the tables; the store folder is chosen before the store opens.
class ScratchFolders {
 public:
  ScratchFolders() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = fs::temp_directory_path() / ("pelavo_profile_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root_);
    fs::create_directories(data());
    fs::create_directories(assets() / "config");
    ::setenv("PELAVO_DATA_DIR", data().c_str(), 1);
  }
  ~ScratchFolders() {
    ::unsetenv("PELAVO_DATA_DIR");
    fs::remove_all(root_);
  }

  fs::path data() const { return root_ / "data"; }
  fs::path assets() const { return root_ / "assets"; }

 private:
  fs::path root_;
};

class ProfileTest : public testing::Test {
 protected:
  ProfileTest() { context.files().setSearchPath({folders.assets()}); }
  ~ProfileTest() override {
    Common::releaseCommon();
    CUser::releaseUser();
    ConfigInfo::releaseObj();
  }

  kelp::Store& store() { return context.store(); }
  /// What a new process would find: the store file as last flushed.
  kelp::Store disk() const { return kelp::Store(folders.data()); }

  /// Writes the grade table from its data rows (cells joined by ","), in the authored layout.
  void writeGradeTable(const std::vector<std::string>& rows) const {
    std::string text = "grade,maxCannon,minCannon,reward,bei,need,winBei,cannon,function,card,scene,#";
    for (const std::string& row : rows) text += "\r\n" + row + ",#";
    std::ofstream(folders.assets() / "config/userGrade.csv", std::ios::binary) << text;
  }

  ScratchFolders folders;
  kelp::Context context;
};

}  // namespace profile_test
