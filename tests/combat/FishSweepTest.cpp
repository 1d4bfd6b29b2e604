#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "combat/FishSweep.h"
#include "fish/Fish.h"

using kelp::AffineTransform;
using kelp::Point;

namespace {

const kelp::Size kScreen(1136, 640);

// The world-to-sprite transform of a sprite placed at `at`, turned clockwise by `degrees` and scaled.
AffineTransform worldToSprite(Point at, float degrees, float scaleX, float scaleY) {
  const float r = -degrees * 3.14159265f / 180;
  AffineTransform toWorld{
      std::cos(r) * scaleX, std::sin(r) * scaleX, -std::sin(r) * scaleY, std::cos(r) * scaleY, at.x, at.y};
  return toWorld.inverted();
}

std::vector<size_t> candidates(const FishSweep& sweep, Point p) {
  std::vector<size_t> found;
  sweep.forEachCandidate(p, [&](const FishSweep::Entry& e) {
    found.push_back(static_cast<size_t>(&e - sweep.fishes().data()));
  });
  return found;
}

bool inQuadrant(const FishSweep::Entry& e, Point p) {
  const Point local = e.worldToFish.apply(p);
  return local.x > 0 && local.y > 0;
}

// Upright, turned every way, mirrored, scaled, squashed, off the screen and nearly flat fish; more
// than 64 of them, so the cells take two words.
std::vector<FishSweep::Entry> assortedFish() {
  std::vector<FishSweep::Entry> fish;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-200, 1336), y(-200, 840), turn(0, 360), scale(0.2f, 3);
  for (int i = 0; i < 90; ++i) {
    const float sx = i % 7 == 0 ? -scale(random) : scale(random);
    const float sy = i % 11 == 0 ? 1e-3f : scale(random);
    fish.push_back({nullptr, worldToSprite({x(random), y(random)}, i % 5 == 0 ? 0 : turn(random), sx, sy)});
  }
  return fish;
}

TEST(FishSweep, EveryFishWhoseQuadrantHoldsThePointIsVisitedInOrder) {
  const FishSweep sweep(assortedFish(), kScreen);
  std::vector<Point> points;
  // Cell borders and corners as well as points inside cells.
  for (int i = 0; i <= 16; ++i) {
    for (int j = 0; j <= 8; ++j) points.push_back({kScreen.width * i / 16, kScreen.height * j / 8});
  }
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(0, kScreen.width), y(0, kScreen.height);
  for (int i = 0; i < 2000; ++i) points.push_back({x(random), y(random)});
  size_t visited = 0, needed = 0;
  for (Point p : points) {
    const std::vector<size_t> found = candidates(sweep, p);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    for (size_t f = 0; f < sweep.fishes().size(); ++f) {
      if (!inQuadrant(sweep.fishes()[f], p)) continue;
      ++needed;
      EXPECT_TRUE(std::binary_search(found.begin(), found.end(), f))
          << "fish " << f << " at " << p.x << ", " << p.y;
    }
    visited += found.size();
  }
  // The point of the sweep: far fewer visits than pairs, and not many more than the quadrants hold.
  EXPECT_LT(visited, points.size() * sweep.fishes().size() * 3 / 4);
  EXPECT_LT(visited, needed * 2);
}

TEST(FishSweep, APointOffTheGridMeetsEveryFishAndAQuadrantAwayMeetsNone) {
  // Upright fish along the top of the screen: nothing below them can be in their quadrant.
  std::vector<FishSweep::Entry> fish;
  for (int i = 0; i < 10; ++i) fish.push_back({nullptr, worldToSprite({100.0f * i, 450}, 0, 1, 1)});
  const FishSweep sweep(fish, kScreen);
  EXPECT_TRUE(candidates(sweep, {500, 100}).empty());
  EXPECT_EQ(candidates(sweep, {-1, 100}).size(), fish.size());
  EXPECT_EQ(candidates(sweep, {500, 641}).size(), fish.size());
  EXPECT_EQ(candidates(sweep, {NAN, 100}).size(), fish.size());
  const FishSweep noScreen(fish, kelp::Size(0, 0));
  EXPECT_EQ(candidates(noScreen, {0, 0}).size(), fish.size());
}

}  // namespace
