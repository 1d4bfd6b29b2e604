/*
 * Steps a stage 1 controller over the shipped fish list, a tenth of a second at a time. One test
 * gathers tide ids and flags over a long run and checks the alive counts after each step. The
 * other records one fish type per step in two successive scenes and compares the lists.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ControllerFixture.h"

namespace {

using fishtest::ControllerTest;

// Several minutes of a stage over the shipped tables, paths and formations.
class FishSoakTest : public ControllerTest {};

TEST_F(FishSoakTest, TheShippedDataRunsEveryKindOfArrivalAndKeepsItsCountsHonest) {
  useRealFishList();
  make(1);
  std::set<int> tides;
  bool formation = false, circling = false, golden = false;
  // 4200 steps of 0.1 s are 420 simulated seconds; the flags never turn back off, so one sighting
  // is enough.
  for (int tick = 0; tick < 4200; ++tick) {
    run(0.1f);
    if (const _GroupTideList* tide = controller->getRunningTide()) tides.insert(tide->tideId);
    formation = formation || !controller->getRunningGroups().empty();
    std::map<int, int> onScreen;
    for (const auto& fish : *controller->getFishes()) {
      ASSERT_NE(fish->getSprite(), nullptr);
      ++onScreen[fish->getFishType()];
      circling = circling || fish->getPathType() > 1000;
      golden = golden || fish->getGolden();
    }
    // Line-up fish are never counted but still uncount their type when they leave.
    for (const auto& [type, count] : onScreen) ASSERT_LE(controller->getAliveCount(type), count) << type;
  }
  EXPECT_EQ(tides, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(formation);
  EXPECT_TRUE(circling);
  EXPECT_TRUE(golden);
}

TEST_F(FishSoakTest, TwoScenesOverTheSameFishListReplayTheSameFish) {
  auto record = [this] {
    useRealFishList();
    make(1);
    std::vector<int> types;
    for (int tick = 0; tick < 300; ++tick) {
      run(0.1f);
      // -1 marks an empty screen, so each run yields 300 entries that compare step by step.
      types.push_back(
          controller->getFishes()->empty() ? -1 : controller->getFishes()->lastObject()->getFishType());
    }
    context.director().getRunningScene()->removeAllChildrenWithCleanup(true);
    return types;
  };
  const std::vector<int> first = record();
  // The first run's cleanup removed the old layer with the scene's other children, so the second
  // needs a new one.
  layer = kelp::Layer::create();
  context.director().getRunningScene()->addChild(layer);
  EXPECT_EQ(record(), first);
}

}  // namespace
