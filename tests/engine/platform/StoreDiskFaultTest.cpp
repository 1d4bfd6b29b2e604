#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Store.h"

// The store on a real small or read-only file system: a tmpfs mounted in a mount namespace of this
// test's own, so nothing shows outside the process. Needs the right to mount (root, or a user namespace);
// without it the tests are skipped.

namespace {

namespace fs = std::filesystem;
using kelp::Store;
using testing::HasSubstr;

constexpr char kFileSystemSize[] = "size=64k";

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class StoreDiskFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    if (::unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no right to mount here";
    // private first, so the mounts below never reach the rest of the machine
    ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    std::string pattern = testing::TempDir() + "store-disk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mountPoint_ = pattern;
    ASSERT_EQ(::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, kFileSystemSize), 0);
    mounted_ = true;
    folder_ = mountPoint_ / "data";
  }
  void TearDown() override {
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    if (!mountPoint_.empty()) fs::remove_all(mountPoint_);
  }

  void remountReadOnly() {
    ASSERT_EQ(::mount("tmpfs", mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, kFileSystemSize), 0);
  }

  // The store's current file holds "coins" 500 and "name" "diver".
  void writeGoodSave() {
    Store store(folder_);
    store.setInt("coins", 500);
    store.setString("name", "diver");
    ASSERT_TRUE(store.flush());
  }

  void expectGoodSaveOnDisk() {
    testing::internal::CaptureStderr();
    Store reopened(folder_);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reopened.getInt("coins"), 500);
    EXPECT_EQ(reopened.getString("name"), "diver");
  }

  fs::path mountPoint_;
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(StoreDiskFaultTest, AFullDiskKeepsTheLastGoodSaveAndSaysSoOnce) {
  writeGoodSave();
  Store store(folder_);
  store.setInt("coins", 900);
  store.setString("name", std::string(100 * 1024, 'x'));  // more than the whole file system holds
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  store.setInt("coins", 901);
  EXPECT_FALSE(store.flush());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("No space left on device"));
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_EQ(store.getInt("coins"), 901) << "the game goes on with what it has in memory";
  EXPECT_FALSE(fs::exists(folder_ / "settings.kv.tmp")) << "a half temporary file would hold the space";
  expectGoodSaveOnDisk();

  // once space is back the next flush saves, and says so
  store.setString("name", "diver");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(store.flush());
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("again"));
  EXPECT_EQ(Store(folder_).getInt("coins"), 901);
}

TEST_F(StoreDiskFaultTest, AReadOnlyFolderPlaysOnAndSaysOnceThatNothingIsSaved) {
  writeGoodSave();
  remountReadOnly();
  testing::internal::CaptureStderr();
  Store store(folder_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "reading a read-only save is no fault";
  EXPECT_EQ(store.getInt("coins"), 500);
  testing::internal::CaptureStderr();
  for (int coins = 501; coins < 510; ++coins) {
    store.setInt("coins", coins);
    EXPECT_FALSE(store.flush());
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("progress is not saved"));
  EXPECT_THAT(err, HasSubstr("Read-only file system"));
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_EQ(store.getInt("coins"), 509);
  expectGoodSaveOnDisk();
}

TEST_F(StoreDiskFaultTest, AReadOnlyFolderWithADamagedSaveStillStarts) {
  writeGoodSave();
  {
    Store store(folder_);
    store.setInt("coins", 600);
    ASSERT_TRUE(store.flush());
  }
  std::ofstream(folder_ / "settings.kv", std::ios::trunc) << "damaged";
  remountReadOnly();
  testing::internal::CaptureStderr();
  Store store(folder_);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.getInt("coins"), 500) << "the previous save is read even where nothing can be moved";
  EXPECT_THAT(err, HasSubstr("could not be set aside"));
  EXPECT_EQ(lineCount(err), 1) << err;
}

}  // namespace
