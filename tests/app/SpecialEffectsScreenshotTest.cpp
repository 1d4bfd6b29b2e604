// Every special shot and tool-fish effect of stage 1 on the real GL driver, offscreen, caught at the
// moment it fires: the pictures are kept for review beside the stage screenshot, and each frame must
// still go out in a few draw calls, the lightning and bullets inside their batches.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/DirectStageEntry.h"
#include "combat/CannonControler.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"
#include "tests/app/ScreenshotGame.h"

namespace {

class SpecialEffectsScreenshot : public app_test::ScreenshotGame {
 protected:
  bool tickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) tick(1);
    return done();
  }
  CannonControler* cannon() const { return GameScene2::getInstance()->getCannonControler(); }
  // The fish nearest the middle of the water that is free to be caught.
  Fish* middleFish() {
    Fish* best = nullptr;
    float bestDistance = 1e9f;
    const kelp::Size size = context.director().getVisibleSize();
    for (const kelp::Ref<Fish>& fish : *GameScene2::getInstance()->getFishControler()->getFishes()) {
      if (fish->getCaught() || fish->getFishToolType() != 0 || !fish->getSprite()) continue;
      const float d =
          CannonControler::worldPositionOf(fish->getSprite()).distance({size.width / 2, size.height * 0.6f});
      if (d < bestDistance) {
        bestDistance = d;
        best = fish.get();
      }
    }
    return best;
  }
  kelp::Point at(Fish* fish) const { return CannonControler::worldPositionOf(fish->getSprite()); }
  // Draws the frame, keeps it under `name` and answers its draw calls.
  unsigned keep(const std::string& name) {
    window.draw();
    window.keep(name + ".png");
    return context.renderer().lastFrameStats().drawCalls;
  }
};

TEST_F(SpecialEffectsScreenshot, EachSpecialShotAndToolEffectIsCaughtAsItFires) {
  ASSERT_TRUE(launch([] { return enterStageDirectly(1); }));
  tick(12 * 60);
  // The stage alone takes a couple of dozen draw calls; each effect may add a few, never one a sprite.
  constexpr unsigned kMostDrawCalls = 36;

  cannon()->setCannonBulletType(CannonBulletTypeLaser);
  tick(20);
  EXPECT_LE(keep("special-laser-armed"), kMostDrawCalls);
  tick(12);
  ASSERT_NE(middleFish(), nullptr);
  cannon()->fire2Point(at(middleFish()));
  tick(6);
  cannon()->fire2Point(at(middleFish()));
  tick(2);
  EXPECT_LE(keep("special-laser"), kMostDrawCalls);
  tick(4 * 60);

  cannon()->setCannonBulletType(CannonBulletTypeDispersed);
  tick(31);
  cannon()->fire2Point(at(middleFish()));
  auto subBullets = [&] { return cannon()->getSpecialBullets()->count() >= 64; };
  ASSERT_TRUE(tickUntil(subBullets, 20 * 60));
  tick(6);
  EXPECT_LE(keep("special-scatter"), kMostDrawCalls);
  tick(4 * 60);

  cannon()->setCannonBulletType(CannonBulletTypeLine);
  tick(31);
  cannon()->fire2Point(at(middleFish()));
  ASSERT_TRUE(tickUntil([&] { return cannon()->getLink().isRunning(); }, 5 * 60));
  tick(24);
  EXPECT_LE(keep("special-golden-link"), kMostDrawCalls);
  ASSERT_TRUE(tickUntil([&] { return !cannon()->getLink().isRunning(); }, 10 * 60));
  tick(3 * 60);

  Fish* blue = middleFish();
  ASSERT_NE(blue, nullptr);
  blue->setFishToolType(3);
  cannon()->setToolFishDeadAction(blue);
  tick(30);
  EXPECT_LE(keep("special-blue-link"), kMostDrawCalls);
  tick(3 * 60);

  Fish* card = middleFish();
  ASSERT_NE(card, nullptr);
  card->setFishToolType(5);
  cannon()->setToolFishDeadAction(card);
  tick(40);
  EXPECT_LE(keep("special-card"), kMostDrawCalls);
}

}  // namespace
