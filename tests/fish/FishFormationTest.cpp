/*
 * Checks how groups of fish are launched, counted and removed: line-ups, formations with delayed
 * members, tides and circling waves. The fixture writes small path, group and tide files that
 * shadow the real assets, so start points, durations and delays are known numbers. Tests either
 * call the controller's launch methods directly or let its clock reach the launch time. Here run
 * advances engine and controller together, runActions moves only the engine, and a direct
 * updateFish call moves only the controller.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace {

using fishtest::ControllerTest;
using fishtest::fishRow;

// Path 0 crosses the screen in a second and rests 1.5 seconds at its end, so the end can be seen; path 1
// takes three seconds.
const char* const kPaths = R"(<FishPathRoot>
  <BezierPath>
    <Path_1><Bezier_1 time="1" delay="1.5" p0x="0" p0y="320" p1x="300" p1y="320" p2x="800" p2y="320" p3x="1136" p3y="320"/></Path_1>
  </BezierPath>
  <DirectPath><Path_1 time="3" p0x="0" p0y="100" p1x="1136" p1y="100"/></DirectPath>
</FishPathRoot>)";

// The tide set: slow paths lower down, so tide fish show which set they swim and where they started.
const char* const kTidePaths = R"(<FishPathRoot>
  <BezierPath>
    <Path_1><Bezier_1 time="10" p0x="0" p0y="200" p1x="300" p1y="200" p2x="800" p2y="200" p3x="1136" p3y="200"/></Path_1>
  </BezierPath>
  <DirectPath><Path_1 time="10" p0x="0" p0y="150" p1x="1136" p1y="150"/></DirectPath>
</FishPathRoot>)";

// 0: a line-up; 1: one member at once, one two seconds later; 2: no members.
const char* const kGroups = R"(<FishGroupRoot>
  <Group_1>
    <Fish_1 type="0" delay="0" x="0" y="0"/>
    <Fish_2 type="1" delay="0" x="-50" y="10"/>
    <Fish_3 type="2" delay="-1" x="40" y="-10"/>
  </Group_1>
  <Group_2>
    <Fish_1 type="0" delay="0" x="0" y="0"/>
    <Fish_2 type="1" delay="2" x="0" y="30"/>
  </Group_2>
  <Group_3/>
</FishGroupRoot>)";

// Tide formation 0 has a member without delay, which a tide never shows.
const char* const kTideGroups = R"(<FishGroupRoot>
  <Group_1>
    <Fish_1 type="0" delay="0" x="0" y="0"/>
    <Fish_2 type="0" delay="0.55" x="0" y="20"/>
    <Fish_3 type="0" delay="1.05" x="0" y="-20"/>
  </Group_1>
  <Group_2><Fish_1 type="1" delay="0.35" x="0" y="0"/></Group_2>
</FishGroupRoot>)";

// Records end at "#", so the text ends there too. Tide 3's lists are shorter than its formation list, so the
// cycle finds no tide 3.
const char* const kTides =
    "name,tide,formations,paths,order,reversed,#\n"
    "one,1,0_1,0_0,1_2,0_1,#\n"
    "two,2,0,-1,1,0,#\n"
    "three,3,0_1,0,1,0,#";

class FishFormationTest : public ControllerTest {
 protected:
  // The base constructor has already set up the scratch folders, and the files must be in place
  // before a test calls make and the controller starts to use them.
  FishFormationTest() {
    writeAsset("FishPath.xml", kPaths);
    writeAsset("FishPathTide.xml", kTidePaths);
    writeAsset("FishGroup.xml", kGroups);
    writeAsset("FishGroupTide.xml", kTideGroups);
    writeAsset("config/fishTide.csv", kTides);
    // This table counts formations from one: its 2 is the formation that addGroupFish and
    // getRunningGroups know as 1.
    writeAsset("config/fishGroup.csv", "name,formation,kind,paths,speed,#\nsecond,2,delayed,0,1,#");
    // Ids up to 8 are needed because a circling wave is made of kind 7 or 8.
    for (int id = 0; id <= 8; ++id) rows.push_back(fishRow(id, 1, {0}));
  }

  // Returns plain pointers that do not keep the fish alive, so ask again after advancing time
  // instead of reusing an earlier result.
  std::vector<Fish*> fishWhere(bool tide) const {
    std::vector<Fish*> found;
    for (const auto& fish : *controller->getFishes()) {
      if (fish->getTideFish() == tide) found.push_back(fish.get());
    }
    return found;
  }
};

TEST_F(FishFormationTest, ALineUpEntersAndLeavesAsOneBlockAtItsOwnSpeed) {
  make(0);
  controller->addGroupFish(0, 2.0f, 0, false);
  ASSERT_EQ(fishCount(), 3u);
  EXPECT_EQ(controller->getRunningGroups().at(0).remainingMembers, 3);
  EXPECT_EQ(controller->getAliveCount(0), 0) << "line-up fish are not counted";

  // Held by Ref because the positions are read through these fish after time has passed, and in
  // file order so that index i matches offsets[i].
  std::vector<kelp::Ref<Fish>> members(controller->getFishes()->begin(), controller->getFishes()->end());
  const float tailHalf = members[1]->getSprite()->getContentSize().height / 2;  // the member furthest left
  const float leadHalf = members[2]->getSprite()->getContentSize().height / 2;  // the member furthest right
  const kelp::Point offsets[] = {{0, 0}, {-50, 10}, {40, -10}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(members[i]->getGroupId(), 0);
    EXPECT_FLOAT_EQ(fishtest::pathSpeed(members[i].get()), 2);
    // The whole block is shifted back by half the front member's height, and each member keeps its
    // own offset from that common start.
    EXPECT_FLOAT_EQ(members[i]->getSprite()->getPositionX(), -leadHalf + offsets[i].x);
    EXPECT_FLOAT_EQ(members[i]->getSprite()->getPositionY(), 320 + offsets[i].y);
  }
  runActions(0.75f);  // at speed 2: crossed in half a second, resting at the end
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // 90 is the spread of the block, from -50 to 40. It carries even the rearmost member past the
    // right edge: 1136 + 90 - 50 = 1176, plus half its height.
    EXPECT_NEAR(members[i]->getSprite()->getPositionX(), 1136 + 90 + tailHalf + offsets[i].x, 0.01);
  }
  // Speed 2 also halves the rest, so path and rest take 0.5 + 0.75 = 1.25 s. This step reaches
  // 1.75 s, when all three must be gone.
  runActions(1.0f);
  EXPECT_EQ(fishCount(), 0u);
  EXPECT_TRUE(controller->getRunningGroups().empty()) << "the next formation may come";
}

TEST_F(FishFormationTest, DelayedMembersEnterOnTheFirstTickTheirDelayRunsOut) {
  make(0);
  // Path -1 asks for a random path. The member with a delay of 2 waits in the delay list while the
  // other enters at once.
  controller->addGroupFish(1, 1.0f, -1, false);
  ASSERT_EQ(fishCount(), 1u);
  ASSERT_EQ(controller->getDelayFish().size(), 1u);
  const int path = controller->getRunningGroups().at(1).pathType;
  run(1.9f);
  EXPECT_EQ(fishCount(), 1u);
  // From 1.9 s to 2.1 s, a margin on both sides of the two-second delay.
  run(0.2f);
  ASSERT_EQ(fishCount(), 2u);
  EXPECT_TRUE(controller->getDelayFish().empty());
  // The random path is drawn once for the whole formation.
  EXPECT_EQ(controller->getRecentPathValues().size(), 1u);
  for (const auto& fish : *controller->getFishes()) EXPECT_EQ(fish->getPathType(), path);
  EXPECT_EQ(controller->getAliveCount(1), 1) << "a delayed member is counted";
  // Long enough for the second member, which entered at about 2 s, even on the slower path of
  // three seconds.
  run(3);
  EXPECT_TRUE(controller->getRunningGroups().empty());
}

TEST_F(FishFormationTest, FormationsThatCannotSwimLaunchNothingAndHoldNoLaterFormationBack) {
  make(1);
  controller->addGroupFish(2, 1.0f, 0, false);  // no members
  controller->addGroupFish(9, 1.0f, 0, false);  // no such formation
  controller->addGroupFish(0, 1.0f, 7, false);  // no such path
  EXPECT_EQ(fishCount(), 0u);
  EXPECT_TRUE(controller->getRunningGroups().empty());
  // One step of 20 s on the controller alone is enough for its formation timer. Had a failed
  // launch stayed registered as running, this formation would be held back.
  controller->updateFish(20);
  EXPECT_EQ(controller->getRunningGroups().count(1), 1u) << "the timer's formation still comes";
}

TEST_F(FishFormationTest, TheTimerLaunchesTheFormationThatTheTableNumbersFromOne) {
  make(1);
  controller->updateFish(20);
  EXPECT_EQ(controller->getRunningGroups().size(), 1u);
  EXPECT_EQ(controller->getRunningGroups().count(1), 1u);
}

TEST_F(FishFormationTest, TheCycleRunsCirclingWaveThenTidesOneToThree) {
  make(0);
  // The state expected after each showTide call. No time passes between the calls, so the circling
  // fish add up: the first round of a wave is four fish, and the second wave makes it eight.
  struct Step {
    int nextTide;
    int runningTide;  // 0: none
    size_t circlingFish;
  };
  const Step steps[] = {
      {1, 0, 4}, {2, 1, 4},
      {3, 2, 4}, {0, 2, 4},  // tide 3 is not in the table: nothing starts, tide 2 runs on
      {1, 2, 8},
  };
  for (const Step& step : steps) {
    controller->showTide();
    SCOPED_TRACE(step.nextTide);
    EXPECT_EQ(controller->getNextTide(), step.nextTide);
    const _GroupTideList* tide = controller->getRunningTide();
    EXPECT_EQ(tide ? tide->tideId : 0, step.runningTide);
    size_t circling = 0;
    // Circling fish are told apart by path types above 1000, far beyond the indexes of the paths
    // in the files.
    for (const auto& fish : *controller->getFishes()) circling += fish->getPathType() > 1000 ? 1 : 0;
    EXPECT_EQ(circling, step.circlingFish);
  }
}

TEST_F(FishFormationTest, ATideHoldsSingleFishBackUntilTheTickAfterItsLastFishEntered) {
  make(1);
  controller->addTideGroup(1);
  bool ended = false;
  // At most 3 s, well past the longest delay of 1.05 s; the flag makes sure that the checks inside
  // did run.
  for (int tick = 0; tick < 30 && !ended; ++tick) {
    run(0.1f);
    if (controller->getRunningTide()) {
      EXPECT_TRUE(fishWhere(false).empty()) << "single fish during the tide, tick " << tick;
      continue;
    }
    ended = true;
    // The delay-0 member never came; the other three did, on the tide's own paths.
    const std::vector<Fish*> tideFish = fishWhere(true);
    ASSERT_EQ(tideFish.size(), 3u);
    for (Fish* fish : tideFish) {
      EXPECT_EQ(fish->getGroupId(), -1);
      // Kind 1 comes only from the second formation, which tide 1 marks as reversed, so it starts
      // on the right. On a ten-second path no fish has crossed the middle at 568 yet.
      const bool reversedGroup = fish->getFishType() == 1;
      EXPECT_EQ(fish->getSprite()->getPositionX() > 568, reversedGroup);
    }
    EXPECT_TRUE(fishWhere(false).empty());
    run(0.1f);
    EXPECT_EQ(fishWhere(false).size(), 3u) << "the spawn timer kept counting through the tide";
  }
  EXPECT_TRUE(ended);
  // One step of 0.1 s has run since the tide ended, so a timer restarted from zero reads 0.1.
  EXPECT_FLOAT_EQ(controller->getTideTimer(), 0.1f) << "the tide's end restarts the cycle's wait";
}

TEST_F(FishFormationTest, TideFishSwimTheTideSetAndDrawTheirOwnRandomPaths) {
  make(0);
  controller->addTideGroup(2);
  // Past the last delay of 1.05 s, so both delayed members are in. Tide 2 has path -1 in the
  // table, and each of its fish makes its own draw, unlike an ordinary formation, which draws
  // once.
  run(1.2f);
  const std::vector<Fish*> tideFish = fishWhere(true);
  ASSERT_EQ(tideFish.size(), 2u);
  EXPECT_EQ(controller->getRecentPathValues().size(), 2u);
  for (Fish* fish : tideFish) EXPECT_EQ(fish->getPathType(), -1);

  controller->addTideGroup(1);
  // The kind 1 member has a delay of 0.35 s, so it is in the water by now.
  run(0.5f);
  const std::vector<Fish*> laterFish = fishWhere(true);
  Fish* forward = nullptr;
  for (Fish* fish : laterFish) {
    if (fish->getFishType() == 1) forward = fish;
  }
  ASSERT_NE(forward, nullptr);
  // Path 0 lies at y 200 in the tide set but at 320 in the ordinary one, so the height tells which
  // set was used.
  EXPECT_NEAR(forward->getSprite()->getPositionY(), 200, 1) << "on the tide set's path 0";
}

TEST_F(FishFormationTest, AnUpgradeBringsTheNextCycleEntryForwardToTwentySeconds) {
  struct Case {
    // An upgrade sets the remaining wait to 20 s, however much has passed: at 10 s the next entry
    // is due at 30, and at 85 s it is due at 105, later than the usual 90.
    float upgradeAt;  // < 0: no upgrade
    float dueAt;
  };
  const Case cases[] = {{-1, 90}, {85, 105}, {10, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dueAt);
    make(1);
    if (c.upgradeAt >= 0) {
      run(c.upgradeAt);
      controller->showTideForUpgrade();
    }
    // Stops 0.2 s before the entry is due, and the next run ends 0.2 s after it; the margin
    // absorbs rounding in the 0.1 s steps. For an upgrade at 85 this runs 105 - 85 - 0.2 = 19.8 s.
    // The max keeps the -1 of the first case from adding a second.
    run(c.dueAt - std::max(c.upgradeAt, 0.0f) - 0.2f);
    EXPECT_EQ(controller->getNextTide(), 0);
    run(0.4f);
    EXPECT_EQ(controller->getNextTide(), 1) << "the circling wave came";
  }
}

TEST_F(FishFormationTest, CirclingPointsRingTheMiddleOfTheScreen) {
  make(0);
  // The first three points lie 136.32 from the middle (568, 320), the last two 568 from it, so the
  // fish swims out at the end. Successive points are a quarter turn clockwise apart: slot 0 begins
  // below the middle, slot 3 to its right.
  const std::vector<kelp::Point> slot0 = controller->getCircleFishPos(0);
  const std::vector<kelp::Point> expected0 = {
      {568, 183.68f}, {431.68f, 320}, {568, 456.32f}, {1136, 320}, {568, -248}};
  const std::vector<kelp::Point> slot3 = controller->getCircleFishPos(3);
  const std::vector<kelp::Point> expected3 = {
      {704.32f, 320}, {568, 183.68f}, {431.68f, 320}, {568, 888}, {1136, 320}};
  ASSERT_EQ(slot0.size(), 5u);
  ASSERT_EQ(slot3.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(slot0[i].x, expected0[i].x, 1e-3);
    EXPECT_NEAR(slot0[i].y, expected0[i].y, 1e-3);
    EXPECT_NEAR(slot3[i].x, expected3[i].x, 1e-3);
    EXPECT_NEAR(slot3[i].y, expected3[i].y, 1e-3);
  }
}

TEST_F(FishFormationTest, ACirclingFishVisitsItsPointsTurningBeforeEachMoveThenLeaves) {
  make(0);
  controller->addCircleFish();
  kelp::Ref<Fish> fish;
  for (const auto& candidate : *controller->getFishes()) {
    if (candidate->getCircleFishStartIndex() == 0) fish = candidate;
  }
  ASSERT_TRUE(fish);
  const int kind = fish->getFishType();
  EXPECT_TRUE(kind == 7 || kind == 8);
  EXPECT_EQ(fish->getSprite()->getPosition(), kelp::Point(568, 320));
  EXPECT_FLOAT_EQ(fish->getSprite()->getRotation(), -90);

  // Each point is reached and held while the fish turns to the next heading.
  struct Stop {
    kelp::Point point;
    float heading;
  };
  const Stop stops[] = {
      {{568, 183.68f}, -45}, {{431.68f, 320}, 45}, {{568, 456.32f}, 108}, {{1136, 320}, 225}};
  size_t reached = 0;
  bool sawLastPoint = false;
  // Seven seconds of frames at most, so a fish that never leaves fails the checks below instead of
  // looping forever.
  for (int frame = 0; frame < 60 * 7 && fish->getSprite(); ++frame) {
    runActions(1.0f / 60);
    // The frame just run may have removed the fish, and its sprite with it.
    if (!fish->getSprite()) break;
    const kelp::Point at = fish->getSprite()->getPosition();
    // Point and heading must match in the same frame. The heading is that of the next move, so a
    // fish that set off before it had finished turning would not be counted.
    if (reached < 4 && at.distance(stops[reached].point) < 1e-2f &&
        std::abs(fish->getSprite()->getRotation() - stops[reached].heading) < 1e-2f) {
      ++reached;
    }
    // The last point has no further heading to turn to, so the position alone is checked.
    if (reached == 4 && at.distance({568, -248}) < 1e-2f) sawLastPoint = true;
  }
  EXPECT_EQ(reached, 4u);
  EXPECT_TRUE(sawLastPoint);
  EXPECT_EQ(fish->getSprite(), nullptr) << "removed after its fifth move";
  EXPECT_EQ(fish->getCircleFishChangePathTime(), 5);
}

TEST_F(FishFormationTest, ACirclingWaveIsThreeRoundsOfFourCountedFish) {
  make(0);
  controller->addCircleFish();
  // The later rounds come from engine actions, since updateFish is not called here. After 2.5 s
  // all three are in and none of the fish has left.
  runActions(2.5f);
  EXPECT_EQ(fishCount(), 12u);
  const int kind = controller->getFishes()->objectAtIndex(0)->getFishType();
  // The count for the first fish's kind covers all 12, so the whole wave is of one kind.
  EXPECT_EQ(controller->getAliveCount(kind), 12);
}

}  // namespace
