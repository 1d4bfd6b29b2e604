#pragma once
// The common base of everything that crosses the screen with a sprite of its own: fish and bullets.

#include "engine/base/Object.h"
#include "engine/nodes/Sprite.h"

/// Kinds of moving object.
enum MovingType : int {
  MovingTypeFish = 0,
  MovingTypeBullet = 1,
};

/// A moving object: its kind and the sprite that shows it. The object holds one counted reference to
/// its sprite; the scene graph holds another while the sprite is on screen.
class Moving : public kelp::Object {
 public:
  ~Moving() override = default;

  virtual bool init() { return true; }

  virtual MovingType getMovingType() const { return movingType_; }
  virtual void setMovingType(MovingType type) { movingType_ = type; }
  virtual kelp::Sprite* getSprite() const { return sprite_.get(); }
  /// Takes a reference to `sprite`, then gives up the one held before.
  virtual void setSprite(kelp::Sprite* sprite) { sprite_ = kelp::Ref<kelp::Sprite>(sprite); }

 protected:
  explicit Moving(MovingType type) : movingType_(type) {}

 private:
  MovingType movingType_;
  kelp::Ref<kelp::Sprite> sprite_;
};
