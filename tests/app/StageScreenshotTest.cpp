// Stage 1 played for twenty seconds on the real GL driver, offscreen: fish swim on screen, the
// HUD is drawn, each layer goes out through its batch, and the picture is kept for review.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"
#include "tests/core/ProfileFixture.h"

namespace {

TEST(StageScreenshot, StageOneAfterTwentySecondsShowsFishAndTheHudInAFewDrawCalls) {
  profile_test::ScratchFolders folders;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  kelp::Context context;
  context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
  kelp::DesktopShell::Options options;
  options.window.vsync = false;
  kelp::DesktopShell shell(options);
  {
    AppDelegate delegate([] { return enterStageDirectly(1); }, [] { return timeval{1767000000, 0}; });
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    for (int frame = 0; frame < 20 * 60; ++frame) context.director().tick(1.0f / 60);
    shell.drawFrame();
    kelp::RenderStats stats = context.renderer().lastFrameStats();

    kelp::Size visible = context.director().getVisibleSize();
    int onScreen = 0;
    for (const kelp::Ref<Fish>& fish : *GameScene2::getInstance()->getFishControler()->getFishes()) {
      kelp::Vec2 p = fish->getSprite()->convertToWorldSpaceAR({0, 0});
      if (p.x > 0 && p.x < visible.width && p.y > 0 && p.y < visible.height) ++onScreen;
    }
    EXPECT_GE(onScreen, 5);
    // Background, fish, bullets, coins and the HUD go out through their batches: a couple of dozen
    // draw calls (each HUD box and its digits take two), never one per sprite.
    EXPECT_LE(stats.drawCalls, 30u) << stats.drawCalls << " draw calls";
    // The coin counter's gold coin sits in the bottom bar, left of the cannon: warm, not water blue.
    int w = 0, h = 0;
    std::vector<unsigned char> frame = shell.readFrame(w, h);
    auto pixel = [&](int x, int yUp) { return &frame[(static_cast<size_t>(h - 1 - yUp) * w + x) * 4]; };
    const unsigned char* coinIcon = pixel(static_cast<int>(222 * w / visible.width), 30 * h / 640);
    EXPECT_GT(coinIcon[0], 200);
    EXPECT_GT(coinIcon[0], coinIcon[2] + 80);

    std::filesystem::create_directories(PELAVO_ARTIFACTS_DIR);
    EXPECT_TRUE(shell.writeScreenshot(std::string(PELAVO_ARTIFACTS_DIR) + "/stage1-20s.png"));
    context.director().shutdown();
    GameScene2::releaseInstance();
  }
  ConfigInfo::releaseObj();
}

}  // namespace
