#include <vector>

#include "SceneFixture.h"
#include "combat/CannonControler.h"
#include "engine/input/ControlButton.h"
#include "core/DigitLable.h"

namespace scenetest {
namespace {

class ButtonsTest : public SceneTest {
 protected:
  void press(int tag) {
    layer->touchUpInsideAction(layer->getChildByTag(tag), kelp::kControlEventTouchUpInside);
  }
  kelp::ControlButton* panel() {
    return static_cast<kelp::ControlButton*>(layer->getChildByTag(GameSceneTag::kTopLeftPanel));
  }
  bool collectFaceShown() { return panel()->getChildByTag(101)->isVisible(); }
  GameScene2* layer = nullptr;
};

TEST_F(ButtonsTest, TheCannonButtonsStepTheCannonWithinTheGrade) {
  CUser::getInstance()->setUserGrade(2, 0);  // cannons 1 and 2
  layer = startScene();
  CannonControler* cannon = layer->getCannonControler();
  int first = cannon->getCannonNumber();
  press(GameSceneTag::kCannonUp);
  EXPECT_NE(cannon->getCannonNumber(), first);
  press(GameSceneTag::kCannonDown);
  EXPECT_EQ(cannon->getCannonNumber(), first);
  layer->setCanTouchButton(false);
  press(GameSceneTag::kCannonUp);
  EXPECT_EQ(cannon->getCannonNumber(), first);
}

TEST_F(ButtonsTest, ANewPlayerWaitsFiveMinutesForTheFreeCoins) {
  layer = startScene();
  EXPECT_EQ(layer->getFreeCoinsSeconds(), 300);
  EXPECT_FALSE(panel()->isEnabled());
  EXPECT_FALSE(collectFaceShown());
  tickSeconds(299.5f);
  EXPECT_FALSE(panel()->isEnabled());
  EXPECT_EQ(Common::getInstance()->getHandelCoinsLostTime(), 1);
  tickSeconds(1);
  EXPECT_TRUE(panel()->isEnabled());
  EXPECT_TRUE(collectFaceShown());
  EXPECT_FALSE(Common::getInstance()->getReceivedHandelCoins());
}

TEST_F(ButtonsTest, CollectingPaysAtOnceAndAgainWhenTheCoinsLand) {
  Common::getInstance()->setReceivedHandelCoins(false);
  layer = startScene();
  EXPECT_TRUE(panel()->isEnabled());
  int before = coins();
  press(GameSceneTag::kTopLeftPanel);
  EXPECT_EQ(coins(), before + 500);
  EXPECT_FALSE(panel()->isEnabled());
  EXPECT_FALSE(collectFaceShown());
  EXPECT_EQ(Common::getInstance()->getHandelCoinsLostTime(), 300);
  tickSeconds(4);
  EXPECT_EQ(coins(), before + 1000);
  EXPECT_EQ(Common::getInstance()->getHandelCoinsLostTime(), 296);
}

}  // namespace
}  // namespace scenetest
