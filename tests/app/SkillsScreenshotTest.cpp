// The skill controls of the fishing scene on the real GL driver, offscreen: the HUD of a grade-6
// player holding a card, with two skills running under their radial shades, and the card guide with
// its dimmed screen and the bright circle round the card. Both pictures are kept for review.

#include <gtest/gtest.h>

#include "app/DirectStageEntry.h"
#include "core/CUser.h"
#include "core/StoreKeys.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Store.h"
#include "engine/scene/Director.h"
#include "scene/GameScene2.h"
#include "tests/app/ScreenshotGame.h"

namespace {

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

class SkillsScreenshot : public app_test::ScreenshotGame {
 protected:
  SkillsScreenshot() {
    // A grade-6 player with two cards of type 1, whose card guide was seen in an earlier game.
    context.store().setInt(storekey::kUserGrade, 6);
    context.store().setInt(storekey::kUserCard1CanUseTime, 2);
  }
  GameScene2* scene() const { return GameScene2::getInstance(); }
  void tap(kelp::Vec2 point) {
    context.touches().touchBegan(3, point);
    context.touches().touchEnded(3, point);
  }
  /// Draws the frame and reads it back.
  void draw() {
    window.draw();
    window.read();
  }
  /// The drawn colour at a point of the design (y up).
  Rgb pixel(kelp::Vec2 at) const {
    const unsigned char* p = window.at(at);
    return {p[0], p[1], p[2]};
  }
};

TEST_F(SkillsScreenshot, TheShadesShrinkOverTheRunningSkillsAndTheGuideDimsAllButTheCard) {
  ASSERT_TRUE(launch([] { return enterStageDirectly(1); }));
  tick(6 * 60);
  for (int tag : {104, 105, 106}) ASSERT_NE(scene()->getChildByTag(tag), nullptr) << tag;
  ASSERT_NE(scene()->getChildByTag(kRightCardButton1), nullptr);

  const kelp::Vec2 fast = scene()->getChildByTag(GameSceneTag::kFastFire)->getPosition();
  const kelp::Vec2 freeze = scene()->getChildByTag(GameSceneTag::kFreeze)->getPosition();
  // Either side of twelve o'clock on each button: the shade winds back clockwise, so the upper left
  // stays shaded longest and the upper right clears first.
  const kelp::Vec2 upperLeft(-14, 18), upperRight(14, 18);
  draw();
  const Rgb fastLeft = pixel(fast + upperLeft), fastRight = pixel(fast + upperRight);
  const Rgb freezeLeft = pixel(freeze + upperLeft);

  tap(freeze);
  tick(60);
  tap(fast);
  tick(90);
  draw();
  window.keep("skills-hud-grade6.png");
  // Fast fire is 1.5 of its 5 seconds in (70 % shaded), freeze 2.5 (50 %).
  EXPECT_LT(pixel(fast + upperLeft).sum(), fastLeft.sum() * 6 / 10) << "shaded";
  EXPECT_GT(pixel(fast + upperRight).sum(), fastRight.sum() * 9 / 10) << "already cleared";
  EXPECT_LT(pixel(freeze + upperLeft).sum(), freezeLeft.sum() * 6 / 10);

  tick(30 * 60);  // every skill ready again
  const kelp::Vec2 card = scene()->getCardButtonPos(kRightCardButton1);
  const kelp::Vec2 water(context.director().getVisibleSize().width / 2, 400);
  CUser::getInstance()->setUserCoins(0);
  draw();
  const Rgb cardBefore = pixel(card), waterBefore = pixel(water);
  tap(water);  // a shot the player cannot pay: the guide points at the card
  ASSERT_NE(scene()->getChildByTag(GameSceneTag::kCardGuide), nullptr);
  draw();
  window.keep("skills-card-guide.png");
  const Rgb cardAfter = pixel(card), waterAfter = pixel(water);
  EXPECT_NEAR(cardAfter.sum(), cardBefore.sum(), 30) << "the card shows through the hole";
  EXPECT_NEAR(waterAfter.r, waterBefore.r * 0.6, 12) << "the rest is dimmed by 0.4";
  EXPECT_NEAR(waterAfter.g, waterBefore.g * 0.6, 12);
  EXPECT_NEAR(waterAfter.b, waterBefore.b * 0.6, 12);
}

}  // namespace
