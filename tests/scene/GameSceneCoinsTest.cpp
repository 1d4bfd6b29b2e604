/*
 * Follows the coins of a catch from their layout around the fish through the flight to the
 * counter, the credit and the floating label. showGoldAnimation places the coin sprites in the
 * gold batch node and ends in goldMoveEndAndChangeValue, which pays the user and announces the
 * sum. Some tests call that last step directly through credit. The constructor starts the scene,
 * so each test begins with layer ready. The tip for an unaffordable shot and the multiplier box
 * are checked here too.
 */
#include <stdlib.h>

#include <vector>

#include "SceneFixture.h"
#include "combat/CannonControler.h"
#include "engine/input/ControlButton.h"
#include "engine/base/Integer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "core/DigitLable.h"

namespace scenetest {
namespace {

class CoinsTest : public SceneTest {
 protected:
  CoinsTest() { layer = startScene(); }

  // The pointers are borrowed from the batch node and are good only while the coins are still its
  // children, so fetch them again after time has passed.
  std::vector<kelp::Node*> coinsInFlight() {
    std::vector<kelp::Node*> nodes;
    for (const auto& child : layer->getGoldBatchNode()->getChildren()) nodes.push_back(child.get());
    return nodes;
  }
  DigitLable* floatingLabel() {
    return static_cast<DigitLable*>(layer->getChildByTag(GameSceneTag::kFloatingCoinLabel));
  }
  // Skips the flight and hands the sum straight to the step that runs when coins land.
  void credit(int coins) { layer->goldMoveEndAndChangeValue(kelp::Integer::create(coins)); }
  // Counts the plus sign as a glyph too, so a credit of 100 gives 4.
  size_t glyphs(DigitLable* label) { return label->getBatchNode()->getChildrenCount(); }

  GameScene2* layer = nullptr;
};

TEST_F(CoinsTest, FewCoinsSitOnTheCornersOfOneCoinAroundTheCatch) {
  const kelp::Vec2 p(400, 300);
  struct Case {
    int count;
    std::vector<kelp::Vec2> offsets;  // in coin widths and heights
  };
  // The offsets are listed in the order the coins are created, because coin i is compared with
  // entry i; the fifth coin goes to the middle.
  const std::vector<Case> cases = {
      {1, {{0, 0}}},
      {3, {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}}},
      {5, {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Coins of the previous case would otherwise still be in flight and be counted with the new
    // ones.
    layer->getGoldBatchNode()->removeAllChildrenWithCleanup(true);
    layer->showGoldAnimation(c.count, p, 1, 10, true);
    std::vector<kelp::Node*> coins = coinsInFlight();
    ASSERT_EQ(coins.size(), c.offsets.size());
    for (size_t i = 0; i < coins.size(); ++i) {
      kelp::Size size = coins[i]->getContentSize();
      EXPECT_EQ(coins[i]->getPosition(),
                kelp::Vec2(p.x + c.offsets[i].x * size.width, p.y + c.offsets[i].y * size.height));
    }
  }
}

TEST_F(CoinsTest, ManyCoinsFormAGridOfRandomSpacingDrawnCoinByCoin) {
  const kelp::Vec2 p(500, 320);
  srand48(42);
  layer->showGoldAnimation(9, p, 1, 10, true);
  std::vector<kelp::Node*> coins = coinsInFlight();
  ASSERT_EQ(coins.size(), 9u);
  // Seeding again with the same number replays the draws the scene has just made, so the expected
  // values can be computed here.
  srand48(42);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // The order of draws is fixed: scale, then x spacing, then y spacing, before the next coin.
    // Scales run from 0.5 to 0.9.
    float scale = 0.5f + 0.1f * static_cast<float>(lrand48() % 5);
    long r1 = lrand48();
    long r2 = lrand48();
    kelp::Size size = coins[static_cast<size_t>(i)]->getContentSize();
    EXPECT_FLOAT_EQ(coins[static_cast<size_t>(i)]->getScale(), scale);
    // The column is i % 3 - 1 and the row i / 3 - 1, so coin 5 is in the right column of the
    // middle row. The spacing is 0.5 to 0.7 of a coin's size, drawn anew for each coin and axis.
    float x = p.x + static_cast<float>(i % 3 - 1) * size.width * static_cast<float>(5 + r1 % 3) * 0.1f;
    float y = p.y + static_cast<float>(i / 3 - 1) * size.height * static_cast<float>(5 + r2 % 3) * 0.1f;
    EXPECT_FLOAT_EQ(coins[static_cast<size_t>(i)]->getPositionX(), x);
    EXPECT_FLOAT_EQ(coins[static_cast<size_t>(i)]->getPositionY(), y);
  }
}

TEST_F(CoinsTest, ACoinWaitsFliesToTheCounterThenCreditsAndAnnounces) {
  const kelp::Vec2 p(600, 400);
  int before = coins();
  layer->showGoldAnimation(1, p, 0.5f, 100, true);
  EXPECT_TRUE(effectPlayed(8));
  // The wait is 0.5 seconds, so at 0.45 the coin has not moved.
  tickSeconds(0.45f);
  ASSERT_EQ(coinsInFlight().size(), 1u);
  EXPECT_EQ(coinsInFlight()[0]->getPosition(), p);
  // Coins fly at 400 points a second, so the time depends on the distance to the counter.
  float flight = p.distance(layer->getCoinTarget()) / 400;
  // Stops 0.1 seconds before landing, as 0.45 + 0.05 is the whole wait; the next step of 0.2 ends
  // 0.1 seconds after it.
  tickSeconds(0.05f + flight - 0.1f);
  EXPECT_EQ(coins(), before);
  tickSeconds(0.2f);
  EXPECT_EQ(coins(), before + 100);
  EXPECT_TRUE(coinsInFlight().empty());
  ASSERT_NE(floatingLabel(), nullptr);
  EXPECT_EQ(glyphs(floatingLabel()), 4u);  // "+100"
  EXPECT_EQ(floatingLabel()->getZOrder(), 13);
  tickSeconds(0.6f);
  EXPECT_EQ(floatingLabel(), nullptr);
}

TEST_F(CoinsTest, CoinsThatDoNotFlyCreditWhereTheyAre) {
  int before = coins();
  // The 30 is the sum for the whole catch, not for each of the two coins.
  layer->showGoldAnimation(2, {300, 300}, 0.2f, 30, false);
  tickSeconds(0.3f);
  EXPECT_EQ(coins(), before + 30);
  EXPECT_TRUE(coinsInFlight().empty());
}

TEST_F(CoinsTest, ACatchWithoutCoinsIsStillPaid) {
  int before = coins();
  // With no coin sprite to carry the sum, it must still be credited after the wait.
  layer->showGoldAnimation(0, {300, 300}, 0.2f, 30, true);
  tickSeconds(0.3f);
  EXPECT_EQ(coins(), before + 30);
}

TEST_F(CoinsTest, ASecondCreditWaitsForTheFirstLabelToGo) {
  int before = coins();
  credit(40);
  credit(60);
  EXPECT_EQ(coins(), before + 100);
  // Both sums are in the user's coins already; the pending 60 is only what the next label has to
  // announce.
  EXPECT_EQ(layer->getPendingGold(), 60);
  EXPECT_EQ(glyphs(floatingLabel()), 3u);  // "+40"
  kelp::Node* first = floatingLabel();
  tickSeconds(0.6f);
  ASSERT_NE(floatingLabel(), nullptr);
  EXPECT_NE(floatingLabel(), first);
  EXPECT_EQ(layer->getPendingGold(), 0);
  tickSeconds(0.6f);
  EXPECT_EQ(floatingLabel(), nullptr);
  // A null sum is accepted and credits nothing.
  layer->goldMoveEndAndChangeValue(nullptr);
  EXPECT_EQ(coins(), before + 100);
}

TEST_F(CoinsTest, TheCounterGrowsToTheRightOfAFixedLeftEnd) {
  DigitLable* label = layer->getCoinLabel();
  CUser::getInstance()->setUserCoins(999);
  layer->changeGoldDigitLabel();
  // The label's position is its right end, so its left end is the position minus the width.
  float left = label->getPositionX() - label->getWidth();
  size_t digits = glyphs(label);
  // Going from 999 to 1000 adds a digit; one tick has to redraw the label and shift it by the
  // added width.
  CUser::getInstance()->setUserCoins(1000);
  tick();
  EXPECT_EQ(glyphs(label), digits + 1);
  EXPECT_FLOAT_EQ(label->getPositionX() - label->getWidth(), left);
}

TEST_F(CoinsTest, TheShowerIsAPictureThatCreditsNothing) {
  int before = coins();
  layer->showFullScreenGolds(25);
  // Twice as many sprites as the number asked for.
  EXPECT_EQ(coinsInFlight().size(), 50u);
  tickSeconds(4);
  EXPECT_TRUE(coinsInFlight().empty());
  EXPECT_EQ(coins(), before);
}

TEST_F(CoinsTest, AnUnaffordableShotShowsTheTipOnlyToAPlayerWithoutCards) {
  layer->showNoEnoughGoldTip();
  kelp::Node* tip = layer->getChildByTag(GameSceneTag::kNoEnoughGoldTip);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getZOrder(), 16);
  EXPECT_EQ(tip->getPosition(), kelp::Vec2(screen().width * 0.5f, screen().height * 0.3f));
  layer->showNoEnoughGoldTip();  // one tip at a time
  tickSeconds(0.9f);
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kNoEnoughGoldTip), nullptr);

  // Once the player holds cards, the same call must no longer show the tip.
  CUser::getInstance()->setUserRightCardCanUseTime(2, +1);
  CUser::getInstance()->setUserRightCardCanUseTime(2, +1);
  layer->showNoEnoughGoldTip();
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kNoEnoughGoldTip), nullptr);
}

TEST_F(CoinsTest, TheMultiplierBoxStepsThroughTheGradesMultipliers) {
  CUser::getInstance()->setUserGrade(4, 0);
  // Fixes the start, so that four presses go through 2, 5 and 10 and wrap round to 1.
  Common::getInstance()->setUserBei(1);
  kelp::Node* box = layer->getChildByTag(GameSceneTag::kMultiplierBox);
  std::vector<int> seen;
  for (int press = 0; press < 4; ++press) {
    layer->touchUpInsideAction(box, kelp::kControlEventTouchUpInside);
    seen.push_back(Common::getInstance()->getCurUserBei());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 5, 10, 1}));
  EXPECT_TRUE(effectPlayed(6));
  layer->setCanTouchButton(false);
  layer->touchUpInsideAction(box, kelp::kControlEventTouchUpInside);
  EXPECT_EQ(Common::getInstance()->getCurUserBei(), 1);
}

}  // namespace
}  // namespace scenetest
