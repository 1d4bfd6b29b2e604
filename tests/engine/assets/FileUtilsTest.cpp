/*
 * Checks how names are looked up across an ordered list of folders, how files are read, and how a
 * folder's manifest guards its contents. The base fixture builds a small tree with two search
 * folders in a new temporary directory, and files() wraps them in a fresh FileUtils at each call.
 * The derived fixture adds a manifest to the second folder only, so a folder with one and a folder
 * without one are both at hand. Its tests then change files or the manifest after it was written
 * and look at the reason the refused read gives.
 */
#include "engine/assets/FileUtils.h"
#include "tests/engine/ScopedEnv.h"

#include "engine/assets/AssetManifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelp::AssetError;
using kelp::AssetManifest;
using kelp::Bytes;
using kelp::FileUtils;

using kelp::test::ScopedEnv;

// Two search folders: "first" and "second", with some names in both to show which one wins.
class FileUtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name only after
    // the call, and root_ has to be taken from it afterwards.
    std::string pattern = testing::TempDir() + "files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    write(first() / "both.txt", "from first");
    write(second() / "both.txt", "from second");
    write(second() / "only-second.txt", "second only");
    // The explicit length of 3 is needed because the first byte is zero: built from a plain C
    // string, the content would be empty.
    write(second() / "sub" / "deep.bin", std::string("\x00\xff\x10", 3));
    write(first() / "empty.txt", "");
    fs::create_directories(first() / "a-folder");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const fs::path& path, const std::string& bytes) {
    // An ofstream does not create missing folders, so they are made first; this is also how first,
    // second and sub come to exist.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so a read right afterwards
    // sees the whole file.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path first() const { return root_ / "first"; }
  fs::path second() const { return root_ / "second"; }
  // The order of the list is the search order. Each call returns a new object, so a setting
  // changed on one does not reach the next.
  FileUtils files() const { return FileUtils({first(), second()}); }

  fs::path root_;
};

// An unset and an empty setting must give the same built-in list, while a real folder goes in
// front of that list and replaces none of it. The last check uses a default-constructed FileUtils
// to show that it searches this path.
TEST_F(FileUtilsTest, AssetsSettingGoesFirstOnTheDefaultSearchPath) {
  std::vector<fs::path> builtIn;
  {
    ScopedEnv unset("PELAVO_ASSETS", std::nullopt);
    builtIn = FileUtils::defaultSearchPath();
  }
  // With no built-in folder the comparisons below could not show that the setting comes before the
  // others.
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

// A name found nowhere comes back as given, so the result alone does not tell whether the file
// exists. An absolute path skips the search: the second folder's both.txt is returned although the
// first folder has that name too.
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

// deep.bin holds a zero byte and 0xff, so a reader that stops at a zero or treats the content as
// text would show. A missing file and a folder both give nullopt, with no exception.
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
  // "second only" is 11 bytes long.
  EXPECT_EQ(files().readRequired("only-second.txt").size(), 11u);
  for (const std::string name : {"config/absent.csv", "a-folder"}) {
    try {
      files().readRequired(name);
      // ADD_FAILURE records the miss without leaving the test, so the other name is still tried.
      ADD_FAILURE() << name << " was read";
    } catch (const AssetError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(name));
    }
  }
}

// The second folder as the asset build leaves it: its manifest lists every file but itself.
class ManifestTest : public FileUtilsTest {
 protected:
  // The base set-up must run first, because the manifest is made from the files on disk.
  // describe() is evaluated before write() opens the manifest, so it sees the folder without one.
  void SetUp() override {
    FileUtilsTest::SetUp();
    write(manifestPath(), AssetManifest::describe(second()).serialize());
  }
  fs::path manifestPath() const { return second() / AssetManifest::kFileName; }
  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The reason readRequired gives, or "" when the file reads.
  static std::string refusal(const FileUtils& files, const std::string& name) {
    try {
      files.readRequired(name);
      return "";
    } catch (const AssetError& e) {
      return e.what();
    }
  }
};

// The three entries are both.txt, only-second.txt and sub/deep.bin, keyed by their path inside the
// folder with forward slashes. 0xCBF43926 is the well-known CRC-32 check value for the digits 1 to
// 9.
TEST_F(ManifestTest, ItsOwnTextReadsBackAndItsCrcIsZlibs) {
  std::string error;
  std::string text = readText(manifestPath());
  std::optional<AssetManifest> read = AssetManifest::parse(
      kelp::ByteView(reinterpret_cast<const unsigned char*>(text.data()), text.size()), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->entries().size(), 3u);
  EXPECT_EQ(read->entries().at("sub/deep.bin").size, 3u);
  const std::string check = "123456789";
  EXPECT_EQ(AssetManifest::crc32(kelp::ByteView(reinterpret_cast<const unsigned char*>(check.data()), 9)),
            0xCBF43926u);
}

// Each damage the matrix makes to an installation, made to one listed file or to the manifest.
TEST_F(ManifestTest, ADamagedFileOrManifestIsRefusedNamingIt) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> damage;  // done to the second folder
    std::string name;                                    // the file then read
    std::string mustSay;                                 // "" when the read succeeds
  };
  const std::vector<Case> cases = {
      {"intact", [](const fs::path&) {}, "only-second.txt", ""},
      {"same size, one byte changed",
       [](const fs::path& folder) { write(folder / "only-second.txt", "second onlY"); }, "only-second.txt",
       "only-second.txt: damaged: its checksum differs"},
      {"cut short", [](const fs::path& folder) { write(folder / "sub" / "deep.bin", "x"); },
       "sub/deep.bin", "sub/deep.bin: damaged: 1 bytes where assets.manifest lists 3"},
      {"not listed", [](const fs::path& folder) { write(folder / "new.txt", "x"); }, "new.txt", ""},
      {"manifest halved",
       [](const fs::path& folder) {
         std::string text = readText(folder / AssetManifest::kFileName);
         write(folder / AssetManifest::kFileName, text.substr(0, text.size() / 2));
       },
       "only-second.txt", "assets.manifest is damaged"},
      {"manifest's entry overwritten",
       [](const fs::path& folder) {
         std::string text = readText(folder / AssetManifest::kFileName);
         // Flips the lowest bit of the character three places before the space in front of the
         // name. The text keeps its length and the listed file is untouched, yet the manifest
         // itself must be named as damaged.
         text[text.find(" only-second") - 3] ^= 1;
         write(folder / AssetManifest::kFileName, text);
       },
       "only-second.txt", "assets.manifest is damaged"},
      // the first folder has no manifest: read as it stands unless one is required
      {"folder without one", [](const fs::path&) {}, "both.txt", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    c.damage(second());
    // files() is called after the damage, so the object under test is built over the damaged
    // folder.
    std::string said = refusal(files(), c.name);
    if (c.mustSay.empty()) {
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_THAT(said, testing::HasSubstr(c.mustSay)) << c.what;
      // The read that returns an optional refuses the same file, but without a reason.
      EXPECT_EQ(files().getFileData(c.name), std::nullopt) << c.what;
    }
    TearDown();
  }
  SetUp();
}

TEST_F(ManifestTest, TheCheckCanBeRequiredOrTurnedOff) {
  // Written after the manifest, so the file now has 14 bytes where 11 are listed.
  write(second() / "only-second.txt", "edited by hand");
  FileUtils required = files();
  required.setManifestCheck(FileUtils::ManifestCheck::kRequired);
  // both.txt resolves to the first folder, which has no manifest. The default check reads it; the
  // required one refuses it.
  EXPECT_THAT(refusal(required, "both.txt"), testing::HasSubstr("its folder has no assets.manifest"));
  EXPECT_THAT(refusal(required, "only-second.txt"), testing::HasSubstr("damaged"));
  EXPECT_EQ(refusal(required, "sub/deep.bin"), "");

  FileUtils off = files();
  off.setManifestCheck(FileUtils::ManifestCheck::kOff);
  EXPECT_EQ(off.readRequired("only-second.txt").size(), 14u);
  EXPECT_EQ(refusal(off, "both.txt"), "");
}

}  // namespace
