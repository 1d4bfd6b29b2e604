/*
 * Draws part of a sprite by building its own geometry from the sprite's quad, texture, shader and
 * blend function. draw() picks a fan of triangles round the midpoint or a single shrunken quad.
 * Both work in fractions of the sprite (0 to 1, t up), and Mapper turns these into positions and
 * texture coordinates at the end. The sprite is held by reference but is not a child, so its own
 * position and scale play no part.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace kelp {

namespace {
/// A point of the sprite given as fractions (s right, t up) turned into a vertex.
struct Mapper {
  const Sprite::Quad& q;
  const AffineTransform& m;
  VertexColor color;

  Vertex at(Vec2 st) const {
    Vec2 p = m.apply(Vec2(q.x0 + (q.x1 - q.x0) * st.x, q.y0 + (q.y1 - q.y0) * st.y));
    // Bilinear between the corners: bottom-left, bottom-right, top-left, top-right.
    const Sprite::Quad::TexCoord* t = q.tex;
    // Interpolates along the bottom and top edges by s, then between the two by t. Working from
    // the four corners keeps this right when the texture coordinates are mirrored or turned.
    float bu = t[0].u + (t[1].u - t[0].u) * st.x, bv = t[0].v + (t[1].v - t[0].v) * st.x;
    float tu = t[2].u + (t[3].u - t[2].u) * st.x, tv = t[2].v + (t[3].v - t[2].v) * st.x;
    return {p.x, p.y, color, bu + (tu - bu) * st.y, bv + (tv - bv) * st.y};
  }
};

/// Clockwise angle from straight up of the direction from `from` to `to`, in [0, 2 pi).
float clockwiseAngle(Vec2 from, Vec2 to, bool mirrored) {
  float dx = to.x - from.x, dy = to.y - from.y;
  // With x as the first argument, atan2 measures from straight up and clockwise: right gives pi/2,
  // left gives -pi/2 and becomes 3 pi/2 below. Mirroring negates x, which makes the angle
  // counter-clockwise.
  float angle = std::atan2(mirrored ? -dx : dx, dy);
  return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
}

/// Where the ray from `mid` in direction `d` leaves the unit square.
Vec2 exitPoint(Vec2 mid, Vec2 d) {
  // The nearest wall in the direction of travel wins. Components close to zero are left out, since
  // dividing by them would give huge or undefined distances. From (0.5, 0.5) towards (1, 0), t is
  // 0.5 and the exit is (1, 0.5).
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - mid.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -mid.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - mid.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -mid.y / d.y);
  return {std::clamp(mid.x + d.x * t, 0.0f, 1.0f), std::clamp(mid.y + d.y * t, 0.0f, 1.0f)};
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = makeAutoreleased<ProgressTimer>();
  return timer->initWithSprite(sprite) ? timer : nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite || !init()) return false;
  sprite_ = sprite;
  setAnchorPoint({0.5f, 0.5f});
  // Copied once; a later change of the sprite's size does not reach the timer.
  setContentSize(sprite->getContentSize());
  return true;
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
  if (!sprite_->getTexture() || percentage_ <= 0) return;
  if (type_ == ProgressTimerType::Radial) {
    drawRadial(renderer, m);
  } else {
    drawBar(renderer, m);
  }
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& m) {
  // Example with a centred midpoint at 30 percent: the sweep is 108 degrees, the corner at 45
  // degrees is passed and the one at 135 is not, so the outline is (0.5, 1), (1, 1), (1, 0.34) and
  // makes two triangles.
  float sweep = 2 * std::numbers::pi_v<float> * percentage_ / 100;
  // The outline of the slice: twelve o'clock, every corner the sweep passes, the sweep's end.
  Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
  // The outline must follow the sweep, so a reversed timer visits the left corners first.
  if (reverse_) std::swap(corners[0], corners[3]), std::swap(corners[1], corners[2]);
  std::vector<Vec2> outline{{midpoint_.x, 1}};
  for (Vec2 corner : corners) {
    // With the midpoint on the left or right edge, this corner already is the outline's first
    // point.
    if (corner.x == midpoint_.x && corner.y == 1) continue;
    if (clockwiseAngle(midpoint_, corner, reverse_) < sweep) outline.push_back(corner);
  }
  Vec2 direction{std::sin(sweep) * (reverse_ ? -1.0f : 1.0f), std::cos(sweep)};
  outline.push_back(exitPoint(midpoint_, direction));

  const Color3B& rgb = renderColor();
  const Color3B& own = sprite_->getColor();
  // Channels multiply as fractions of 255: 200 and 128 give 100.
  VertexColor color{static_cast<uint8_t>(rgb.r * own.r / 255), static_cast<uint8_t>(rgb.g * own.g / 255),
                    static_cast<uint8_t>(rgb.b * own.b / 255),
                    static_cast<uint8_t>(renderOpacity() * sprite_->getOpacity() / 255)};
  Mapper map{sprite_->getQuad(), m, color};
  size_t triangles = outline.size() - 1;
  // Each triangle goes out as a quad whose last two corners coincide.
  Vertex* v = renderer.allocQuads(sprite_->getTexture(), sprite_->getShaderProgram(), sprite_->getBlendFunc(),
                                  triangles);
  Vertex centre = map.at(midpoint_);
  for (size_t i = 0; i < triangles; ++i) {
    Vertex a = map.at(outline[i]), b = map.at(outline[i + 1]);
    *v++ = centre;
    *v++ = a;
    *v++ = b;
    *v++ = b;
  }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& m) {
  float alpha = percentage_ / 100;
  auto extent = [alpha](float mid, float rate, float& lo, float& hi) {
    // An axis with rate 1 shrinks to alpha, one with rate 0 stays whole. The midpoint then divides
    // the space left over: at 25 percent and rate 1, midpoint 0.5 gives 0.375 to 0.625, and
    // midpoint 0 gives 0 to 0.25.
    float size = 1 - rate + rate * alpha;
    lo = mid * (1 - size);
    hi = lo + size;
  };
  float s0, s1, t0, t1;
  extent(midpoint_.x, std::clamp(barChangeRate_.x, 0.0f, 1.0f), s0, s1);
  extent(midpoint_.y, std::clamp(barChangeRate_.y, 0.0f, 1.0f), t0, t1);
  const Color3B& rgb = renderColor();
  VertexColor color{rgb.r, rgb.g, rgb.b, static_cast<uint8_t>(renderOpacity() * sprite_->getOpacity() / 255)};
  Mapper map{sprite_->getQuad(), m, color};
  Vertex* v =
      renderer.allocQuads(sprite_->getTexture(), sprite_->getShaderProgram(), sprite_->getBlendFunc());
  v[0] = map.at({s0, t0});
  v[1] = map.at({s1, t0});
  v[2] = map.at({s0, t1});
  v[3] = map.at({s1, t1});
}

}  // namespace kelp
