/*
 * Checks single fish made directly through Fish's create functions: their scale and node layout,
 * the flash after a hit, the hit box, the shark show and the decoration that tool fish share. The
 * fixture first builds a stage 0 controller for its sheets and animations, then loads the tool and
 * digit artwork. Tests that need motion pass a fish through swimming(), which holds it, puts its
 * sprite on the layer and starts a tagged Speed action. They then advance time with runActions and
 * read the speed factor to see whether the fish is slowed, stopped or released.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/actions/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

using fishtest::ControllerTest;

// Fish need the sheets and animations that a controller loads; the controller itself stays idle.
class FishTest : public ControllerTest {
 protected:
  FishTest() {
    useRealFishList();
    make(0);
    // The tool decorations and the coin digits live on the shared sheets that the launch loads.
    for (const char* sheet : {"image/bullet", "image/common_ui"}) {
      context.spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                     Common::getPathWithFileName(sheet, true));
    }
    Common::getInstance()->setNumberTexture(
        context.textures().addImage(Common::getPathWithFileName("image/common_ui", true)));
    Common::getInstance()->createFishToolMap();
  }

  /// A fish swimming a slow path on the layer, so that its path action can be watched.
  Fish* swimming(Fish* fish) {
    kept.emplace_back(fish);
    layer->addChild(fish->getSprite());
    fish->getSprite()->runAction(slowPath());
    return fish;
  }
  static kelp::Action* slowPath() {
    // The factor 2 differs from the normal 1, so a test can tell a reset to 1 from a return to the
    // path's own factor. At that factor the 100 second move lasts 50 seconds, longer than any test
    // here runs.
    kelp::Speed* path = kelp::Speed::create(kelp::MoveBy::create(100, {100, 0}), 2);
    path->setTag(Fish::kPathActionTag);
    return path;
  }

  // Fish are released with the frame unless something holds them, as the controller's array does.
  std::vector<kelp::Ref<Fish>> kept;
};

TEST_F(FishTest, SpritesAreScaledByTypeAndToolFishSitInAContainer) {
  struct Case {
    int type, tool;
    float spriteScale, fishScale;
  };
  // Plain fish of types 0, 5 and 18 carry their own scale on the sprite. With a tool the outer
  // sprite stays at 1 and the contained fish gets 1.5, so type 5 drops from 1.8 to 1.5 and type 18
  // from 1.6 to 1.5.
  const Case cases[] = {
      {0, 0, 1.5f, 1.5f}, {5, 0, 1.8f, 1.8f}, {18, 0, 1.6f, 1.6f}, {5, 1, 1, 1.5f}, {18, 4, 1, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.tool);
    Fish* fish = Fish::createWithType(c.type, c.tool, 0);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getMovingType(), MovingTypeFish);
    EXPECT_EQ(fish->getFishType(), c.type);
    EXPECT_EQ(fish->getFishToolType(), c.tool);
    kelp::Sprite* sprite = fish->getSprite();
    EXPECT_FLOAT_EQ(sprite->getScale(), c.spriteScale);
    // For a tool fish the artwork is a tagged child of the container; for a plain fish it is the
    // sprite itself, so the same checks serve both.
    kelp::Node* art = c.tool ? sprite->getChildByTag(Fish::kContainedFishTag) : sprite;
    ASSERT_NE(art, nullptr);
    EXPECT_FLOAT_EQ(art->getScale(), c.fishScale);
    EXPECT_EQ(sprite->getContentSize(), art->getContentSize());
    EXPECT_NE(art->getActionByTag(Fish::kSwimActionTag), nullptr) << "the artwork swims";
    EXPECT_EQ(sprite->getChildByTag(Fish::kToolDecorationTag) != nullptr, c.tool != 0);
  }
  EXPECT_EQ(Fish::createWithType(99, 0, 0), nullptr) << "a type without frames makes no fish";
}

TEST_F(FishTest, ATypeWithoutAnimationStandsOnItsFirstFrame) {
  // Only the cached animation goes; the sheet frames stay, so creation still succeeds, unlike type
  // 99 above, which has no frames and yields null.
  context.animations().removeAnimationByName("fish_3");
  Fish* fish = Fish::createWithType(3, 0, 0);
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->getSprite()->getActionByTag(Fish::kSwimActionTag), nullptr);
}

TEST_F(FishTest, HitFlashSlowsForASecondAndIgnoresHitsWhileItRuns) {
  Fish* fish = swimming(Fish::createWithType(2, 0, 0));
  kelp::Sprite* sprite = fish->getSprite();
  fish->showFishHitedState(false);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0.5f);
  runActions(0.5f);
  fish->showFishHitedState(false);  // no restart: the flash still ends one second after the first hit
  // This makes 0.95 s since the first hit, just inside the flash, and the 0.1 s further down
  // passes its end at 1.05 s. Had the second hit restarted it, the flash would run to 1.5 s and
  // the fish would still be slow at that check.
  runActions(0.45f);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0.5f);
  EXPECT_GT(sprite->getColor().r, sprite->getColor().g);
  runActions(0.1f);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 1.0f) << "back to 1, not the path's own factor 2";
  EXPECT_EQ(sprite->getColor(), kelp::Color3B());
}

TEST_F(FishTest, AFishHitWhileFrozenStaysStill) {
  Fish* fish = swimming(Fish::createWithType(2, 0, 0));
  static_cast<kelp::Speed*>(fish->getSprite()->getActionByTag(Fish::kPathActionTag))->setSpeed(0);
  // The path already stands at 0 and the argument says so: the hit must neither set it to 0.5 nor,
  // when the flash ends, to 1. Waiting 1.2 s covers both moments.
  fish->showFishHitedState(true);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0);
  runActions(1.2f);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0);

  // A fish caught and held still during its flash (a lightning link) is not set going by its end.
  Fish* linked = swimming(Fish::createWithType(2, 0, 0));
  linked->showFishHitedState(false);
  // The order matters: the flash is already running when the fish is caught and frozen, so its end
  // is still to come and falls within the 1.2 s below.
  linked->setCaught(true);
  linked->freezeOnPath();
  runActions(1.2f);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(linked), 0);
}

TEST_F(FishTest, AGoldenFishFlashesGreyForOneAndAHalfSeconds) {
  // The test holds both programs until it ends, so the pointer comparisons below are made against
  // live objects.
  kelp::Ref<kelp::ShaderProgram> grey =
      kelp::ShaderProgram::createWithFiles("fishes/gray.vsh", "fishes/gray.fsh");
  kelp::Ref<kelp::ShaderProgram> gold =
      kelp::ShaderProgram::createWithFiles("fishes/fish.vsh", "fishes/fishgold.fsh");
  Fish* fish = swimming(Fish::createGoldenFishWithType(4, grey.get(), gold.get()));
  EXPECT_TRUE(fish->getGolden());
  EXPECT_FLOAT_EQ(fish->getSprite()->getScale(), 2.0f);
  EXPECT_EQ(fish->getSprite()->getShaderProgram(), gold.get());
  fish->showFishHitedState(false);
  EXPECT_EQ(fish->getSprite()->getShaderProgram(), grey.get());
  // The checks at 1.45 s and 1.55 s bracket the 1.5 s of the golden flash; an ordinary one would
  // be over after 1 s.
  runActions(1.45f);
  EXPECT_EQ(fish->getSprite()->getShaderProgram(), grey.get());
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0.5f);
  runActions(0.1f);
  EXPECT_EQ(fish->getSprite()->getShaderProgram(), gold.get());
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 1.0f);
}

TEST_F(FishTest, TheHitBoxLeavesOutFinsAndTail) {
  Fish* fish = Fish::createWithType(0, 0, 0);
  // The size is set before the first query because that query fixes the box: 100 by 50 gives 60 by
  // 45 for this type.
  fish->getSprite()->setContentSize({100, 50});
  kelp::Point point;
  float width = 0, height = 0;
  fish->getFishPositionAndSizeInfo(point, width, height);
  EXPECT_FLOAT_EQ(width, 60);
  EXPECT_FLOAT_EQ(height, 45);
  EXPECT_FLOAT_EQ(point.x, 24);
  EXPECT_FLOAT_EQ(point.y, 18);
  // A far smaller sprite no longer changes the width, so a fish needs its final content size
  // before anyone first asks for its box.
  fish->getSprite()->setContentSize({10, 10});
  fish->getFishPositionAndSizeInfo(point, width, height);
  EXPECT_FLOAT_EQ(width, 60) << "computed once and kept";
}

TEST_F(FishTest, TheSharkShowPlaysOnceAndResumesSwimming) {
  Fish* shark = swimming(Fish::createWithType(18, 0, 0));
  kelp::Sprite* sprite = shark->getSprite();
  shark->doShowSharkAction();
  EXPECT_EQ(sprite->getActionByTag(Fish::kSwimActionTag), nullptr);
  // At 0.65 s the shark is between its normal 1.6 and 2.5 and still growing, which the reading
  // 0.05 s later confirms. At 1.4 s the show is over and the scale is back at 1.6.
  runActions(0.65f);
  const float growing = sprite->getScale();
  EXPECT_GT(growing, 1.6f);
  EXPECT_LT(growing, 2.5f);
  shark->doShowSharkAction();
  runActions(0.05f);
  EXPECT_GT(sprite->getScale(), growing) << "a second call does not restart the show";
  runActions(0.7f);
  EXPECT_FLOAT_EQ(sprite->getScale(), 1.6f);
  EXPECT_NE(sprite->getActionByTag(Fish::kSwimActionTag), nullptr);
  // The first call took the swim action away at once, so finding it still there after this one
  // shows that nothing started.
  shark->doShowSharkAction();
  EXPECT_NE(sprite->getActionByTag(Fish::kSwimActionTag), nullptr) << "never replayed";
}

TEST_F(FishTest, StrippingACaughtToolFishKeepsItsSharedDecorationForTheNext) {
  Fish* first = swimming(Fish::createWithType(3, 1, 0));
  kelp::Node* decoration = first->getSprite()->getChildByTag(Fish::kToolDecorationTag);
  ASSERT_NE(decoration, nullptr);
  runActions(0.2f);
  EXPECT_NE(decoration->getRotation(), 0) << "the bubble spins";
  // Stripping must both detach the decoration and stop its spin, because the node outlives this
  // fish and is handed on.
  first->removeFishAllChildNode();
  EXPECT_EQ(decoration->getParent(), nullptr);
  EXPECT_EQ(decoration->numberOfRunningActions(), 0u);
  // The same tool on another fish type gets the very same node, compared by address. A node has
  // one parent at a time, so the first fish must have let go of it before this call.
  Fish* next = Fish::createWithType(4, 1, 0);
  EXPECT_EQ(next->getSprite()->getChildByTag(Fish::kToolDecorationTag), decoration);

  // One that swims off uncaught gives it back as well.
  controller->getFishes()->addObject(next);
  // The controller's array holds this fish, which was not passed through swimming(); retiring it
  // must detach the decoration without a separate strip call.
  controller->fishMoveOut(next);
  EXPECT_EQ(decoration->getParent(), nullptr);
}

TEST_F(FishTest, ACoinFishShowsItsCoinsBesideItsDecoration) {
  // The third argument is the coin amount that getWinGold returns; the label showing it is a child
  // of its own, which the strip below must remove too.
  Fish* coinFish = Fish::createWithType(6, 7, 120);
  ASSERT_NE(coinFish, nullptr);
  EXPECT_EQ(coinFish->getWinGold(), 120);
  EXPECT_NE(coinFish->getSprite()->getChildByTag(Fish::kCoinLabelTag), nullptr);
  coinFish->removeFishAllChildNode();
  EXPECT_EQ(coinFish->getSprite()->getChildByTag(Fish::kCoinLabelTag), nullptr);
}

}  // namespace
