#pragma once
// A relative cubic Bezier move that also turns its node to face the way it just moved.

#include "engine/actions/IntervalActions.h"

/// The engine's relative Bezier move plus heading: after every step the node's rotation is the travel
/// angle of that step (0 up, 90 right, clockwise positive) plus a fixed offset. Fish artwork points
/// along +y, so an offset of 0 keeps a fish nose-first on its path. The first step does not move and
/// turns the node to the bare offset; a later step that does not move (time stopped by a speed of 0)
/// leaves the rotation alone.
class BezierByWithRotated : public kelp::BezierBy {
 public:
  /// The cubic Bezier polynomial for one coordinate, with a the start and d the end value.
  static float caculateBezierat(float a, float b, float c, float d, float t);

  void update(float t) override;

  using kelp::BezierBy::startWithTarget;
  /// Starts on `target` from where it stands now and turns it by `rotationOffset` on top of the heading.
  virtual void startWithTarget(kelp::Node* target, float rotationOffset);

 protected:
  float rotationOffset_ = 0;

 private:
  bool headingSet_ = false;
};
