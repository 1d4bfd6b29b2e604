/*
 * Presses the fishing scene's HUD buttons by tag and checks the cannon, the free-coins panel and
 * the places of the card buttons. A test first puts the user or Common singleton into the state it
 * needs, then calls startScene and keeps the result in layer. The fixture's helpers read through
 * layer, so they work only after that. Time moves on through tickSeconds, which is how the
 * countdown tests reach the end of the five minutes.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "combat/CannonControler.h"
#include "core/DigitLable.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace scenetest {
namespace {

class ButtonsTest : public SceneTest {
 protected:
  void press(int tag) {
    // Calls the scene's handler directly rather than sending a touch, so these tests cover the
    // reaction to a press and not the finding of the button under a finger.
    layer->touchUpInsideAction(layer->getChildByTag(tag), kelp::kControlEventTouchUpInside);
  }
  kelp::ControlButton* panel() {
    return static_cast<kelp::ControlButton*>(layer->getChildByTag(GameSceneTag::kTopLeftPanel));
  }
  bool collectFaceShown() { return panel()->getChildByTag(101)->isVisible(); }
  /// The countdown as it reads on the panel, "mm:ss"; "" while no digits were drawn.
  std::string countdownShown() {
    // The outer node with tag 100 must exist, since it is dereferenced unchecked; the inner one
    // with the same tag is the label and may be missing.
    auto* digits = static_cast<DigitLable*>(panel()->getChildByTag(100)->getChildByTag(100));
    if (!digits) return "";
    std::string shown;
    for (const auto& child : digits->getBatchNode()->getChildren()) {
      kelp::SpriteFrame* frame = static_cast<kelp::Sprite*>(child.get())->getDisplayFrame();
      char glyph = ':';
      for (char d = '0'; d <= '9'; ++d) {
        // A glyph is recognised by comparing its frame with the cached frames t0.png to t9.png;
        // one that matches none of them stays a colon.
        if (context.spriteFrames().spriteFrameByName(std::string("t") + d + ".png") == frame) glyph = d;
      }
      shown.insert(shown.begin(), glyph);  // glyphs are laid out right to left
    }
    return shown;
  }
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
  // With the buttons locked the same press must leave the cannon alone.
  layer->setCanTouchButton(false);
  press(GameSceneTag::kCannonUp);
  EXPECT_EQ(cannon->getCannonNumber(), first);
}

TEST_F(ButtonsTest, ANewPlayerWaitsFiveMinutesForTheFreeCoins) {
  layer = startScene();
  EXPECT_EQ(layer->getFreeCoinsSeconds(), 300);
  EXPECT_FALSE(panel()->isEnabled());
  EXPECT_FALSE(collectFaceShown());
  // After 299.5 seconds 299 whole ones are counted, which leaves 300 - 299 = 1, and the panel is
  // still locked.
  tickSeconds(299.5f);
  EXPECT_FALSE(panel()->isEnabled());
  EXPECT_EQ(Common::getInstance()->getHandelCoinsLostTime(), 1);
  tickSeconds(1);
  EXPECT_TRUE(panel()->isEnabled());
  EXPECT_TRUE(collectFaceShown());
  EXPECT_FALSE(Common::getInstance()->getReceivedHandelCoins());
}

TEST_F(ButtonsTest, CollectingPaysAtOnceAndAgainWhenTheCoinsLand) {
  // Marks the coins as not yet collected before the scene starts, so the panel opens ready instead
  // of counting down.
  Common::getInstance()->setReceivedHandelCoins(false);
  layer = startScene();
  EXPECT_TRUE(panel()->isEnabled());
  int before = coins();
  press(GameSceneTag::kTopLeftPanel);
  EXPECT_EQ(coins(), before + 500);
  EXPECT_FALSE(panel()->isEnabled());
  EXPECT_FALSE(collectFaceShown());
  EXPECT_EQ(Common::getInstance()->getHandelCoinsLostTime(), 300);
  // Four seconds are enough for the flying coins to land and pay a second 500, while the new
  // countdown goes from 300 to 296.
  tickSeconds(4);
  EXPECT_EQ(coins(), before + 1000);
  EXPECT_EQ(Common::getInstance()->getHandelCoinsLostTime(), 296);
}

TEST_F(ButtonsTest, CollectingShowsTheFreshFiveMinutesAtOnce) {
  layer = startScene();
  // The old reading matters: a label redrawn only on the next whole second would still show it
  // after the press.
  tickSeconds(300.5f);  // the countdown ran out while playing, its last reading was 00:01
  ASSERT_TRUE(panel()->isEnabled());
  press(GameSceneTag::kTopLeftPanel);
  EXPECT_EQ(countdownShown(), "05:00");
  tickSeconds(1);
  EXPECT_EQ(countdownShown(), "04:59");
}

TEST_F(ButtonsTest, AWonCardFliesToItsButtonOrToWhereItsButtonWillStand) {
  layer = startScene();
  const kelp::Size s = screen();
  for (int type : {200, 201, 202}) {
    // Type 200 stands 150 below the top edge, 201 stands 270 below and 202 stands 390 below.
    const kelp::Point expected(s.width - 45, s.height - 30 - static_cast<float>(type - 199) * 120);
    EXPECT_EQ(layer->getCardButtonPos(type), expected) << type;
  }
  // A plain node with tag 201 stands in for the button; once it exists its own position wins over
  // the computed one.
  kelp::Node* button = kelp::Node::create();
  button->setPosition(900, 300);
  layer->addChild(button, GameSceneZ::kHud, 201);
  EXPECT_EQ(layer->getCardButtonPos(201), kelp::Point(900, 300));
}

}  // namespace
}  // namespace scenetest
