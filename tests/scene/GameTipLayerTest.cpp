/*
 * Shows tips on a running game scene and measures what they display, how long they stay and what
 * they report. A test creates a tip, sets its callbacks, fills it with content and then ticks
 * until it is gone. The callbacks come before the content because filling a tip asks for the coin
 * shower at once, before any frame has run. The close is reported later, as the tip goes, and
 * carries the unlock type.
 */
#include <vector>

#include "SceneFixture.h"
#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "core/DigitLable.h"
#include "scene/GameTipLayer.h"

namespace scenetest {
namespace {

// Receives a tip's callbacks and keeps what they carried.
class Owner : public kelp::Object {
 public:
  // Both callbacks carry their number as an Integer object, so the cast holds only while the tip
  // sends nothing else.
  void closed(kelp::Object* value) { closes.push_back(static_cast<kelp::Integer*>(value)->getValue()); }
  void shower(kelp::Object* value) { rounds.push_back(static_cast<kelp::Integer*>(value)->getValue()); }
  std::vector<int> closes;
  std::vector<int> rounds;
};

class TipTest : public SceneTest {
 protected:
  TipTest() { layer = startScene(); }

  GameTipLayer* show(GameTipLayer* tip) {
    // The tag is how open() finds the tip again, so only one tip may be up at a time.
    layer->addChild(tip, 17, 999);
    return tip;
  }
  bool open() { return layer->getChildByTag(999) != nullptr; }
  /// Seconds until the tip closes, to the frame.
  float secondsUntilClosed() {
    // Counts from the call, not from when the tip was shown, so a test that ticked before adds
    // that time back. Gives up after 599 frames with -1, which matches none of the expected times.
    for (int f = 1; f < 600; ++f) {
      tick();
      if (!open()) return static_cast<float>(f) * kFrame;
    }
    return -1;
  }
  kelp::Sprite* title(GameTipLayer* tip) { return static_cast<kelp::Sprite*>(tip->getChildByTag(0)); }
  // Compares the frame object itself with the cached one of that name; a missing sprite counts as
  // not showing it.
  bool shows(kelp::Sprite* sprite, const char* frame) {
    return sprite && sprite->getDisplayFrame() == context.spriteFrames().spriteFrameByName(frame);
  }

  GameScene2* layer = nullptr;
  // Held by the fixture, so that it is there for the callbacks for as long as the test runs.
  kelp::Ref<Owner> owner = kelp::Ref<Owner>::adopt(new Owner);
};

TEST_F(TipTest, ARewardTipShowsItsAmountAsksForItsShowerAndCloses) {
  struct Case {
    int type;
    const char* frame;
    int rounds;
  };
  for (const Case& c : std::vector<Case>{{5, "tip_content_2.png", 25},
                                         {8, "tip_content_3.png", 30},
                                         {11, "tip_content_5.png", 35},
                                         {14, "tip_content_6.png", 40}}) {
    SCOPED_TRACE(c.type);
    // The check below compares the whole list, so that it also proves the shower was asked for
    // exactly once per tip.
    owner->rounds.clear();
    GameTipLayer* tip = show(GameTipLayer::createWithOpacity(0));
    tip->setFullScreenGoldsCallback(owner.get(), kelp::callfuncOSelector(&Owner::shower));
    tip->setContentWithType(c.type, 4000);
    EXPECT_TRUE(shows(title(tip), c.frame));
    auto* amount = static_cast<DigitLable*>(title(tip)->getChildren().front().get());
    // One sprite for each digit: 4000 takes four.
    EXPECT_EQ(amount->getBatchNode()->getChildrenCount(), 4u);
    EXPECT_EQ(owner->rounds, std::vector<int>{c.rounds});
    EXPECT_NEAR(secondsUntilClosed(), 1.6f, 3 * kFrame);
  }
}

TEST_F(TipTest, ATipWithoutItsTitleClosesOnItsOwnAndStillReportsTheClose) {
  struct Case {
    const char* name;
    bool swallowing;
    int type;
    int unlock;
    const char* frame;
  };
  const Case cases[] = {
      {"a reward tip", false, 8, kUnlockNothing, "tip_content_3.png"},
      {"an upgrade tip with a card", true, 0, kUnlockCard2, "tip_content_0.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without its frame the title cannot be made. The two cases use different frames, so the first
    // removal does not disturb the second.
    context.spriteFrames().removeSpriteFrameByName(c.frame);
    owner->closes.clear();
    // Held, because the tip closes during the ticks below and is still asked about afterwards.
    kelp::Ref<GameTipLayer> tip(c.swallowing ? GameTipLayer::createWithOpacityAndTouchPriority(100, -2)
                                             : GameTipLayer::createWithOpacity(0));
    tip->setRemoveSelfCallback(owner.get(), kelp::callfuncOSelector(&Owner::closed));
    // Filled before it is shown, as the game does.
    if (c.type == kTipLayerUpgrade) {
      tip->setContentWithUpgradeType(60, c.unlock, "card_21.png");
    } else {
      tip->setContentWithType(c.type, 4000);
    }
    show(tip.get());
    tick(2);
    EXPECT_FALSE(open());
    // The unlock must be reported even though the tip was never properly seen, or the player would
    // lose the card. A reward tip reports kUnlockNothing.
    EXPECT_EQ(owner->closes, std::vector<int>{c.unlock});
    EXPECT_FALSE(context.touches().isRegistered(tip.get()));
  }
}

TEST_F(TipTest, AnUpgradeTipWithoutUnlockClosesAfterTheLight) {
  GameTipLayer* tip = show(GameTipLayer::createWithOpacityAndTouchPriority(100, -2));
  tip->setFullScreenGoldsCallback(owner.get(), kelp::callfuncOSelector(&Owner::shower));
  tip->setContentWithUpgradeType(60, kUnlockNothing, std::string());
  tickSeconds(0.5f);
  EXPECT_NE(tip->getChildByTag(1), nullptr);  // the light
  // Half a second has already passed when the count starts.
  EXPECT_NEAR(secondsUntilClosed() + 0.5f, 1.9f, 3 * kFrame);
  EXPECT_TRUE(owner->closes.empty());
  EXPECT_FALSE(context.touches().isRegistered(tip));
}

TEST_F(TipTest, AnUpgradeTipWithACardShowsItAndReportsTheUnlock) {
  GameTipLayer* tip = show(GameTipLayer::createWithOpacityAndTouchPriority(100, -2));
  tip->setFullScreenGoldsCallback(owner.get(), kelp::callfuncOSelector(&Owner::shower));
  tip->setRemoveSelfCallback(owner.get(), kelp::callfuncOSelector(&Owner::closed));
  tip->setContentWithUpgradeType(100, kUnlockCard2, Common::getCardFileName(kUnlockCard2));
  // Late enough for the card to have appeared, and well before the tip closes at 3.7 seconds.
  tickSeconds(1.6f);
  bool cardShown = false;
  // The card is looked for by its frame among the direct children; those that are not sprites fail
  // the cast and count as not showing it.
  for (const auto& child : tip->getChildren()) {
    cardShown = cardShown || shows(dynamic_cast<kelp::Sprite*>(child.get()), "card_21.png");
  }
  EXPECT_TRUE(cardShown);
  EXPECT_NEAR(secondsUntilClosed() + 1.6f, 3.7f, 3 * kFrame);
  EXPECT_EQ(owner->closes, std::vector<int>{kUnlockCard2});
}

TEST_F(TipTest, WithoutACallbackTheTipRainsItsOwnCoins) {
  for (int type : {0, 14}) {
    SCOPED_TRACE(type);
    GameTipLayer* tip = show(GameTipLayer::createWithOpacity(0));
    tip->setContentWithType(type, 10);
    kelp::SpriteBatchNode* gold = nullptr;
    // Looks at direct children only: the batch that draws the amount's digits hangs below the
    // title and is not found here.
    for (const auto& child : tip->getChildren()) {
      if (auto* batch = dynamic_cast<kelp::SpriteBatchNode*>(child.get())) gold = batch;
    }
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getChildrenCount(), 80u);
    // Taken down by hand, so that the next type starts with no tip under the shared tag.
    tip->removeSelf();
  }
}

}  // namespace
}  // namespace scenetest
