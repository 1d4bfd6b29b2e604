/*
 * Follows a fish from the moment it is caught until it is retired, and also covers a frozen catch,
 * the shark's crossing and the coins reported to the screen. The fixture's make builds the
 * controller over the current rows, so these are filled first. A test then launches or builds a
 * fish, passes it to setFishDead where it is to die, and advances the engine with runActions, or
 * with run where the controller's clock must move too. A retired fish loses its sprite and leaves
 * the controller's list, so tests that look at it afterwards hold a Ref.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "RecordingScreen.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

using fishtest::ControllerTest;
using fishtest::fishRow;

class FishDeathTest : public ControllerTest {};

TEST_F(FishDeathTest, ACaughtFishShowsItsLookFadesAndIsRetired) {
  struct Case {
    bool golden;
    float lookEnds;  // then 0.2 s of rest and 0.2 s of fading
  };
  const Case cases[] = {{false, 1.0f}, {true, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden ? "golden" : "plain");
    rows = {fishRow(0, 1, {0})};
    rows[0].canBeGolden = true;
    make(0);
    const kelp::Ref<Fish> fish(controller->showSingleFish(0, {0, 0}, 0, false, -1, c.golden, false, false));
    ASSERT_TRUE(fish);
    kelp::Sprite* sprite = fish->getSprite();
    kelp::ShaderProgram* swimmingShader = sprite->getShaderProgram();
    controller->setFishDead(fish.get());
    EXPECT_TRUE(fish->getCaught());
    EXPECT_EQ(sprite->getActionByTag(Fish::kPathActionTag), nullptr) << "it stops swimming";
    EXPECT_EQ(sprite->getShaderProgram() != swimmingShader, c.golden) << "golden fish turn grey";

    // The look, 0.2 s of rest and half of the 0.2 s fade: 1.3 s for a plain fish, 0.5 s for a
    // golden one. The 0.15 s further down then passes the end of the fade.
    runActions(c.lookEnds + 0.3f);
    ASSERT_NE(fish->getSprite(), nullptr);
    EXPECT_LT(sprite->getOpacity(), 255) << "fading";
    EXPECT_GT(sprite->getOpacity(), 0);
    if (!c.golden) {
      EXPECT_EQ(sprite->getColor(), (kelp::Color3B{255, 0, 0}));
    }
    // A dying fish still counts as alive; the count drops with its retirement, not with the catch.
    EXPECT_EQ(controller->getAliveCount(0), 1);
    runActions(0.15f);
    EXPECT_EQ(fish->getSprite(), nullptr);
    EXPECT_EQ(fishCount(), 0u);
    EXPECT_EQ(controller->getAliveCount(0), 0);
  }
}

TEST_F(FishDeathTest, AToolFishShowsItsFlashAndItsDeathOnTheFishInsideItsContainer) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  // Built directly and not launched by the controller, so the test has to attach the sprite
  // itself. That sprite is the container, and the fish is its tagged child.
  const kelp::Ref<Fish> fish(Fish::createWithType(0, 1, 0));
  ASSERT_TRUE(fish);
  layer->addChild(fish->getSprite());
  kelp::Node* inside = fish->getSprite()->getChildByTag(Fish::kContainedFishTag);
  ASSERT_NE(inside, nullptr);

  fish->showFishHitedState(false);
  runActions(0.9f);
  EXPECT_EQ(inside->getDisplayedColor().r, 255);
  EXPECT_LT(inside->getDisplayedColor().g, 60) << "nearly red";
  runActions(0.2f);
  EXPECT_EQ(inside->getDisplayedColor(), (kelp::Color3B{255, 255, 255})) << "the flash is over";

  controller->setFishDead(fish.get());
  // Same timing as a plain catch: 1 s of look, 0.2 s of rest and half of the fade.
  runActions(1.3f);
  EXPECT_EQ(inside->getDisplayedColor(), (kelp::Color3B{255, 0, 0}));
  EXPECT_LT(inside->getDisplayedOpacity(), 255) << "fading";
  EXPECT_GT(inside->getDisplayedOpacity(), 0);
}

TEST_F(FishDeathTest, AFrozenCatchKeepsItsStoppedPath) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  Fish* fish = controller->showSingleFish(0, {0, 0}, 0, false, -1, false, false, false);
  controller->stopMove(true);
  controller->setFishDead(fish);
  // pathSpeed gives -1 when the path action is gone, so 0 shows that the action is still there,
  // merely stopped.
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0);
  controller->stopMove(false);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0) << "the thaw leaves a dying fish where it was caught";
}

TEST_F(FishDeathTest, TheSharkShowsOffWhileItCrossesTheMiddle) {
  useRealFishList();
  make(1);
  // Direct paths are numbered after the Bezier ones, so the Bezier count is the index of the first
  // direct path.
  const int direct = FishPath::getInstance()->getBezierSize();
  const kelp::Ref<Fish> shark(controller->showSingleFish(18, {0, 0}, direct, false, -1, false, false, false));
  ASSERT_TRUE(shark);
  EXPECT_EQ(controller->getShark(), shark.get());
  EXPECT_EQ(shark->getSprite()->getParent(), controller->getFishSharkBatchNode());
  float largest = 0;
  while (shark->getSprite() && shark->getSprite()->getPositionX() < 600) {
    run(0.1f);
    // The step just run may have retired the shark, so its sprite is checked again before use.
    if (shark->getSprite()) largest = std::max(largest, shark->getSprite()->getScale());
  }
  EXPECT_GT(effectsPlayed(18), 1) << "its sound plays on every tick inside the band";
  EXPECT_GT(largest, 1.6f);
  run(30);
  EXPECT_EQ(shark->getSprite(), nullptr);
  EXPECT_EQ(controller->getShark(), nullptr);
}

TEST_F(FishDeathTest, ACatchAsksTheScreenToShowAndPayItsCoins) {
  useRealFishList();
  make(0);
  fishtest::RecordingScreen screen;
  controller->setScreen(&screen);
  Common::getInstance()->setUserBei(5);
  struct Case {
    const char* what;
    bool golden;
    int toolType, winGold;
    bool fly;
    float delay;  // the length of the death look
  };
  const Case cases[] = {
      {"plain", false, 0, 0, true, 1.0f},
      {"golden", true, 0, 0, true, 0.2f},
      {"taken into a lightning chain", false, 0, 0, false, 1.0f},
      {"coin fish", false, 7, 120, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.coinsWon.clear();
    const int type = 9;
    kelp::Ref<Fish> fish;
    if (c.toolType == 0) {
      fish = controller->showSingleFish(type, {0, 0}, 0, false, -1, c.golden, false, false);
    } else {
      fish = Fish::createWithType(type, c.toolType, c.winGold);
      layer->addChild(fish->getSprite());
    }
    ASSERT_TRUE(fish);
    fish->setFishGoldMoveDone(c.fly);
    const kelp::Point at = fish->getSprite()->getPosition();
    controller->setFishDead(fish.get());
    ASSERT_EQ(screen.coinsWon.size(), 1u);
    const fishtest::RecordingScreen::CoinsWon& won = screen.coinsWon[0];
    if (c.toolType == 7) {
      // The number of coins may vary from 6 to 9, while the amount is the fish's own 120 and not
      // its price times the multiplier of 5.
      EXPECT_GE(won.count, 6);
      EXPECT_LE(won.count, 9);
      EXPECT_EQ(won.coins, c.winGold);
    } else {
      EXPECT_EQ(won.count, rows[type].deadCoins);
      EXPECT_EQ(won.coins, static_cast<int>(rows[type].price * 5));
    }
    EXPECT_EQ(won.position, at);
    EXPECT_FLOAT_EQ(won.delay, c.delay);
    EXPECT_EQ(won.fly, c.fly);
  }
}

}  // namespace
