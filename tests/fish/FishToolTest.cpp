#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ControllerFixture.h"
#include "core/StoreKeys.h"
#include "engine/platform/Store.h"

namespace {

using fishtest::ControllerTest;
using fishtest::fishRow;

class FishToolTest : public ControllerTest {
 protected:
  FishToolTest() {
    rows = {fishRow(0, 1, {0})};
    rows[0].canCarryTool = true;
  }
  static void holdCards(bool first, bool second, bool third) {
    const bool held[] = {first, second, third};
    for (int card = 1; card <= 3; ++card) {
      if (held[card - 1]) CUser::getInstance()->setUserRightCardCanUseTime(card, +1);
    }
  }
  /// Back to a player who never had a card.
  void forgetCards() {
    for (const char* key :
         {storekey::kUserCard1CanUseTime, storekey::kUserCard2CanUseTime, storekey::kUserCard3CanUseTime}) {
      context.store().setInt(key, -1);
    }
    CUser::releaseUser();
  }
  /// The tool kind of the fish one granted attempt makes, 0 for none; the fish is retired again.
  int grantOnce() {
    controller->addSingleFish(false, 0, true);
    Fish* tool = controller->getToolFish();
    if (!tool) return 0;
    const int kind = tool->getFishToolType();
    controller->fishMoveOut(tool);
    return kind;
  }
};

TEST_F(FishToolTest, TheToolKindFollowsTheCardsThePlayerHas) {
  struct Case {
    bool first, second, third;
    std::set<int> kinds;  // every kind that appears; 0 stands for an attempt that made no fish
  };
  const Case cases[] = {
      {true, true, true, {0, 1, 2, 3, 4, 5, 6}},  // 0: a coin fish with an empty coin pool
      {false, true, true, {4}},                   // the missing first card always comes first
      {false, false, true, {0, 1, 2, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << c.second << c.third);
    forgetCards();
    make(0);
    holdCards(c.first, c.second, c.third);
    std::map<int, int> seen;
    for (int i = 0; i < 1400; ++i) ++seen[grantOnce()];
    std::set<int> kinds;
    for (const auto& [kind, times] : seen) kinds.insert(kind);
    EXPECT_EQ(kinds, c.kinds);
    if (c.kinds.size() == 7) {
      for (const auto& [kind, times] : seen) EXPECT_NEAR(times / 1400.0, 1.0 / 7, 0.04) << kind;
    }
  }
}

TEST_F(FishToolTest, TheCoinFishCarriesTheWholePoolAndOnlyOneToolFishSwimsAtATime) {
  make(0);
  holdCards(true, true, true);
  controller->addGoldCircleFishCoins(30);
  controller->addGoldCircleFishCoins(20);
  Fish* coinFish = nullptr;
  for (int i = 0; i < 200 && !coinFish; ++i) {
    controller->addSingleFish(false, 0, true);
    Fish* tool = controller->getToolFish();
    if (tool && tool->getFishToolType() == 7) {
      coinFish = tool;
    } else if (tool) {
      controller->fishMoveOut(tool);
    }
  }
  ASSERT_NE(coinFish, nullptr);
  EXPECT_EQ(coinFish->getWinGold(), 50);
  EXPECT_EQ(controller->getCoinPool(), 0);
  EXPECT_EQ(coinFish->getSprite()->getParent(), layer) << "tool fish swim outside the batch";

  const size_t before = fishCount();
  controller->addSingleFish(false, 0, true);
  ASSERT_EQ(fishCount(), before + 1);
  EXPECT_EQ(controller->getFishes()->lastObject()->getFishToolType(), 0)
      << "a plain fish while one tool fish swims";
  EXPECT_EQ(controller->getToolFish(), coinFish);

  // The fish that drops the first card 3 is given a tool type: its leaving frees no tool fish place.
  Fish* dropper = controller->getFishes()->lastObject();
  dropper->setFishToolType(6);
  controller->fishMoveOut(dropper);
  EXPECT_EQ(controller->getToolFish(), coinFish);
}

TEST_F(FishToolTest, TheSpawnTickOffersToolsOnlyToAPlayerWhoHeldTheThirdCard) {
  struct Case {
    bool third;
    bool toolFishExpected;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.third);
    forgetCards();
    make(1);
    if (c.third) holdCards(true, true, true);
    bool anyTool = false;
    for (int tick = 0; tick < 100 && !anyTool; ++tick) {
      run(1.0f);
      anyTool = controller->getToolFish() != nullptr;
    }
    EXPECT_EQ(anyTool, c.toolFishExpected);
  }
}

}  // namespace
