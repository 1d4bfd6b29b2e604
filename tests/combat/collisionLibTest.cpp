#include <gtest/gtest.h>

#include "combat/collisionLib.h"

using kelp::Point;

namespace {

// The screen the bullets bounce in: bottom-left, top-left, top-right, bottom-right.
const collisionLib::Corners kScreen{Point(0, 0), Point(0, 480), Point(800, 480), Point(800, 0)};
constexpr float kTolerance = 10;

struct ExitCase {
  const char* what;
  Point from;
  Point to;
  Point border;
  int side;
  Point axis;
};

TEST(CollisionLib, PathLeavingTheScreenSnapsOntoTheBorderAndNamesTheMirrorAxis) {
  const ExitCase cases[] = {
      {"left edge", {100, 100}, {-5, 120}, {0, 119.047f}, 3, {0, 1}},
      {"top edge", {400, 400}, {410, 490}, {408.889f, 480}, 1, {1, 0}},
      {"bottom edge", {400, 50}, {420, -10}, {416.667f, 0}, 1, {1, 0}},
      {"right edge away from the corners", {795, 300}, {805, 479}, {800, 389.5f}, 3, {0, 1}},
      {"two edges crossed at the top-right corner", {790, 470}, {805, 485}, {800, 480}, 0, {1, -1}},
      {"two edges crossed at the top-left corner", {10, 470}, {-5, 485}, {0, 480}, 2, {1, 1}},
      {"one edge crossed close to a corner", {700, 470}, {810, 478}, {800, 480}, 0, {1, -1}},
      {"vertical path crosses nothing", {300, 100}, {300, -5}, {-1, -1}, -1, {0, 0}},
      {"a crossing at the start point does not count", {0, 100}, {-10, 110}, {-1, -1}, -1, {0, 0}},
      {"a path that stays inside", {100, 100}, {200, 150}, {-1, -1}, -1, {0, 0}},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.what);
    int side = 99;
    Point border = collisionLib::segment_cross_Rect(kScreen, c.from, c.to, kTolerance, &side);
    EXPECT_NEAR(border.x, c.border.x, 1e-2);
    EXPECT_NEAR(border.y, c.border.y, 1e-2);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(collisionLib::getReflex(kScreen, c.from, c.to, kTolerance), c.axis);

    // The corner-by-corner forms answer the same.
    Point again = collisionLib::segment_cross_Rect(kScreen[0], kScreen[1], kScreen[2], kScreen[3], c.from,
                                                   c.to, kTolerance);
    EXPECT_EQ(again, border);
    EXPECT_EQ(
        collisionLib::getReflex(kScreen[0], kScreen[1], kScreen[2], kScreen[3], c.from, c.to, kTolerance),
        c.axis);
  }
}

struct BorderStartCase {
  const char* what;
  Point from;  // on the border, as every leg after a rebound starts
  int exitEdge;
  int side;
  Point axis;
};

// Rounding can put the crossing of the edge a leg starts on a hair along its path; counted, it turned a
// plain exit into two crossings with no corner near, and the bullet came straight back. Each case sweeps
// exits 4 units beyond one edge, all more than the tolerance away from the corners.
TEST(CollisionLib, ALegStartingOnTheBorderLeavesByTheEdgeItReaches) {
  const BorderStartCase cases[] = {
      {"from the bottom edge out through the left", {753, 0}, 0, 3, {0, 1}},
      {"from the bottom edge out through the top", {120.35f, 0}, 1, 1, {1, 0}},
      {"from the top edge out through the right", {13, 480}, 2, 3, {0, 1}},
      {"from the left edge out through the right", {0, 124}, 2, 3, {0, 1}},
      {"from the right edge out through the bottom", {800, 13}, 3, 1, {1, 0}},
      {"from the top-right corner out through the bottom", {800, 480}, 3, 1, {1, 0}},
  };
  for (const BorderStartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool vertical = c.exitEdge % 2 == 0;
    const float length = vertical ? 480 : 800;
    const Point edgeStart = kScreen[static_cast<size_t>(c.exitEdge)];
    int wrong = 0;
    for (float along = 15; along < length - 15; along += 0.7f) {
      const Point to = c.exitEdge == 0   ? Point(-4, along)
                       : c.exitEdge == 1 ? Point(along, 484)
                       : c.exitEdge == 2 ? Point(804, along)
                                         : Point(along, -4);
      int side = 99;
      Point border = collisionLib::segment_cross_Rect(kScreen, c.from, to, kTolerance, &side);
      // The border point must lie on the exit edge.
      bool onEdge = vertical ? border.x == edgeStart.x : border.y == edgeStart.y;
      if (side != c.side || !onEdge || collisionLib::getReflex(kScreen, c.from, to, kTolerance) != c.axis) {
        ADD_FAILURE() << "exit to (" << to.x << ", " << to.y << ") gave side " << side;
        if (++wrong == 3) break;
      }
    }
  }
  // A vertical path still finds nothing, so the bullet comes straight back from where it left.
  int side = 99;
  EXPECT_EQ(collisionLib::segment_cross_Rect(kScreen, {300, 0}, {300, 484}, kTolerance, &side),
            Point(-1, -1));
  EXPECT_EQ(side, -1);
}

TEST(CollisionLib, IntersectionOfInfiniteLines) {
  float x = 7, y = 7;
  EXPECT_FALSE(collisionLib::Intersection(0, 0, 2, 2, 0, 1, 2, 3, &x, &y));
  EXPECT_EQ(x, 7);  // parallel lines leave the outputs alone
  EXPECT_EQ(y, 7);
  ASSERT_TRUE(collisionLib::Intersection(0, 0, 2, 2, 0, 2, 2, 0, &x, &y));
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 1);
  // The crossing may lie beyond both pairs of points.
  ASSERT_TRUE(collisionLib::Intersection(0, 0, 1, 0, 5, 1, 5, 2, &x, &y));
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 0);
}

TEST(CollisionLib, PathCrossesALineOnlyStrictlyBetweenItsEnds) {
  struct Case {
    const char* what;
    Point a, b;
    bool crosses;
  };
  // Against the vertical line x = 10 through (10, 0) and (10, 1): the crossing may lie far beyond them.
  const Case cases[] = {
      {"through the line far from its points", {0, 50}, {20, 60}, true},
      {"backwards through the line", {20, 60}, {0, 50}, true},
      {"stops short of the line", {0, 50}, {5, 60}, false},
      {"starts exactly on the line", {10, 50}, {20, 60}, false},
      {"ends exactly on the line", {0, 50}, {10, 60}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point out{-7, -7};
    EXPECT_EQ(collisionLib::segment_cross_segment(c.a, c.b, {10, 0}, {10, 1}, &out), c.crosses);
    if (c.crosses) {
      EXPECT_FLOAT_EQ(out.x, 10);
    }
  }
}

TEST(CollisionLib, IsEqualIsStrictOnBothAxes) {
  EXPECT_TRUE(IsEqual({0, 0}, {9.99f, -9.99f}, 10));
  EXPECT_FALSE(IsEqual({0, 0}, {10, 0}, 10));
  EXPECT_FALSE(IsEqual({0, 0}, {0, -10}, 10));
}

}  // namespace
