/*
 * Turns paths of the fish library into rows of tinted dot sprites that share one generated
 * texture. samplePath finds the points, by Bezier formula or straight interpolation; addPath
 * passes each of them to addDot, which makes the sprite a child of the batch.
 */
#include "app/PathSketch.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Object.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "fish/FishPath.h"

namespace {

constexpr int kDotPixels = 12;
constexpr float kDotUnits = 6;

// A white disc with a soft rim; sprites tint it.
kelp::Texture2D* dotTexture() {
  // All bytes start at 255, so the loop only has to write alpha. With a radius of 6, pixel (0, 5)
  // lies about 5.52 from the centre and gets alpha 121, while corner (0, 0) at 7.78 gets 0.
  std::vector<unsigned char> rgba(kDotPixels * kDotPixels * 4, 255);
  const float r = kDotPixels / 2.0f;
  for (int y = 0; y < kDotPixels; ++y) {
    for (int x = 0; x < kDotPixels; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      rgba[static_cast<size_t>((y * kDotPixels + x) * 4 + 3)] =
          static_cast<unsigned char>(255 * std::clamp(r - d, 0.0f, 1.0f));
    }
  }
  return kelp::Texture2D::createWithPixels(kDotPixels, kDotPixels, std::move(rgba));
}

// The start point stands in for p[0], which is not read. At t 0 the result is start, at t 1 it is
// p[3].
kelp::Point bezierAt(const std::array<kelp::Point, 4>& p, kelp::Point start, float t) {
  const float u = 1 - t;
  return start * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// Steps enough for dots about `spacing` apart along a curve no longer than its control polygon.
int stepsFor(const std::vector<kelp::Point>& polygon, float spacing) {
  float length = 0;
  for (size_t i = 1; i < polygon.size(); ++i) length += polygon[i].distance(polygon[i - 1]);
  // At least one step keeps the callers' division by the step count valid and samples both ends. A
  // length of 100 at spacing 14 gives 7 steps, so 8 points.
  return std::max(1, static_cast<int>(length / spacing));
}

}  // namespace

PathSketch* PathSketch::create() {
  PathSketch* sketch = kelp::makeAutoreleased<PathSketch>();
  return sketch->initWithTexture(dotTexture(), kDefaultCapacity) ? sketch : nullptr;
}

std::vector<kelp::Point> PathSketch::samplePath(int index, bool tide, float spacing) {
  const FishPath* library = FishPath::getInstance();
  const int bezierCount = library->getBezierSize(tide);
  std::vector<kelp::Point> points;
  // One index runs over both kinds, Bezier paths first: with 30 of them, index 32 is direct path
  // 2, counted from 0.
  if (const _BezierPath* path = index < bezierCount ? library->getBezierPath(index, tide) : nullptr) {
    kelp::Point start = path->segments[0][0];
    for (int s = 0; s < path->segmentCount; ++s) {
      // A fish swims each segment from where the last one left it, whatever its own start says.
      const std::array<kelp::Point, 4>& p = path->segments[static_cast<size_t>(s)];
      const int steps = stepsFor({start, p[1], p[2], p[3]}, spacing);
      // Later segments skip t 0, since that point is the end of the segment before and would be
      // doubled.
      for (int i = s == 0 ? 0 : 1; i <= steps; ++i)
        points.push_back(bezierAt(p, start, static_cast<float>(i) / steps));
      start = p[3];
    }
  } else if (const _DirectPath* line = library->getDirectPath(index - bezierCount, tide)) {
    const int steps = stepsFor({line->start, line->end}, spacing);
    for (int i = 0; i <= steps; ++i)
      points.push_back(line->start + (line->end - line->start) * (static_cast<float>(i) / steps));
  }
  return points;
}

void PathSketch::addPath(int index, bool tide, kelp::Color3B color, float spacing, float scale) {
  for (const kelp::Point& p : samplePath(index, tide, spacing)) addDot(p, color, scale);
}

void PathSketch::addDot(kelp::Point at, kelp::Color3B color, float scale) {
  kelp::Sprite* dot = kelp::Sprite::createWithTexture(getTexture());
  dot->setPosition(at);
  dot->setColor(color);
  // The texture is 12 pixels wide, so scale 1 gives a sprite scale of 0.5 and scale 0.6 gives 0.3.
  dot->setScale(scale * kDotUnits / kDotPixels);
  addChild(dot);
}
