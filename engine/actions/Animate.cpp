#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/actions/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

namespace kelp {

Animate* Animate::create(Animation* animation) {
  Animate* action = makeAutoreleased<Animate>();
  return action->initWithAnimation(animation) ? action : nullptr;
}

bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  shown_ = -1;
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (frames.empty() || !sprite) return;
  // Frame i shows during [i, i + 1) / n of the run; the last one stays at t = 1. The small slack
  // keeps float rounding (0.1 / 0.3 * 3 = 0.99999994) from showing a frame one step late.
  int count = static_cast<int>(frames.size());
  int index = std::min(static_cast<int>(t * static_cast<float>(count) + 1e-4f), count - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite->setDisplayFrame(frames[static_cast<size_t>(index)].get());
}

}  // namespace kelp
