#pragma once
// A fresh engine context whose settings store and assets live in a scratch folder of the running test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScratchFolders.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "engine/platform/Context.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Store.h"

namespace profile_test {

namespace fs = std::filesystem;

using ScratchFolders = test_support::ScratchFolders;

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
    folders.writeAsset("config/userGrade.csv", text);
  }

  ScratchFolders folders;
  kelp::Context context;
};

}  // namespace profile_test
