// Stage 1 played for twenty seconds on the real GL driver, offscreen: fish swim on screen, the
// HUD is drawn, each layer goes out through its batch, and the picture is kept for review; and the
// pop-up of a new stage over it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/DirectStageEntry.h"
#include "core/Common.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameHud.h"
#include "scene/GameScene2.h"
#include "scene/StageUnlockLayer.h"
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

TEST_F(StageScreenshot, TheStageUnlockPopUpShowsTheNextStageInItsFrameAboveTheButton) {
  ASSERT_TRUE(launch([] { return enterStageDirectly(1); }));
  tick(60);
  GameScene2* scene = GameScene2::getInstance();
  StageUnlockLayer* popup = StageUnlockLayer::create(scene);
  ASSERT_NE(popup, nullptr);
  scene->addChild(popup, GameSceneZ::kUpgradeTip, GameSceneTag::kStageUnlock);
  tick(60);
  window.draw();
  window.read();
  window.keep("stage-unlock.png");
  // The picture's frame keeps clear of SET SAIL!: just inside the button's top edge its own light
  // rim shows, not the frame's dark fill drawn over it.
  kelp::Node* sail = popup->getBackground()->getChildByTag(StageUnlockLayer::kSailButtonTag);
  ASSERT_NE(sail, nullptr);
  const kelp::Rect button = sail->boundingBox();
  const kelp::Vec2 rim = popup->getBackground()->convertToWorldSpace(
      {button.origin.x + button.size.width / 2, button.origin.y + button.size.height - 4});
  const unsigned char* c = window.at(rim);
  EXPECT_GT(c[0] + c[1] + c[2], 400) << int(c[0]) << " " << int(c[1]) << " " << int(c[2]);
}

// Free coins due: the collect face lies over the countdown plate, and nothing of the plate (its
// rim, its caption) may show around it. Drawn twice in the same instant, with the plate and
// without it: the pictures must be the same over the whole plate.
TEST_F(StageScreenshot, DueFreeCoinsShowTheCollectFaceWithNothingOfTheCountdownAroundIt) {
  ASSERT_TRUE(launch([] {
    Common::getInstance()->setReceivedHandelCoins(false);
    return enterStageDirectly(1);
  }));
  tick(60);
  kelp::Node* panel = GameScene2::getInstance()->getChildByTag(GameSceneTag::kTopLeftPanel);
  ASSERT_NE(panel, nullptr);
  kelp::Node* plate = panel->getChildByTag(GameHud::kCountdownPlateTag);
  ASSERT_TRUE(plate && panel->getChildByTag(GameHud::kCollectFaceTag)->isVisible());
  window.draw();
  window.read();
  window.keep("free-coins-due.png");
  const std::vector<unsigned char> withPlate = window.pixels();
  plate->setVisible(false);
  window.draw();
  window.read();
  plate->setVisible(true);

  const kelp::Rect box = plate->boundingBox();
  int worst = 0;
  kelp::Vec2 worstAt;
  for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
      const kelp::Vec2 point = panel->convertToWorldSpace({x, y});
      const unsigned char* without = window.at(point);
      const unsigned char* with = withPlate.data() + (without - window.pixels().data());
      for (int c = 0; c < 3; ++c) {
        if (std::abs(with[c] - without[c]) > worst) worst = std::abs(with[c] - without[c]), worstAt = point;
      }
    }
  }
  EXPECT_LE(worst, 8) << "the plate shows at (" << worstAt.x << ", " << worstAt.y << ")";
}

}  // namespace
