#pragma once
// The action that plays a frame animation on a sprite.

#include "engine/scene/Action.h"

namespace kelp {

class Animation;
class SpriteFrame;

/// Shows the animation's frames on the target sprite over frames x delay seconds.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  bool initWithAnimation(Animation* animation);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  Ref<Animation> animation_;
  int shown_ = -1;
};

}  // namespace kelp
