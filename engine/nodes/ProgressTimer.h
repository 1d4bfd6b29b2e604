#pragma once
// Shows part of a sprite: a pie slice that grows around a midpoint, or a bar.

#include "engine/scene/Node.h"

namespace kelp {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

/// Draws the given percentage (0 to 100) of its sprite. Radial: a slice from twelve o'clock
/// round the midpoint, clockwise unless reversed. Bar: grows from the midpoint along the axes
/// whose bar change rate is 1 (an axis with rate 0 is always whole). Positioned by its centre.
class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  void setType(ProgressTimerType type) { type_ = type; }
  ProgressTimerType getType() const { return type_; }
  /// Clamped to [0, 100].
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  /// Where the slice turns (radial) or the bar starts, in fractions of the sprite.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  /// Counter-clockwise when true.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  Sprite* getSprite() const { return sprite_.get(); }

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

 private:
  void drawRadial(Renderer& renderer, const AffineTransform& m);
  void drawBar(Renderer& renderer, const AffineTransform& m);

  Ref<Sprite> sprite_;
  ProgressTimerType type_ = ProgressTimerType::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace kelp
