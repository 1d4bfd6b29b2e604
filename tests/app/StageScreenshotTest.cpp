// Stage 1 played for twenty seconds on the real GL driver, offscreen: fish swim on screen, the
// HUD is drawn, each layer goes out through its batch, and the picture is kept for review.

#include <gtest/gtest.h>

#include "app/DirectStageEntry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"
#include "tests/app/ScreenshotGame.h"

namespace {

using StageScreenshot = app_test::ScreenshotGame;

TEST_F(StageScreenshot, StageOneAfterTwentySecondsShowsFishAndTheHudInAFewDrawCalls) {
  ASSERT_TRUE(launch([] { return enterStageDirectly(1); }));
  tick(20 * 60);
  window.draw();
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
  window.read();
  const unsigned char* coinIcon = window.at({222, 30});
  EXPECT_GT(coinIcon[0], 200);
  EXPECT_GT(coinIcon[0], coinIcon[2] + 80);

  window.keep("stage1-20s.png");
}

}  // namespace
