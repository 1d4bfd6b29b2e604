#include <cmath>
#include <vector>

#include "SceneFixture.h"
#include "combat/CannonControler.h"
#include "engine/input/ControlButton.h"
#include "engine/scene/Scheduler.h"

namespace scenetest {
namespace {

class TouchTest : public SceneTest {
 protected:
  TouchTest() {
    // The free coins are ready to collect, so the top-left panel takes touches.
    Common::getInstance()->setReceivedHandelCoins(false);
    layer = startScene();
    CUser::getInstance()->setUserCoins(100000);
  }
  /// Seconds after the call at which coins were spent, over `frames` frames.
  std::vector<float> shotTimes(int frames) {
    std::vector<float> shots;
    int last = coins();
    for (int f = 1; f <= frames; ++f) {
      tick();
      if (coins() != last) shots.push_back(static_cast<float>(f) * kFrame);
      last = coins();
    }
    return shots;
  }
  bool repeating() {
    return context.scheduler().isScheduled(layer, kelp::scheduleSelector(&GameScene2::autoFire));
  }
  GameScene2* layer = nullptr;
};

struct BandCase {
  const char* name;
  kelp::Vec2 point;
  bool fires;
  bool panelDisabled = false;  // as for the 300 seconds after the free coins were collected
};

TEST_F(TouchTest, OnlyTouchesOnTheWaterAboveTheBottomBarFire) {
  float w = screen().width, h = screen().height;
  const std::vector<BandCase> cases = {
      {"just inside the bar", {w / 3, 73}, false},
      {"just above the bar", {w / 3, 74}, true},
      {"open water", {w * 0.7f, h * 0.6f}, true},
      {"the top-left panel", {139, h - 60}, false},
      {"the top-left panel while disabled", {139, h - 60}, false, true},
  };
  auto* panel = static_cast<kelp::ControlButton*>(layer->getChildByTag(GameSceneTag::kTopLeftPanel));
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    panel->setEnabled(!c.panelDisabled);
    tickSeconds(1);  // the previous recoil is over
    int before = coins();
    touches().touchBegan(1, c.point);
    EXPECT_EQ(coins() < before, c.fires);
    EXPECT_EQ(repeating(), c.fires);
    if (c.fires) {
      EXPECT_EQ(layer->getAimPoint(), c.point);
    }
    touches().touchMoved(1, c.point + kelp::Vec2(2, 0));
    EXPECT_EQ(coins() < before, c.fires);
    touches().touchEnded(1, c.point);
    EXPECT_FALSE(repeating());
  }
}

TEST_F(TouchTest, AHeldTouchKeepsFiringOnTheTimerUntilLifted) {
  layer->getCannonControler()->setFireSpeed(0.3f);
  int before = coins();
  touches().touchBegan(1, {500, 400});
  EXPECT_LT(coins(), before);
  std::vector<float> held = shotTimes(120);
  ASSERT_GE(held.size(), 2u);
  for (float t : held) {
    // Every repeated shot falls on a tick of the fire-speed timer.
    float ticks = t / 0.3f;
    EXPECT_NEAR(ticks, std::round(ticks), kFrame / 0.3f) << t;
  }
  touches().touchEnded(1, {500, 400});
  EXPECT_TRUE(shotTimes(120).empty());
}

TEST_F(TouchTest, MovingAimsAndShootsButNotInTheBar) {
  int before = coins();
  touches().touchBegan(1, {100, 60});
  touches().touchMoved(1, {600, 60});
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(layer->getAimPoint(), kelp::Vec2(0, 0));
  touches().touchMoved(1, {600, 300});
  EXPECT_EQ(layer->getAimPoint(), kelp::Vec2(600, 300));
  EXPECT_LT(coins(), before);
  // The end counts wherever it is, even in the bar.
  touches().touchEnded(1, {600, 20});
  EXPECT_FALSE(repeating());
}

TEST_F(TouchTest, NothingFiresWhileTheUpgradeTipIsUp) {
  layer->addChild(kelp::Node::create(), GameSceneZ::kUpgradeTip, GameSceneTag::kUpgradeTip);
  int before = coins();
  touches().touchBegan(1, {500, 400});
  touches().touchMoved(1, {520, 400});
  tickSeconds(1);
  EXPECT_EQ(coins(), before);
}

}  // namespace
}  // namespace scenetest
