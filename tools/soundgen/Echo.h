#pragma once
// A ping-pong delay: each repeat jumps to the other side and comes back a little darker.

#include <cstddef>
#include <vector>

namespace soundgen {

class Echo {
 public:
  /// `delay` in frames; `feedback` in [0, 1) sets how many repeats are heard.
  Echo(std::size_t delay, float feedback);

  /// Replaces the input frame with the repeats only; callers mix them back with the dry signal.
  void process(float& left, float& right);

 private:
  std::vector<float> left_;
  std::vector<float> right_;
  std::size_t index_ = 0;
  float feedback_;
  float darkLeft_ = 0.0f;
  float darkRight_ = 0.0f;
};

}  // namespace soundgen
