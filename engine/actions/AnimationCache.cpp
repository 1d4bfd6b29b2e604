/*
 * Maps names to animations, keeping a reference to each one until its name is removed or reused,
 * or the cache is cleared or destroyed.
 */
#include "engine/actions/AnimationCache.h"

#include "engine/actions/Animation.h"

namespace kelp {

AnimationCache::AnimationCache() = default;
AnimationCache::~AnimationCache() = default;

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  // Adding under a name already in use replaces the earlier animation.
  animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
  animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
  animations_.clear();
}

}  // namespace kelp
