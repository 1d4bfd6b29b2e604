/*
 * Launches fish through the controller and checks which path they get, where they start and how
 * they move along it. Paths share one index range: the Bezier paths come first, and a direct path
 * is addressed as the Bezier count plus its own index. Tests fill rows before calling make, then
 * launch fish and either read the sprite at once or advance time with runActions. The last test
 * calls the edge push on its own, without a controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ControllerFixture.h"
#include "fish/PathLaunch.h"

namespace {

using fishtest::ControllerTest;
using fishtest::fishRow;

// Two Bezier paths (0, 1) and four direct paths (2 to 5), each starting or ending on an edge, or just
// inside one. Both segments of path 1 rest a second, so a fish shows where each segment ends.
const char* const kPaths = R"(<?xml version="1.0" encoding="UTF-8"?>
<FishPathRoot>
  <BezierPath>
    <Path_1><Bezier_1 time="2" p0x="0" p0y="320" p1x="300" p1y="400" p2x="800" p2y="200" p3x="1136" p3y="320"/></Path_1>
    <Path_2>
      <Bezier_1 time="1" delay="1" p0x="100" p0y="640" p1x="200" p1y="500" p2x="400" p2y="400" p3x="500" p3y="300"/>
      <Bezier_2 time="1" delay="1" p0x="500" p0y="300" p1x="700" p1y="200" p2x="900" p2y="150" p3x="1136" p3y="100"/>
    </Path_2>
  </BezierPath>
  <DirectPath>
    <Path_1 time="4" p0x="0" p0y="100" p1x="1136" p1y="500"/>
    <Path_2 time="4" p0x="0.5" p0y="200" p1x="1135.5" p1y="200"/>
    <Path_3 time="4" p0x="300" p0y="0" p1x="800" p1y="640"/>
    <Path_4 time="4" p0x="0" p0y="320" p1x="1136" p1y="320"/>
  </DirectPath>
</FishPathRoot>)";

class FishPathLaunchTest : public ControllerTest {
 protected:
  // Written in the constructor so that the paths are in place before a test calls make.
  FishPathLaunchTest() { writeAsset("FishPath.xml", kPaths); }

  // Takes the combined path index, so direct path 3 is passed as getBezierSize() + 3, which is 5
  // with the paths above.
  Fish* launch(int type, int path, bool reversed, kelp::Point offset = {0, 0}) {
    return controller->showSingleFish(type, offset, path, reversed, -1, false, false, false);
  }
  // The distance a start or end on a screen edge is pushed outward. The sprite's height is used
  // for sideways pushes too.
  static float halfLength(const Fish* fish) { return fish->getSprite()->getContentSize().height / 2; }
};

TEST_F(FishPathLaunchTest, PathChoiceDoublesTheFirstEntryAndAvoidsTwoFishInARowOnPathZero) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  ASSERT_EQ(FishPath::getInstance()->getBezierSize(), 2);

  // Three entries: the first twice as likely as the second, the last never drawn.
  std::map<int, int> seen;
  // With 3000 draws the standard deviation of each share is about 0.009, so the 0.03 tolerance
  // leaves over three deviations for chance.
  for (int i = 0; i < 3000; ++i) ++seen[controller->getPathType(fishRow(0, 1, {1, 0, 4}))];
  EXPECT_NEAR(seen[1] / 3000.0, 2.0 / 3, 0.03);
  EXPECT_NEAR(seen[0] / 3000.0, 1.0 / 3, 0.03);
  EXPECT_EQ(seen[4], 0);

  struct Case {
    SceneFishData row;
    int newestPath;  // -1: no fish on screen
    int expected;
  };
  const int b = FishPath::getInstance()->getBezierSize();
  const Case cases[] = {
      {fishRow(0, 1, {0, 1}), -1, 0},
      {fishRow(0, 1, {0, 1}), 0, 1},       // the newest fish already swims path 0
      {fishRow(0, 1, {1, 0}), 1, 1},       // only path 0 is avoided
      {fishRow(0, 1, {0, 1}, {2}), 0, 1},  // the repeat stays in the Bezier list the draw fell in
      {fishRow(0, 1, {}, {1, 2}), -1, b},  // direct cell value 2 is the first direct path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Drops the previous case's fish, so that the newest fish is the one launched below, or there
    // is none for -1.
    controller->getFishes()->removeAllObjects();
    if (c.newestPath >= 0) launch(0, c.newestPath, false);
    // The choice involves chance, so one matching answer would prove little; the same state is
    // asked 50 times.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(controller->getPathType(c.row), c.expected);
  }
}

TEST_F(FishPathLaunchTest, RandomPathValuesAvoidTheLastFiveAndRunReversedAboveTheSetSize) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  // Values are drawn from 0 to 2n - 1, here 0 to 11, so one number carries both the path and the
  // direction.
  const int n = FishPath::getInstance()->getPathSize();
  ASSERT_EQ(n, 6);
  std::vector<int> history;
  std::map<int, std::pair<int, bool>> outcome;
  for (int i = 0; i < 2000; ++i) {
    int path = -1;
    bool reversed = false;
    controller->getRandomPathValue(path, reversed);
    const std::vector<int>& recent = controller->getRecentPathValues();
    ASSERT_LE(recent.size(), 5u);
    const int v = recent.back();
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 2 * n);
    // The test keeps the full history while the controller keeps at most five values. After 8
    // draws the search covers indices 3 to 7. It must run before the new value is appended, or it
    // would find the value itself.
    const size_t from = history.size() > 5 ? history.size() - 5 : 0;
    ASSERT_EQ(std::find(history.begin() + static_cast<long>(from), history.end(), v), history.end())
        << "repeat " << v;
    history.push_back(v);
    outcome[v] = {path, reversed};
  }
  // Proves that all 12 values came up, so the lookups below read recorded outcomes and not entries
  // that the map creates on access.
  ASSERT_EQ(outcome.size(), static_cast<size_t>(2 * n));
  EXPECT_EQ(outcome[0], std::make_pair(0, false));
  EXPECT_EQ(outcome[n], std::make_pair(0, false));  // n itself still runs forward
  // With n = 6, value 7 is path 7 - 6 = 1 reversed, and the highest value, 11, is path 5 reversed.
  EXPECT_EQ(outcome[n + 1], std::make_pair(1, true));
  EXPECT_EQ(outcome[2 * n - 1], std::make_pair(n - 1, true));
}

TEST_F(FishPathLaunchTest, DirectPathsStartPushedOffTheirEdgeAndShiftedByTheOffset) {
  rows = {fishRow(0, 1, {0}), fishRow(1, 1, {0})};
  make(0);
  const int b = FishPath::getInstance()->getBezierSize();
  struct Case {
    int type, direct;
    bool reversed;
    kelp::Point offset;
    // The push depends on the point before the offset. Direct path 0 starts at (0, 100); with
    // offset (10, 20) it moves to (10, 120), which is no longer on the edge, yet it is still
    // pushed left by h. Reversed, it starts from (1136, 500) and gives (1136 - 10, 500 + 20),
    // pushed right.
    float startX, startY, pushX, pushY;  // start = (startX, startY) + push * half length
    float rotation;                      // NAN: not checked
  };
  const Case cases[] = {
      {0, 0, false, {0, 0}, 0, 100, -1, 0, NAN},     {0, 0, true, {0, 0}, 1136, 500, 1, 0, NAN},
      {0, 1, false, {0, 0}, 0.5f, 200, 0, 0, NAN},  // half a unit inside: stays
      {0, 1, true, {0, 0}, 1135.5f, 200, 0, 0, NAN}, {0, 2, false, {0, 0}, 300, 0, 0, -1, NAN},
      {0, 2, true, {0, 0}, 800, 640, 0, 1, NAN},     {0, 0, false, {10, 20}, 10, 120, -1, 0, NAN},
      {0, 0, true, {10, 20}, 1126, 520, 1, 0, NAN},  // reversed paths count the offset's x the other way
      {0, 3, false, {0, 0}, 0, 320, -1, 0, 90},      {0, 3, true, {0, 0}, 1136, 320, 1, 0, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direct << (c.reversed ? " reversed" : "") << " offset "
                                    << c.offset.x);
    Fish* fish = launch(c.type, b + c.direct, c.reversed, c.offset);
    ASSERT_NE(fish, nullptr);
    const float h = halfLength(fish);
    EXPECT_FLOAT_EQ(fish->getSprite()->getPositionX(), c.startX + c.pushX * h);
    EXPECT_FLOAT_EQ(fish->getSprite()->getPositionY(), c.startY + c.pushY * h);
    // NAN compares unequal even to itself, so the marker has to be tested with isnan.
    if (!std::isnan(c.rotation)) {
      EXPECT_FLOAT_EQ(fish->getSprite()->getRotation(), c.rotation);
    }
  }
}

TEST_F(FishPathLaunchTest, SomeTypesTurnTheirArtworkOnDirectPathsFromTheLeft) {
  rows = {fishRow(0, 1, {0}), fishRow(1, 1, {0})};
  make(0);
  const int b = FishPath::getInstance()->getBezierSize();
  // All three fish use the same horizontal path, so the differences come from type and direction
  // alone. From the left, type 1 has 180 degrees more on Y than type 0; from the right it gets the
  // usual -90.
  Fish* turned = launch(1, b + 3, false);
  Fish* plain = launch(0, b + 3, false);
  Fish* fromRight = launch(1, b + 3, true);
  EXPECT_FLOAT_EQ(turned->getSprite()->getRotationY(), 270);
  EXPECT_FLOAT_EQ(turned->getSprite()->getRotationX(), 90);
  EXPECT_FLOAT_EQ(plain->getSprite()->getRotationY(), 90);
  EXPECT_FLOAT_EQ(fromRight->getSprite()->getRotationY(), -90);
}

TEST_F(FishPathLaunchTest, BezierPathsRestAtTheirPushedEndsBothWaysAndMirrorTheArtwork) {
  rows = {fishRow(0, 1, {0}), fishRow(1, 1, {0})};
  make(0);
  const kelp::Point offset(10, 20);
  struct Case {
    int type;
    bool reversed;
    // Forward, the corner points (100, 640), (500, 300) and (1136, 100) move by (+10, +20);
    // reversed, they move by (-10, +20) and are visited backwards. So the middle is (510, 320) one
    // way and (490, 320) the other. It lies on no edge and gets no push.
    kelp::Point start, middle, end;  // before the half-length push
    kelp::Point startPush, endPush;
    bool flipped;
  };
  const Case cases[] = {
      {0, false, {110, 660}, {510, 320}, {1146, 120}, {0, 1}, {1, 0}, false},
      {0, true, {1126, 120}, {490, 320}, {90, 660}, {1, 0}, {0, 1}, true},
      {1, false, {110, 660}, {510, 320}, {1146, 120}, {0, 1}, {1, 0}, true},
      {1, true, {1126, 120}, {490, 320}, {90, 660}, {1, 0}, {0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.reversed ? " reversed" : ""));
    Fish* fish = launch(c.type, 1, c.reversed, offset);
    ASSERT_NE(fish, nullptr);
    // Holds a reference so that the fish can still be asked for its sprite after it has retired.
    const kelp::Ref<Fish> keep(fish);
    kelp::Sprite* sprite = fish->getSprite();
    const float h = halfLength(fish);
    auto near = [&](kelp::Point expected) {
      EXPECT_NEAR(sprite->getPositionX(), expected.x, 0.01);
      EXPECT_NEAR(sprite->getPositionY(), expected.y, 0.01);
    };
    near(c.start + c.startPush * h);
    EXPECT_EQ(sprite->isFlipX(), c.flipped);
    // Each segment swims for one second and rests for one. The steps reach 1.5 s and 3.5 s, the
    // middle of each rest, and then 4.5 s, past the end at 4 s.
    runActions(1.5f);  // first segment done, resting
    near(c.middle);
    runActions(2.0f);  // second segment done, resting at the end
    near(c.end + c.endPush * h);
    runActions(1.0f);
    EXPECT_EQ(fish->getSprite(), nullptr) << "retired after its last rest";
  }
}

TEST_F(FishPathLaunchTest, FreezingStopsEveryPathAndThawingRunsThemAtSpeedOne) {
  rows = {fishRow(0, 1, {0}), fishRow(1, 1, {0})};
  rows[1].speed = 2;
  make(0);
  Fish* slow = launch(0, 0, false);
  Fish* fast = launch(1, 0, false);
  auto speedOf = fishtest::pathSpeed;
  EXPECT_FLOAT_EQ(speedOf(slow), 1);
  EXPECT_FLOAT_EQ(speedOf(fast), 2);
  controller->stopMove(true);
  EXPECT_FLOAT_EQ(speedOf(slow), 0);
  EXPECT_FLOAT_EQ(speedOf(fast), 0);
  const kelp::Point frozenAt = fast->getSprite()->getPosition();
  // Path 0 takes two seconds, so a fish that was still moving would visibly change position in
  // this half second.
  runActions(0.5f);
  EXPECT_EQ(fast->getSprite()->getPosition(), frozenAt);
  controller->stopMove(false);
  EXPECT_FLOAT_EQ(speedOf(slow), 1);
  // Thawing sets speed 1 for both fish; the fast one does not get its row's speed of 2 back.
  EXPECT_FLOAT_EQ(speedOf(fast), 1);
}

// Uses a fixed distance of 10 in place of the half length. The points compare exactly, so even a
// position half a unit inside the edge, such as 1135.5, must come back unchanged.
TEST(PathPushOut, OnlyAPointExactlyOnAnEdgeMovesAndOnlyAlongOneAxis) {
  struct Case {
    kelp::Point q, expected;
  };
  const Case cases[] = {
      {{0, 300}, {-10, 300}},           {{1136, 300}, {1146, 300}}, {{500, 0}, {500, -10}},
      {{500, 640}, {500, 650}},         {{0, 640}, {-10, 640}},  // a corner moves sideways only
      {{1135.5f, 300}, {1135.5f, 300}}, {{500, 320}, {500, 320}},
  };
  for (const Case& c : cases) EXPECT_EQ(pathLaunch::pushOut(c.q, 10), c.expected) << c.q.x << "," << c.q.y;
}

}  // namespace
