#pragma once
// Frame animations by name.

#include <map>
#include <string>

#include "engine/base/Object.h"

namespace kelp {

class Animation;

/// Keeps animations under names for as long as the cache holds them.
class AnimationCache {
 public:
  AnimationCache();
  ~AnimationCache();
  AnimationCache(const AnimationCache&) = delete;
  AnimationCache& operator=(const AnimationCache&) = delete;

  void addAnimation(Animation* animation, const std::string& name);
  /// The animation called `name`, or null.
  Animation* animationByName(const std::string& name) const;
  void removeAnimationByName(const std::string& name);
  void removeAllAnimations();
  size_t count() const { return animations_.size(); }

 private:
  std::map<std::string, Ref<Animation>> animations_;
};

}  // namespace kelp
