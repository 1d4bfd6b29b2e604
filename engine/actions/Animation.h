#pragma once
// A frame animation: sprite frames shown one after another, each for the same time.

#include <vector>

#include "engine/base/Object.h"

namespace kelp {

class SpriteFrame;

/// Frames and the seconds each one shows.
class Animation : public Object {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

  const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
  void addSpriteFrame(SpriteFrame* frame);
  float getDelayPerUnit() const { return delay_; }
  void setDelayPerUnit(float delay) { delay_ = delay; }
  /// All frames once: frame count times the delay.
  float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

 private:
  std::vector<Ref<SpriteFrame>> frames_;
  float delay_ = 0;
};

}  // namespace kelp
