/*
 * Starts a game scene at a chosen grade and count of win coins, runs the upgrade check by hand and
 * looks at what changed: grade, surplus, progress ring, cannon, multiplier, stage and the tip on
 * screen. The check itself acts at once, but a card arrives only when a tip closes, so those tests
 * let time pass before they look for it. The stage popup tests skip the check and hand the scene
 * the unlock of a closed tip directly. Grades 2, 3 and 4 cost 300, 100 and 200 win coins here.
 */
#include <vector>

#include "SceneFixture.h"
#include "combat/CannonControler.h"
#include "engine/base/Integer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
#include "scene/GameTipLayer.h"
#include "scene/StageUnlockLayer.h"

namespace scenetest {
namespace {

class UpgradeTest : public SceneTest {
 protected:
  // The grade is set before the scene starts, so that the scene is built from it. A test that
  // calls this in a loop leaves the old scene first.
  void startAt(int grade, int win) {
    CUser::getInstance()->setUserGrade(grade, win);
    layer = startScene();
  }
  int grade() { return CUser::getInstance()->getUserGrade(); }
  int win() { return CUser::getInstance()->getWinCoinsThisGrade(); }
  float ring() { return layer->getGradeProgress()->getPercentage(); }
  kelp::Node* upgradeTip() { return layer->getChildByTag(GameSceneTag::kUpgradeTip); }

  GameScene2* layer = nullptr;
};

struct UpgradeCase {
  const char* name;
  int grade, win;
  int grade1, win1;  // after one check
  // Percent of the next grade's need, at most 100: 299 of 300 coins give about 99.7, while 150
  // coins against a need of 100 still give 100.
  float ring1;
  bool tip;
};

TEST_F(UpgradeTest, OneCheckRaisesTheGradeByAtMostOneAndKeepsTheSurplus) {
  const std::vector<UpgradeCase> cases = {
      {"one coin short", 1, 299, 1, 299, 299.0f / 300 * 100, false},
      {"exactly the need", 1, 300, 2, 0, 0, true},
      {"a surplus covering the next grade too", 1, 450, 2, 150, 100, true},
      {"the top grade", 4, 5000, 4, 5000, 100, false},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    startAt(c.grade, c.win);
    layer->doJudgeAndDealUserUpgrade();
    EXPECT_EQ(grade(), c.grade1);
    EXPECT_EQ(win(), c.win1);
    EXPECT_FLOAT_EQ(ring(), c.ring1);
    EXPECT_EQ(upgradeTip() != nullptr, c.tip);
    EXPECT_EQ(effectPlayed(9), c.tip);
    leaveScene();
    // The last case expects no upgrade sound, so the one played in the cases before it must not be
    // remembered.
    audio->clear();
  }
}

TEST_F(UpgradeTest, AnUpgradeSwitchesCannonAndMultiplierAndTheNextCheckGoesOn) {
  // 450 coins pay 300 for grade 2 and leave 150; the second check pays 100 for grade 3 and leaves
  // 50.
  startAt(1, 450);
  layer->doJudgeAndDealUserUpgrade();
  EXPECT_EQ(layer->getCannonControler()->getCannonNumber(), 2);
  EXPECT_EQ(Common::getInstance()->getCurUserBei(), 2);
  ASSERT_NE(upgradeTip(), nullptr);
  EXPECT_EQ(upgradeTip()->getZOrder(), 17);
  // A second upgrade while the first tip is up shows no second tip.
  kelp::Node* first = upgradeTip();
  layer->doJudgeAndDealUserUpgrade();
  EXPECT_EQ(grade(), 3);
  EXPECT_EQ(win(), 50);
  EXPECT_EQ(upgradeTip(), first);
}

TEST_F(UpgradeTest, ACardUnlockGivesTheCardWhenTheTipCloses) {
  startAt(2, 100);
  ASSERT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(2), -1);
  layer->doJudgeAndDealUserUpgrade();
  EXPECT_EQ(grade(), 3);
  EXPECT_EQ(static_cast<GameTipLayer*>(upgradeTip())->getUnlockType(), kUnlockCard2);
  EXPECT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(2), -1);
  // Longer than the 3.7 seconds a tip with a card stays up.
  tickSeconds(4);
  EXPECT_EQ(upgradeTip(), nullptr);
  EXPECT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(2), 1);
}

TEST_F(UpgradeTest, AnUnlockWhoseTipCouldNotShowFollowsWhenTheTipOnScreenCloses) {
  struct Case {
    const char* name;
    int grade, win;
    bool plainTipFirst;  // an upgrade tip without an unlock of its own is on screen
  };
  const Case cases[] = {
      {"behind the tip of a cannon unlock", 1, 400, false},
      {"behind a tip that unlocked nothing", 2, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAt(c.grade, c.win);
    if (c.plainTipFirst) {
      // No close callback is set on this tip, so the card has to arrive without one from it.
      GameTipLayer* plain = GameTipLayer::createWithOpacityAndTouchPriority(100, -2);
      plain->setContentWithUpgradeType(0, kUnlockNothing, std::string());
      layer->addChild(plain, GameSceneZ::kUpgradeTip, GameSceneTag::kUpgradeTip);
    }
    // Read anew in each case, since the count to expect depends on it: -1 means the card was never
    // given and turns into 1, not 0; any other count grows by one.
    const int cards = CUser::getInstance()->getUserRightCardCanUseTime(2);
    while (grade() < 3) layer->doJudgeAndDealUserUpgrade();
    EXPECT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(2), cards);
    tickSeconds(5);
    EXPECT_EQ(upgradeTip(), nullptr);
    EXPECT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(2), cards == -1 ? 1 : cards + 1)
        << "the card of grade 3 arrives once";
    leaveScene();
  }
}

TEST_F(UpgradeTest, AStageOnlyUpgradeMovesTheStageButNotTheLook) {
  startAt(3, 200);
  kelp::Sprite* background = layer->getBackgroundSprite();
  layer->doJudgeAndDealUserUpgrade();
  EXPECT_EQ(grade(), 4);
  EXPECT_EQ(Common::getInstance()->getSceneCurIndex(), 2);
  EXPECT_EQ(Common::getInstance()->getSceneUnlockMaxIndex(), 2);
  // Enough for a tip that shows no unlock, which closes after about 1.9 seconds.
  tickSeconds(2.5f);
  EXPECT_EQ(upgradeTip(), nullptr);
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kStageUnlock), nullptr);
  EXPECT_EQ(layer->getBackgroundSprite(), background);
}

TEST_F(UpgradeTest, TheStageUnlockPopupPausesTheGameUntilItsOnePress) {
  startAt(4, 0);
  // Changed only after the scene has drawn its look, so that the popup has a different one to
  // switch to.
  Common::getInstance()->setCurSceneIndex(2);
  // Held, so that the new texture cannot be made at the old one's address and pass for it in the
  // comparison below.
  kelp::Ref<kelp::Texture2D> oldLook(layer->getBackgroundSprite()->getTexture());
  layer->upgradeTipLayerCloseCallback(kelp::Integer::create(kUnlockCannon));
  auto* popup = static_cast<StageUnlockLayer*>(layer->getChildByTag(GameSceneTag::kStageUnlock));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getZOrder(), 17);
  EXPECT_TRUE(context.scheduler().isTargetPaused(layer));
  // A second report while the popup is up must not stack another: the single press below has to
  // leave none behind and resume the game.
  layer->upgradeTipLayerCloseCallback(kelp::Integer::create(kUnlockCannon));
  // The press removes the popup from inside its own handler; this reference keeps it alive until
  // the handler has returned.
  kelp::Ref<StageUnlockLayer> keep(popup);
  popup->buttonPressed(nullptr, kelp::kControlEventTouchUpInside);
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kStageUnlock), nullptr);
  EXPECT_NE(layer->getBackgroundSprite()->getTexture(), oldLook.get());
  EXPECT_FALSE(context.scheduler().isTargetPaused(layer));
  EXPECT_TRUE(effectPlayed(3));
}

TEST_F(UpgradeTest, AStageUnlockPopupThatCannotBeBuiltIsSkippedAndPlayGoesOn) {
  // Spoils the popup's picture before the scene starts, so that building the popup fails.
  folders.writeAsset("image/noPackingImages/pop_bg.data", "not an image");
  startAt(4, 0);
  layer->upgradeTipLayerCloseCallback(kelp::Integer::create(kUnlockCannon));
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kStageUnlock), nullptr);
  EXPECT_FALSE(context.scheduler().isTargetPaused(layer));
  CUser::getInstance()->setUserCoins(1000);
  touches().touchBegan(1, {500, 400});
  touches().touchEnded(1, {500, 400});
  EXPECT_LT(coins(), 1000) << "a touch on the water still fires";
}

}  // namespace
}  // namespace scenetest
