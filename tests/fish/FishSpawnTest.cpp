#include <gtest/gtest.h>

#include <climits>

#include "ControllerFixture.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"

namespace {

using fishtest::ControllerTest;
using fishtest::fishRow;

class FishSpawnTest : public ControllerTest {
 protected:
  // Fish that were put on screen by hand, not by the rhythm.
  void prefill(int count) {
    for (int i = 0; i < count; ++i) controller->showSingleFish(0, {0, 0}, 0, false, -1, false, false, false);
  }
  int goldenCount() const {
    int golden = 0;
    for (const auto& fish : *controller->getFishes()) golden += fish->getGolden() ? 1 : 0;
    return golden;
  }
};

TEST_F(FishSpawnTest, EachSpawnTickMakesThreeAttemptsWithGoldenOnMultiplesOfTwelve) {
  struct Case {
    int prefilled;
    bool canBeGolden;
    size_t fishAfter;
    int golden;
  };
  const Case cases[] = {
      {0, true, 3, 1},    // an empty screen starts with a golden attempt
      {0, false, 3, 0},   // a type that cannot be golden comes plain
      {12, true, 15, 1},  // twelve on screen: golden again
      {29, true, 32, 0},  // 29 alive still spawns, three at once
      {30, true, 30, 0},  // 30 alive holds everything back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefilled);
    rows = {fishRow(0, 1, {0, 1})};
    rows[0].canBeGolden = c.canBeGolden;
    make(1);
    prefill(c.prefilled);
    controller->updateFish(0.9f);
    EXPECT_EQ(fishCount(), static_cast<size_t>(c.prefilled)) << "no spawn before a second has passed";
    controller->updateFish(0.1f);
    EXPECT_EQ(fishCount(), c.fishAfter);
    EXPECT_EQ(goldenCount(), c.golden);
    EXPECT_EQ(controller->getGoldenActive(), c.golden == 1);
    EXPECT_EQ(controller->getAliveCount(0), static_cast<int>(c.fishAfter));
  }
}

TEST_F(FishSpawnTest, StageZeroSpawnsNothingByItself) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  run(25);
  EXPECT_EQ(fishCount(), 0u);
  EXPECT_TRUE(controller->getRunningGroups().empty());
}

TEST_F(FishSpawnTest, WeightedDrawTakesTheFirstRowReachingTheDrawAndHonoursMaxAlive) {
  // Cumulative weights 0, 5, 5, 10 over draws 0..9: row 0 takes the draw 0 despite its weight 0, row 2
  // (weight 0 after row 1) is never reached.
  rows = {fishRow(0, 0, {0}), fishRow(1, 5, {0}), fishRow(2, 0, {0}), fishRow(3, 5, {0})};
  rows[1].maxAlive = 2;
  make(0);
  const int draws = 6000;
  auto shares = [&] {
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[controller->getFishIdByRandomChance()];
    return seen;
  };
  std::map<int, int> seen = shares();
  EXPECT_NEAR(seen[0] / double(draws), 0.1, 0.02);
  EXPECT_NEAR(seen[1] / double(draws), 0.5, 0.03);
  EXPECT_EQ(seen[2], 0);
  EXPECT_NEAR(seen[3] / double(draws), 0.4, 0.03);
  EXPECT_EQ(seen[-1], 0);

  // Two of type 1 alive: the draws that land on it add nothing and are not redrawn.
  controller->showSingleFish(1, {0, 0}, 0, false, -1, false, false, false);
  controller->showSingleFish(1, {0, 0}, 0, false, -1, false, false, false);
  seen = shares();
  EXPECT_EQ(seen[1], 0);
  EXPECT_NEAR(seen[-1] / double(draws), 0.5, 0.03);
}

TEST_F(FishSpawnTest, WeightsThatAddUpPastTheLargestIntStillShareTheDraw) {
  rows = {fishRow(0, INT_MAX, {0}), fishRow(1, INT_MAX, {0}), fishRow(2, 2, {0})};
  make(0);
  std::map<int, int> seen;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) ++seen[controller->getFishIdByRandomChance()];
  EXPECT_NEAR(seen[0] / double(draws), 0.5, 0.03);
  EXPECT_NEAR(seen[1] / double(draws), 0.5, 0.03);
  EXPECT_EQ(seen[-1], 0);
}

TEST_F(FishSpawnTest, TheControllerSpawnsFromItsOwnCopyOfTheRows) {
  rows = {fishRow(0, 1, {0})};
  make(1);
  // The scene frees its list when it leaves the stage; whatever becomes of the caller's rows, the
  // controller goes on with the ones it was given.
  rows[0] = fishRow(-1, 1, {});
  rows.clear();
  rows.shrink_to_fit();
  run(1.0f);
  EXPECT_EQ(fishCount(), 3u);
  EXPECT_EQ(controller->getAliveCount(0), 3);
}

TEST_F(FishSpawnTest, AFishThatLeavesIsUncountedAndRetired) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  Fish* fish = controller->showSingleFish(0, {0, 0}, 0, false, -1, false, false, false);
  ASSERT_NE(fish, nullptr);
  const kelp::Ref<Fish> keep(fish);
  EXPECT_EQ(controller->getAliveCount(0), 1);
  EXPECT_EQ(fish->getSprite()->getParent(), controller->getFishBatchNode());
  controller->fishMoveOut(fish);
  EXPECT_EQ(controller->getAliveCount(0), 0);
  EXPECT_EQ(fishCount(), 0u);
  EXPECT_EQ(fish->getSprite(), nullptr);
  controller->fishMoveOut(fish);  // a second retirement finds no sprite and changes nothing
  EXPECT_EQ(controller->getAliveCount(0), 0);
}

TEST_F(FishSpawnTest, FishOnBrokenPathsOrUnknownTypesAreNotLaunched) {
  rows = {fishRow(0, 1, {}), fishRow(1, 1, {0})};
  make(0);
  controller->addSingleFish(false, 0, false);  // a row without paths
  EXPECT_EQ(controller->showSingleFish(1, {0, 0}, 999, false, -1, false, false, false), nullptr);
  EXPECT_EQ(controller->showSingleFish(77, {0, 0}, 0, false, -1, false, false, false), nullptr);
  EXPECT_EQ(fishCount(), 0u);
  EXPECT_EQ(controller->getAliveCount(1), 0);
}

TEST_F(FishSpawnTest, AControllerFilesTheSwimAnimationsAndTakesThemAlongWhenItGoes) {
  rows = {fishRow(0, 1, {0}), fishRow(1, 1, {0})};
  make(0);
  EXPECT_NE(context.animations().animationByName("fish_1"), nullptr);
  EXPECT_EQ(context.animations().animationByName("fish_1")->getFrames().size(), 13u);
  EXPECT_EQ(context.animations().animationByName("shark"), nullptr)
      << "only the nineteenth row brings the shark";
  const kelp::Ref<Fish> fish(controller->showSingleFish(1, {0, 0}, 0, false, -1, false, false, false));
  context.director().getRunningScene()->removeAllChildrenWithCleanup(true);
  controller.reset();
  runActions(1.0f / 60);  // the frame's pool lets go of the new controller
  EXPECT_EQ(context.animations().count(), 0u);
  EXPECT_EQ(fish->refCount(), 1) << "the fish array let go";
}

TEST_F(FishSpawnTest, ARowWithoutAFishTypeGetsNoAnimation) {
  rows = {fishRow(-1, 1, {0}), fishRow(2, 1, {0})};
  make(0);
  EXPECT_NE(context.animations().animationByName("fish_2"), nullptr);
  EXPECT_EQ(context.animations().animationByName("fish_-1"), nullptr);
}

}  // namespace
