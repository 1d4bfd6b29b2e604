// The game in the phone's shell, on the real GL driver offscreen: the GL context lost and made anew
// in the middle of a fishing scene, and the lifecycle calls the system makes around the first surface.

#include "app/PhoneApp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/DirectStageEntry.h"
#include "core/CUser.h"
#include "core/ConfigInfo.h"
#include "core/StoreKeys.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Store.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scene/GameScene2.h"
#include "tests/app/PhonePicture.h"
#include "tests/support/ScratchFolders.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1136, kHeight = 640;

/// Counts the notifications that a made-anew GL context posts.
struct ForegroundCounter : kelp::Object {
  void heard(kelp::Object*) { ++count; }
  int count = 0;
};

class PhoneAppTest : public testing::Test {
 protected:
  PhoneAppTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  ~PhoneAppTest() override {
    app.reset();
    ConfigInfo::releaseObj();
  }

  /// The game as the phone's library makes it, launching into `firstScene` at a fixed time.
  void makeApp(AppDelegate::SceneFactory firstScene = [] { return enterStageDirectly(1); }) {
    app = std::make_unique<PhoneApp>(kelp::PhoneShell::Surface::OwnWindow, std::move(firstScene), [] {
      return timeval{1767000000, 0};
    });
    auto backend = std::make_unique<kelp::RecordingAudioBackend>();
    audio = backend.get();
    app->context().setAudioBackend(std::move(backend));
  }
  kelp::Context& context() { return app->context(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) app->frame(kFrame);
  }
  std::vector<unsigned char> picture() { return app_test::redrawnPicture(*app); }
  void observeForeground() {
    context().notifications().addObserver(foreground.get(),
                                          kelp::callfuncOSelector(&ForegroundCounter::heard),
                                          kelp::PhoneShell::kComeToForeground);
  }

  test_support::ScratchFolders folders;
  std::unique_ptr<PhoneApp> app;
  kelp::RecordingAudioBackend* audio = nullptr;
  kelp::Ref<ForegroundCounter> foreground = kelp::Ref<ForegroundCounter>::adopt(new ForegroundCounter);
};

TEST_F(PhoneAppTest, AContextLostMidGameBringsBackEveryTextureAndShaderAndTheGameGoesOn) {
  makeApp();
  app->rendererInitialised(kWidth, kHeight);
  ASSERT_NE(GameScene2::getInstance(), nullptr);
  frames(5 * 60);
  observeForeground();
  const std::vector<unsigned char> before = picture();
  const size_t gpuObjects = context().gpuObjects().size();
  const size_t textures = context().textures().count();

  app->rendererInitialised(kWidth, kHeight);
  EXPECT_EQ(foreground->count, 1);
  EXPECT_EQ(context().gpuObjects().size(), gpuObjects);
  EXPECT_EQ(context().textures().count(), textures);
  // Same fish, same HUD, same shaders: the same picture to the last pixel.
  EXPECT_TRUE(picture() == before);

  const uint64_t played = context().director().getTotalFrames();
  frames(60);
  EXPECT_EQ(context().director().getTotalFrames(), played + 60);
  EXPECT_NE(GameScene2::getInstance(), nullptr);
  context().notifications().removeAllObservers(foreground.get());
}

TEST_F(PhoneAppTest, AHundredContextLossesInARowLeakNoGpuObject) {
  // Each loss decodes every texture again from its file; the launch's own sheets and images keep a
  // hundred of them quick, and the loss in the middle of a game is the test above.
  makeApp([] { return kelp::Scene::create(); });
  app->rendererInitialised(kWidth, kHeight);
  frames(60);
  observeForeground();
  const size_t gpuObjects = context().gpuObjects().size();
  const size_t textures = context().textures().count();
  for (int loss = 0; loss < 100; ++loss) {
    app->rendererInitialised(kWidth, kHeight);
    app->frame(kFrame);
  }
  EXPECT_EQ(foreground->count, 100);
  EXPECT_EQ(context().gpuObjects().size(), gpuObjects);
  EXPECT_EQ(context().textures().count(), textures);
  context().notifications().removeAllObservers(foreground.get());
}

TEST_F(PhoneAppTest, PauseAndResumeMeanNothingBeforeTheLaunchAndStopTheGameAfterIt) {
  makeApp();
  // The system reports the activity's resume before its surface exists.
  app->resume();
  app->pause();
  EXPECT_TRUE(audio->requests().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folders.data()));

  app->rendererInitialised(kWidth, kHeight);
  frames(10);
  CUser::getInstance()->addUserCoins(123);
  const int coins = CUser::getInstance()->getUserCoins();
  app->pause();
  const uint64_t played = context().director().getTotalFrames();
  frames(30);
  EXPECT_EQ(context().director().getTotalFrames(), played);
  EXPECT_EQ(kelp::Store(folders.data()).getInt(storekey::kUserCoin, -1), coins);
  app->resume();
  frames(30);
  EXPECT_EQ(context().director().getTotalFrames(), played + 30);
}

}  // namespace
