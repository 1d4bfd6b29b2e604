/*
 * Checks the life of the application delegate: launch, failed launch, background and foreground,
 * and destruction. Each test gets scratch folders, its own engine context and an audio backend
 * that records requests, while Common and ConfigInfo are process-wide and have to be released
 * between launches. The clock and the first scene are passed to the delegate as functions, so a
 * test can fix the time, look at the state when the scene is built, or make the building fail.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/StoreKeys.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Store.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/core/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;

timeval at(long seconds, long microseconds) {
  timeval time{};
  time.tv_sec = seconds;
  time.tv_usec = microseconds;
  return time;
}

// The destructor body releases the two singletons while the context and the folders still exist.
// Members then go in reverse order, so the context is destroyed before the scratch folders it was
// used with.
class AppDelegateTest : public testing::Test {
 protected:
  AppDelegateTest() {
    auto backend = std::make_unique<kelp::RecordingAudioBackend>();
    // The raw pointer is taken before the move, because the context owns the backend from then on;
    // it stays usable as long as the context keeps that backend.
    audio = backend.get();
    context.setAudioBackend(std::move(backend));
  }
  ~AppDelegateTest() override {
    Common::releaseCommon();
    ConfigInfo::releaseObj();
  }

  /// A delegate whose first scene is an empty scene, with the clock fixed at `now`.
  std::unique_ptr<AppDelegate> makeDelegate(timeval now = at(1767000000, 0)) {
    return std::make_unique<AppDelegate>([] { return kelp::Scene::create(); }, [now] { return now; });
  }

  profile_test::ScratchFolders folders;
  kelp::Context context;
  kelp::RecordingAudioBackend* audio = nullptr;
};

TEST_F(AppDelegateTest, LaunchPreparesEverythingBeforeTheFirstSceneAndRunsIt) {
  kelp::Scene* built = nullptr;
  bool readyWhenBuilt = false;
  AppDelegate delegate([&] {
    Common* common = Common::getInstance();
    // The checks run inside the scene factory and only their result is kept, since the state after
    // the launch would not show what was ready before the first scene.
    readyWhenBuilt = context.director().getDesignResolutionSize() == kelp::Size(1140, 640) &&
                     context.spriteFrames().spriteFrameByName("gd1.png") != nullptr &&
                     context.spriteFrames().spriteFrameByName("ef_c_0004.png") != nullptr &&
                     common->getMaxGrade() > 0 && common->getFingerTexture() != nullptr &&
                     common->getNumberTexture() == context.textures().textureForKey("image/common_ui.data") &&
                     common->getNumberTexture() != nullptr;
    built = kelp::Scene::create();
    return built;
  });
  EXPECT_TRUE(delegate.applicationDidFinishLaunching());
  EXPECT_TRUE(readyWhenBuilt);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(context.director().getRunningScene(), built);
  // The analytics client is told the account set-up and nothing else.
  const UsageAnalytics::Account player{delegate.analytics().deviceId(), 0, 1, 0};
  EXPECT_EQ(delegate.analytics().account(), player);
}

TEST_F(AppDelegateTest, TheSeedIsTheClockInMillisecondsWrappedTo32Bits) {
  struct Case {
    timeval now;
    int seed;
  };
  // The seed is seconds times 1000 plus whole milliseconds, cut to 32 bits. 2147483 s and 647999
  // us give 2147483647, the largest int; one microsecond more makes 2147483648, which wraps to the
  // smallest. 4294967 s and 296000 us are exactly 2 to the power 32 milliseconds, so they wrap to
  // 0.
  const std::vector<Case> cases = {
      {at(0, 999), 0},
      {at(12, 345678), 12345},
      {at(2147483, 647999), 2147483647},
      {at(2147483, 648000), -2147483647 - 1},
      {at(4294967, 296000), 0},
      {at(1767000000, 1000), static_cast<int>(static_cast<unsigned>(1767000000ull * 1000 + 1))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppDelegate::seedFromTime(c.now), c.seed) << c.now.tv_sec << " s " << c.now.tv_usec << " us";
}

// 123000 and 123999 microseconds both fall in millisecond 123 and must give equal draws, while
// 124000 starts the next one and must not. The draws come from lrand48(), whose state belongs to
// the whole process, so nothing else may draw between the launch and the loop.
TEST_F(AppDelegateTest, LaunchesInTheSameMillisecondDrawTheSameNumbers) {
  auto drawsAfterLaunch = [&](timeval now) {
    Common::releaseCommon();
    ConfigInfo::releaseObj();
    makeDelegate(now)->applicationDidFinishLaunching();
    std::vector<long> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(lrand48());
    return draws;
  };
  std::vector<long> first = drawsAfterLaunch(at(1767000000, 123000));
  EXPECT_EQ(drawsAfterLaunch(at(1767000000, 123999)), first);
  EXPECT_NE(drawsAfterLaunch(at(1767000000, 124000)), first);
}

TEST_F(AppDelegateTest, AMissingOrDamagedRequiredAssetStopsTheLaunchNamingIt) {
  struct Case {
    std::vector<std::string> present;
    std::string named;
    bool damaged = false;  // `named` is there but cut to half its length
  };
  const std::vector<Case> cases = {
      {{}, "image/common_ui.plist"},
      {{"image/common_ui.plist"}, "image/common_ui.data"},
      {{"image/common_ui.plist"}, "image/common_ui.data", true},
      {{"image/common_ui.data"}, "image/common_ui.plist", true},
      {{"image/common_ui.plist", "image/common_ui.data", "image/gold.data"}, "image/gold.plist"},
      {{"image/common_ui.plist", "image/common_ui.data", "image/gold.plist"}, "image/gold.data", true},
      {{"image/common_ui.plist", "image/common_ui.data", "image/gold.plist", "image/gold.data"},
       "config/userGrade.csv"},
  };
  // A separate FileUtils still finds the full assets after the context's search path has been
  // narrowed to a case's folder.
  const kelp::FileUtils buildAssets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named + (c.damaged ? " damaged" : " missing"));
    // The suffix keeps the missing and the damaged case of one file apart; in a shared folder the
    // missing case would find what the other had copied there.
    fs::path folder = folders.assets() / (c.named + (c.damaged ? ".damaged" : ""));
    for (const std::string& name : c.present) {
      fs::create_directories((folder / name).parent_path());
      fs::copy_file(buildAssets.fullPathForFilename(name), folder / name);
    }
    if (c.damaged) {
      fs::path whole = buildAssets.fullPathForFilename(c.named);
      fs::copy_file(whole, folder / c.named);
      fs::resize_file(folder / c.named, fs::file_size(whole) / 2);
    }
    context.files().setSearchPath({folder});
    // Sprite frames and singletons left by an earlier case could otherwise hide that a file is
    // missing now.
    context.spriteFrames().removeAllSpriteFrames();
    Common::releaseCommon();
    ConfigInfo::releaseObj();
    try {
      makeDelegate()->applicationDidFinishLaunching();
      // Reached only when no exception came, so a launch that wrongly succeeds is reported instead
      // of passing unnoticed.
      ADD_FAILURE() << "the launch went on without " << c.named;
    } catch (const kelp::AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
    EXPECT_EQ(context.director().getRunningScene(), nullptr);
  }
}

// A null scene from the factory must end in an exception, with no scene left running.
TEST_F(AppDelegateTest, AFirstSceneThatCannotBeBuiltStopsTheLaunch) {
  AppDelegate delegate([]() -> kelp::Scene* { return nullptr; });
  EXPECT_THROW(delegate.applicationDidFinishLaunching(), std::runtime_error);
  EXPECT_EQ(context.director().getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, TheBackgroundSavesAndPausesOnceAndTheForegroundResumesOnce) {
  std::unique_ptr<AppDelegate> delegate = makeDelegate();
  delegate->applicationDidFinishLaunching();
  Common::playMusic(1);
  CUser* user = CUser::getInstance();
  user->addUserCoins(250);
  user->addUpgradeWinCoins(40);
  const int coins = user->getUserCoins();
  const int winCoins = user->getWinCoinsThisGrade();
  audio->clear();
  // A shell that reports coming back without having gone away changes nothing.
  delegate->applicationWillEnterForeground();
  EXPECT_TRUE(audio->requests().empty());

  delegate->applicationDidEnterBackground();
  // These 5 coins are added between the two background calls, so a second save would put coins + 5
  // on the disk and fail the check below.
  user->addUserCoins(5);
  delegate->applicationDidEnterBackground();
  EXPECT_FALSE(context.director().isAnimating());
  EXPECT_FALSE(audio->isMusicPlaying());
  const std::vector<kelp::AudioRequest> paused = {{kelp::AudioRequestKind::PauseMusic, ""}};
  EXPECT_EQ(audio->requests(), paused);
  // What a new process would find if this one were killed now: the first save, not a second one.
  kelp::Store disk(folders.data());
  EXPECT_EQ(disk.getInt(storekey::kUserCoin, -1), coins);
  EXPECT_EQ(disk.getInt(storekey::kUserWinCoinThisGrade, -1), winCoins);

  delegate->applicationWillEnterForeground();
  delegate->applicationWillEnterForeground();
  EXPECT_TRUE(context.director().isAnimating());
  EXPECT_TRUE(audio->isMusicPlaying());
  const std::vector<kelp::AudioRequest> pausedAndResumed = {{kelp::AudioRequestKind::PauseMusic, ""},
                                                            {kelp::AudioRequestKind::ResumeMusic, ""}};
  EXPECT_EQ(audio->requests(), pausedAndResumed);
}

TEST_F(AppDelegateTest, DestroyingTheDelegateReleasesCommon) {
  std::unique_ptr<AppDelegate> delegate = makeDelegate();
  delegate->applicationDidFinishLaunching();
  // Shows that the launch did load the texture; without this the null after the reset would prove
  // nothing.
  ASSERT_NE(Common::getInstance()->getNumberTexture(), nullptr);
  delegate.reset();
  EXPECT_EQ(Common::getInstance()->getNumberTexture(), nullptr);
  EXPECT_EQ(Common::getInstance()->getMaxGrade(), 0);
}

}  // namespace
