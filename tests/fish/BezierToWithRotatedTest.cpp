/*
 * Checks an action that moves a node along a cubic Bezier curve to an absolute end point and keeps
 * it turned to its direction of travel plus a fixed offset. The scene tests place a node, run the
 * action and step time with the fixture's tick. The first tick only starts the action, so curve
 * time is counted from the second one on. The last test checks the cubic formula by itself,
 * without a scene.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/scene/Node.h"
#include "fish/BezierToWithRotated.h"

namespace {

using kelp::BezierConfig;
using kelp::Node;
using kelp::Vec2;

constexpr float kDt = 0.1f;

class BezierToWithRotatedTest : public kelp::test::EngineTest {
 protected:
  Node* nodeAt(Vec2 position) {
    Node* node = Node::create();
    node->setPosition(position);
    scene->addChild(node);
    return node;
  }
};

// A curve that swings well away from the straight line, so position and heading both change.
const BezierConfig kCurve{{300, 100}, {100, 400}, {300, 400}};

TEST_F(BezierToWithRotatedTest, FirstStepLeavesTheNodeAndTurnsItToTheOffset) {
  for (float offset : {0.0f, 30.0f, -90.0f}) {
    SCOPED_TRACE(offset);
    Node* node = nodeAt({100, 100});
    node->setRotation(45);
    node->runAction(BezierToWithRotated::create(1, kCurve, offset));
    tick(kDt);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getRotation(), offset);
  }
}

TEST_F(BezierToWithRotatedTest, LastStepStandsExactlyOnTheAbsoluteEndPoint) {
  Node* node = nodeAt({100, 100});
  node->runAction(BezierToWithRotated::create(1, kCurve, 0));
  tick(kDt);
  // 0.6 s of the curve here and 0.5 s below make 1.1 s, which overruns the one-second action; the
  // end point must still be hit exactly.
  tick(0.3f, 2);
  EXPECT_NE(node->getPosition(), Vec2(300, 100));
  tick(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(300, 100));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(BezierToWithRotatedTest, PointsAreTakenRelativeToWhereTheNodeStandsWhenTheActionStarts) {
  Node* node = nodeAt({0, 0});
  node->runAction(
      kelp::Sequence::create({kelp::MoveTo::create(0.2f, {50, 50}),
                              BezierToWithRotated::create(1, {{250, 50}, {50, 50}, {250, 50}}, 0)}));
  tick(kDt);
  tick(0.2f);  // the move ends here and the curve starts from (50, 50)
  // Halfway along the curve, x is 0.125 * 50 + 0.375 * 50 + 0.375 * 250 + 0.125 * 250 = 150.
  tick(0.5f);
  EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
  tick(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(250, 50));
}

TEST_F(BezierToWithRotatedTest, OutsideMotionCarriesOverToTheEnd) {
  Node* node = nodeAt({100, 100});
  node->runAction(BezierToWithRotated::create(1, kCurve, 0));
  tick(kDt);
  tick(0.3f);
  // The action has to build on the position it finds, not overwrite it, so this shift survives and
  // the node ends at (260, 125) instead of (300, 100).
  node->setPosition(node->getPosition() + Vec2(-40, 25));
  tick(0.3f);
  tick(0.4f);
  EXPECT_NEAR(node->getPositionX(), 300 - 40, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 100 + 25, 1e-3);
}

TEST_F(BezierToWithRotatedTest, StraightSegmentKeepsOneHeadingAlongTheLine) {
  struct Case {
    const char* what;
    Vec2 end;
    // Degrees clockwise from straight up, before the action's offset of 10 is added.
    float heading;
  };
  // From (500, 300), control points a third and two thirds of the way along the line.
  const Case cases[] = {
      {"up", {500, 600}, 0},     {"right", {800, 300}, 90},        {"down", {500, 0}, 180},
      {"left", {200, 300}, -90}, {"up and right", {800, 600}, 45},
  };
  const Vec2 start{500, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = nodeAt(start);
    // Evenly spaced control points turn the cubic into a straight line, so the heading must be the
    // same at all four quarter marks.
    Vec2 step = (c.end - start) / 3;
    // The config takes the end point first, then the two control points.
    node->runAction(BezierToWithRotated::create(1, {c.end, start + step, start + step * 2}, 10));
    tick(kDt);
    for (int i = 0; i < 4; ++i) {
      tick(0.25f);
      EXPECT_NEAR(node->getRotation(), c.heading + 10, 1e-2);
      // Still on the line: the offset from the start is parallel to the line's direction.
      Vec2 moved = node->getPosition() - start;
      EXPECT_NEAR(moved.x * (c.end - start).y - moved.y * (c.end - start).x, 0, 1e-1);
    }
    EXPECT_EQ(node->getPosition(), c.end);
  }
}

TEST_F(BezierToWithRotatedTest, SpeedZeroFreezesMovementAndHeading) {
  Node* node = nodeAt({100, 100});
  auto* speed = kelp::Speed::create(BezierToWithRotated::create(1, kCurve, 0), 1);
  node->runAction(speed);
  tick(kDt);
  tick(0.3f);
  Vec2 position = node->getPosition();
  float rotation = node->getRotation();
  ASSERT_NE(position, Vec2(100, 100));
  speed->setSpeed(0);
  // Two seconds, twice the length of the action, so any movement left in it would show.
  tick(0.5f, 4);
  EXPECT_EQ(node->getPosition(), position);
  EXPECT_EQ(node->getRotation(), rotation);
}

TEST(CaculateBezierat, HitsBothEndsAndTheCubicBetween) {
  EXPECT_EQ(BezierByWithRotated::caculateBezierat(3, 10, 20, 40, 0), 3);
  EXPECT_EQ(BezierByWithRotated::caculateBezierat(3, 10, 20, 40, 1), 40);
  // 0.125 * 0 + 0.375 * 100 + 0.375 * 200 + 0.125 * 300
  EXPECT_FLOAT_EQ(BezierByWithRotated::caculateBezierat(0, 100, 200, 300, 0.5f), 150);
  // 0.375 * 100 + 0.375 * 400; both end points are 0 and add nothing.
  EXPECT_FLOAT_EQ(BezierByWithRotated::caculateBezierat(0, 100, 400, 0, 0.5f), 187.5f);
}

}  // namespace
