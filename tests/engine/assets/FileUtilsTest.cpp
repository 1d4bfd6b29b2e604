#include "tests/engine/ScopedEnv.h"
#include "engine/assets/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelp::AssetError;
using kelp::Bytes;
using kelp::FileUtils;

using kelp::test::ScopedEnv;

// Two search folders: "first" and "second", with some names in both to show which one wins.
class FileUtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    write(first() / "both.txt", "from first");
    write(second() / "both.txt", "from second");
    write(second() / "only-second.txt", "second only");
    write(second() / "sub" / "deep.bin", std::string("\x00\xff\x10", 3));
    write(first() / "empty.txt", "");
    fs::create_directories(first() / "a-folder");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path first() const { return root_ / "first"; }
  fs::path second() const { return root_ / "second"; }
  FileUtils files() const { return FileUtils({first(), second()}); }

  fs::path root_;
};

TEST_F(FileUtilsTest, AssetsSettingGoesFirstOnTheDefaultSearchPath) {
  std::vector<fs::path> builtIn;
  {
    ScopedEnv unset("PELAVO_ASSETS", std::nullopt);
    builtIn = FileUtils::defaultSearchPath();
  }
  ASSERT_FALSE(builtIn.empty());
  {
    ScopedEnv empty("PELAVO_ASSETS", "");
    EXPECT_EQ(FileUtils::defaultSearchPath(), builtIn);
  }
  ScopedEnv set("PELAVO_ASSETS", first().string());
  std::vector<fs::path> expected{first()};
  expected.insert(expected.end(), builtIn.begin(), builtIn.end());
  EXPECT_EQ(FileUtils::defaultSearchPath(), expected);
  EXPECT_EQ(FileUtils().fullPathForFilename("both.txt"), (first() / "both.txt").string());
}

TEST_F(FileUtilsTest, NamesResolveToTheFirstFolderHoldingThem) {
  const std::string absoluteMissing = (root_ / "nowhere.txt").string();
  const std::string absoluteElsewhere = (second() / "both.txt").string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"both.txt", (first() / "both.txt").string()},
      {"only-second.txt", (second() / "only-second.txt").string()},
      {"sub/deep.bin", (second() / "sub" / "deep.bin").string()},
      {"a-folder", "a-folder"},  // a folder is not a file, so the name comes back unchanged
      {"missing.txt", "missing.txt"},
      {absoluteElsewhere, absoluteElsewhere},
      {absoluteMissing, absoluteMissing},
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(files().fullPathForFilename(name), expected) << name;
}

TEST_F(FileUtilsTest, OnlyExistingRegularFilesExist) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"both.txt", true},
      {"only-second.txt", true},
      {"empty.txt", true},
      {(second() / "sub" / "deep.bin").string(), true},
      {"a-folder", false},
      {"missing.txt", false},
      {(root_ / "nowhere.txt").string(), false},
      {"", false},
  };
  for (const auto& [name, exists] : cases) EXPECT_EQ(files().isFileExist(name), exists) << name;
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
  EXPECT_EQ(files().getFileData("both.txt"), Bytes({'f', 'r', 'o', 'm', ' ', 'f', 'i', 'r', 's', 't'}));
  EXPECT_EQ(files().getFileData("sub/deep.bin"), Bytes({0x00, 0xff, 0x10}));
  std::optional<Bytes> empty = files().getFileData("empty.txt");
  ASSERT_TRUE(empty.has_value()) << "an empty file is a file of 0 bytes, not a missing one";
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(files().getFileData("missing.txt"), std::nullopt);
  EXPECT_EQ(files().getFileData("a-folder"), std::nullopt);
}

TEST_F(FileUtilsTest, AMissingRequiredFileNamesItself) {
  EXPECT_EQ(files().readRequired("only-second.txt").size(), 11u);
  for (const std::string name : {"config/absent.csv", "a-folder"}) {
    try {
      files().readRequired(name);
      ADD_FAILURE() << name << " was read";
    } catch (const AssetError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(name));
    }
  }
}

}  // namespace
