#include "Echo.h"

namespace soundgen {

namespace {

// How much of the previous sample the feedback keeps: a gentle low-pass per repeat, like a tape echo.
constexpr float kDarkening = 0.35f;

}  // namespace

Echo::Echo(std::size_t delay, float feedback) : left_(delay), right_(delay), feedback_(feedback) {}

void Echo::process(float& left, float& right) {
  const float outLeft = left_[index_];
  const float outRight = right_[index_];
  darkLeft_ = outLeft * (1.0f - kDarkening) + darkLeft_ * kDarkening;
  darkRight_ = outRight * (1.0f - kDarkening) + darkRight_ * kDarkening;
  // The input enters on the left only and the sides swap on every pass: the ping-pong.
  left_[index_] = 0.5f * (left + right) + darkRight_ * feedback_;
  right_[index_] = darkLeft_ * feedback_;
  index_ = (index_ + 1) % left_.size();
  left = outLeft;
  right = outRight;
}

}  // namespace soundgen
