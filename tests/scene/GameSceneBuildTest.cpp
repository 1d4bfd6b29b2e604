/*
 * Checks the fishing scene as a whole: where its controls stand and in what drawing order, what
 * leaving saves and frees, which pop-ups hold back the back key, and how freezing and pausing stop
 * the play. The tests start the layer through the fixture, reach its parts by tag or getter, and
 * move time forward by ticking. Tests that look at a layer after it has left the stage hold a
 * reference to it, because leaving gives up the scene's own.
 */
#include <vector>

#include "SceneFixture.h"
#include "core/StoreKeys.h"
#include "engine/input/ControlButton.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/platform/Store.h"
#include "fish/FishControler.h"

namespace scenetest {
namespace {

// One expected control. The position is written relative to the screen, so the table does not
// depend on a particular screen size.
struct Placed {
  int tag;
  int z;
  float x, y;  // y below 0 counts from the top: H + y
};

TEST_F(SceneTest, TheHudStandsWhereOtherPartsLookForIt) {
  GameScene2* layer = startScene();
  ASSERT_NE(layer, nullptr);
  float w = screen().width, h = screen().height;
  const std::vector<Placed> nodes = {
      {GameSceneTag::kCannonUp, 14, w / 2 + 90, 37},       {GameSceneTag::kCannonDown, 14, w / 2 - 90, 37},
      {GameSceneTag::kMultiplierBox, 14, w / 2 + 255, 28}, {GameSceneTag::kCoinBox, 14, w / 2 - 255, 28},
      {GameSceneTag::kTopLeftPanel, 14, 139, -60},         {GameSceneTag::kSettings, 14, w - 45, 40},
  };
  for (const Placed& p : nodes) {
    SCOPED_TRACE(p.tag);
    kelp::Node* node = layer->getChildByTag(p.tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getZOrder(), p.z);
    // A y of -60 becomes h - 60, that is 60 below the top edge; 37 is taken as it stands.
    EXPECT_EQ(node->getPosition(), kelp::Vec2(p.x, p.y < 0 ? h + p.y : p.y));
  }
  // The drawing order from back to front: background 0, bullets 12, the batch of scene sprites 14,
  // gold 17. Coins are thus drawn over the controls, and bullets beneath them.
  EXPECT_EQ(layer->getBatchNodeBullet()->getZOrder(), 12);
  EXPECT_EQ(layer->getBatchNodeScene()->getZOrder(), 14);
  EXPECT_EQ(layer->getGoldBatchNode()->getZOrder(), 17);
  EXPECT_EQ(layer->getBackgroundSprite()->getZOrder(), 0);
  EXPECT_EQ(layer->getBackgroundSprite()->getPosition(), kelp::Vec2(w / 2, h / 2));

  kelp::Node* box = layer->getChildByTag(GameSceneTag::kCoinBox);
  // The target lies left of the middle of the coin box by 0.4 of its width, which for a box 200
  // wide is 80.
  EXPECT_EQ(layer->getCoinTarget(), kelp::Vec2(box->getPositionX() - 0.4f * box->getContentSize().width, 28));
  kelp::Node* settings = layer->getChildByTag(GameSceneTag::kSettings);
  // The settings node carries both faces at once and shows one of them: with the menu closed that
  // is the export face.
  EXPECT_TRUE(settings->getChildByTag(GameSceneTag::kSettingsExport)->isVisible());
  EXPECT_FALSE(settings->getChildByTag(GameSceneTag::kSettingsCollect)->isVisible());
  EXPECT_TRUE(layer->isMenuClosed());
  EXPECT_TRUE(layer->getCanTouchButton());
  EXPECT_FALSE(layer->getFishList().empty());
  EXPECT_NE(layer->getFishControler(), nullptr);
  EXPECT_NE(layer->getCannonControler(), nullptr);
}

TEST_F(SceneTest, LeavingSavesTheCoinsAndANewSceneStartsAfresh) {
  GameScene2* first = startScene();
  // Keeps the first layer alive after it leaves. Its fish list can then still be read, and the
  // second layer cannot be given the same address, which would defeat the comparison below.
  kelp::Ref<GameScene2> keep(first);
  CUser::getInstance()->setUserCoins(1234);
  leaveScene();
  // A separate store opened on the data folder sees what was written to disk, not values still
  // held in memory.
  EXPECT_EQ(kelp::Store(folders.data()).getInt(storekey::kUserCoin, 0), 1234);
  EXPECT_TRUE(first->getFishList().empty());
  EXPECT_EQ(GameScene2::getInstance(), nullptr);
  GameScene2* second = startScene();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->getFishList().empty());
}

TEST_F(SceneTest, PopupsThatBlockTheBackKey) {
  GameScene2* layer = startScene();
  EXPECT_FALSE(layer->isBackKeyBlocked());
  // Each pop-up is taken off again before the next is added, so every tag has to block by itself.
  for (int tag : {156, 120, 151, 152, 153, 155}) {
    SCOPED_TRACE(tag);
    kelp::Node* popup = kelp::Node::create();
    layer->addChild(popup, 16, tag);
    EXPECT_TRUE(layer->isBackKeyBlocked());
    popup->removeFromParent();
  }
  // The reward tip sits at the same depth as the others but leaves the back key working.
  layer->addChild(kelp::Node::create(), 16, GameSceneTag::kRewardTip);
  EXPECT_FALSE(layer->isBackKeyBlocked());
}

TEST_F(SceneTest, WhileFrozenTheFishControllerRests) {
  GameScene2* layer = startScene();
  // The fish controller rests while this tag is set, and 0 lets it go on. The same three seconds
  // are ticked both times, so the empty result is not just a matter of too little time.
  layer->setFreezeTag(106);
  tickSeconds(3);
  EXPECT_EQ(layer->getFishControler()->getFishes()->count(), 0u);
  layer->setFreezeTag(0);
  tickSeconds(3);
  EXPECT_GT(layer->getFishControler()->getFishes()->count(), 0u);
}

TEST_F(SceneTest, ALayerThatLeftTheStageAndCameBackGoesOnSpawning) {
  GameScene2* layer = startScene();
  // Without this reference nothing would be sure to own the layer between its removal and its
  // return.
  const kelp::Ref<GameScene2> keep(layer);
  // Fetched before the removal, while the layer still has a parent to ask for.
  kelp::Node* stage = layer->getParent();
  // Leaving saves and frees the scene's fish list; the controller spawns from rows of its own.
  layer->removeFromParentAndCleanup(false);
  EXPECT_TRUE(layer->getFishList().empty());
  stage->addChild(layer);
  // Emptied first, so that any fish counted afterwards must have been spawned since the return.
  layer->getFishControler()->getFishes()->removeAllObjects();
  tickSeconds(3);
  EXPECT_GT(layer->getFishControler()->getFishes()->count(), 0u);
}

TEST_F(SceneTest, PausingFreezesActionsAndTimersUntilResumed) {
  GameScene2* layer = startScene();
  kelp::Node* probe = kelp::Node::create();
  layer->addChild(probe);
  // Moves 100 to the right in one second, so half a second of unpaused time would already show.
  probe->runAction(kelp::MoveBy::create(1, kelp::Vec2(100, 0)));
  layer->pauseAllFishAnimations();
  layer->pauseAllFishAnimations();  // a second pause changes nothing
  tickSeconds(0.5f);
  EXPECT_EQ(probe->getPositionX(), 0);
  EXPECT_TRUE(context.scheduler().isTargetPaused(layer));
  // One resume is enough after two pauses: pauses are not counted.
  layer->resumeAllFishAnimations();
  // The move goes on from where it was stopped, at 0, and the probe has now left its starting
  // point.
  tickSeconds(0.5f);
  EXPECT_GT(probe->getPositionX(), 0);
  EXPECT_FALSE(context.scheduler().isTargetPaused(layer));
}

}  // namespace
}  // namespace scenetest
