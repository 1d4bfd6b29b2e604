/*
 * Turns an authored path into a sprite placement plus a list of timed actions. addPathSteps finds
 * the path in the set that the fish's own tide flag names and passes it to the Bezier or direct
 * builder, which sets the sprite's start and look and appends actions in playing order. The
 * builders run nothing themselves; the caller has to play the steps in sequence.
 */
#include "fish/PathLaunch.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "fish/BezierToWithRotated.h"
#include "fish/Fish.h"

namespace pathLaunch {

namespace {

// Fish whose artwork faces the other way along a Bezier path.
bool mirroredOnBezier(int type) {
  return type == 16 || type == 1 || type == 14 || type == Fish::kSharkType;
}

float degreesOf(kelp::Point from, kelp::Point to) {
  return static_cast<float>(std::atan2(to.x - from.x, to.y - from.y) * 180 / std::numbers::pi);
}

}  // namespace

// Authored paths start and end exactly on a screen edge; a fish launched there starts (or ends)
// fully outside instead of popping in half-visible.
kelp::Point pushOut(kelp::Point q, float m) {
  // The comparison is exact and at most one branch runs: with m = 100, (0, 0) becomes (-100, 0),
  // while (0.5, 300) is unchanged.
  if (q.x == 0) {
    q.x = -m;
  } else if (q.x == kPathWidth) {
    q.x = kPathWidth + m;
  } else if (q.y == 0) {
    q.y = -m;
  } else if (q.y == kPathHeight) {
    q.y = kPathHeight + m;
  }
  return q;
}

bool pathExists(int path, bool tide) {
  const FishPath* library = FishPath::getInstance();
  const int bezierCount = library->getBezierSize(tide);
  // Must precede the next test: -1 is also below bezierCount, and its null record would be
  // dereferenced there.
  if (path < 0) return false;
  if (path < bezierCount) return library->getBezierPath(path, tide)->segmentCount > 0;
  return library->getDirectPath(path - bezierCount, tide) != nullptr;
}

bool addPathSteps(Fish* fish, int path, float a, float b, kelp::Point point, bool reversed,
                  std::vector<kelp::FiniteTimeAction*>& steps) {
  const bool tide = fish->getTideFish();
  const FishPath* library = FishPath::getInstance();
  const int bezierCount = library->getBezierSize(tide);
  if (path < bezierCount) {
    const _BezierPath* bezier = library->getBezierPath(path, tide);
    if (!bezier || bezier->segmentCount == 0) return false;
    addBezierSteps(fish, *bezier, a, b, point, reversed, steps);
    return true;
  }
  const _DirectPath* direct = library->getDirectPath(path - bezierCount, tide);
  if (!direct) return false;
  addDirectSteps(fish, *direct, a, b, point, reversed, steps);
  return true;
}

void addBezierSteps(Fish* fish, const _BezierPath& path, float a, float b, kelp::Point point, bool reversed,
                    std::vector<kelp::FiniteTimeAction*>& steps) {
  kelp::Sprite* sprite = fish->getSprite();
  const int type = fish->getFishType();
  // Needs at least one segment, as addPathSteps ensures; with none, last is -1 and the reversed
  // run would index before the array.
  const int last = path.segmentCount - 1;
  auto segment = [&](int i) -> const std::array<kelp::Point, 4>& {
    return path.segments[static_cast<size_t>(i)];
  };
  auto append = [&](int i, kelp::Point end, kelp::Point first, kelp::Point second) {
    steps.push_back(
        BezierToWithRotated::create(path.durations[static_cast<size_t>(i)], {end, first, second}, 0));
    const float delay = path.delays[static_cast<size_t>(i)];
    if (delay != 0) steps.push_back(kelp::DelayTime::create(delay));
  };
  if (!reversed) {
    if (mirroredOnBezier(type)) sprite->setFlipX(true);
    // Pushing out has to come before adding the offset, because a shifted point would no longer
    // match the edge exactly.
    sprite->setPosition(pushOut(segment(0)[0], a) + point);
    for (int i = 0; i <= last; ++i) {
      // Only the final end is pushed; joints between segments stay where they are, so the curves
      // still meet.
      const kelp::Point end = i == last ? pushOut(segment(i)[3], b) : segment(i)[3];
      append(i, end + point, segment(i)[1] + point, segment(i)[2] + point);
    }
    return;
  }
  // Run end to start; the offset's x counts the other way so the formation keeps its shape.
  auto mirror = [&](kelp::Point q) { return kelp::Point(q.x - point.x, q.y + point.y); };
  sprite->setPosition(mirror(pushOut(segment(last)[3], a)));
  for (int i = last; i >= 0; --i) {
    const kelp::Point end = i == 0 ? pushOut(segment(0)[0], b) : segment(i)[0];
    // Swapping the control points along with the ends retraces the same curve backwards. With
    // offset (30, 10), the point (500, 300) becomes (470, 310).
    append(i, mirror(end), mirror(segment(i)[2]), mirror(segment(i)[1]));
  }
  if (!mirroredOnBezier(type)) sprite->setFlipX(true);
}

void addDirectSteps(Fish* fish, const _DirectPath& path, float a, float b, kelp::Point point, bool reversed,
                    std::vector<kelp::FiniteTimeAction*>& steps) {
  kelp::Sprite* sprite = fish->getSprite();
  kelp::Point start = reversed ? path.end : path.start;
  kelp::Point end = reversed ? path.start : path.end;
  start = pushOut(start, a);
  end = pushOut(end, b);
  const float dx = reversed ? -point.x : point.x;
  start += kelp::Point(dx, point.y);
  end += kelp::Point(dx, point.y);
  // Measured clockwise from straight up, after the push, to match the line actually swum: level
  // left to right gives 90, right to left -90.
  sprite->setRotation(degreesOf(start, end));
  sprite->setPosition(start);
  steps.push_back(kelp::MoveTo::create(path.duration, end));
  // Tests the pushed and shifted start: x = 0 pushed by 100 and shifted by 30 is -70, which counts
  // as entering from the left.
  if (start.x <= 0) {
    const int type = fish->getFishType();
    if (type == 16 || type == 1) sprite->setRotationY(270);
    if (type == 14) sprite->setFlipX(true);
  }
}

}  // namespace pathLaunch
