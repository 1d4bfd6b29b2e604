#pragma once
// The heading-following Bezier move with its points given on the screen, as the path files hold them.

#include "fish/BezierByWithRotated.h"

/// Follows one cubic segment whose end and control points are absolute; the curve is made relative
/// to wherever the node stands when the action starts.
class BezierToWithRotated : public BezierByWithRotated {
 public:
  /// A new auto-released action lasting `duration` seconds.
  static BezierToWithRotated* create(float duration, const kelp::BezierConfig& config, float rotationOffset);
  bool initWithDuration(float duration, const kelp::BezierConfig& config, float rotationOffset);

  void startWithTarget(kelp::Node* target) override;
  using BezierByWithRotated::startWithTarget;

 private:
  kelp::BezierConfig absolute_;
  float startRotationOffset_ = 0;
};
