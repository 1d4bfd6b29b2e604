#pragma once
// The fishing scene's touches turned into shots: where a touch may fire, the aim point, the
// repeating fire of a held touch, and the fish that auto fire follows.

#include "engine/base/Geometry.h"

namespace kelp {
class Touch;
}

class GameScene2;

/// Handles the first touch of each set the scene receives. A touch in the bottom bar or on a HUD button
/// never fires, nor does anything while the upgrade tip is up. A held touch repeats on the scene's
/// timer (GameScene2::autoFire), which lands here. While auto fire runs the same timer shoots on its
/// own, and a touch only chooses the fish to follow.
class TouchShots {
 public:
  explicit TouchShots(GameScene2& scene);

  void began(const kelp::Touch* touch);
  void moved(const kelp::Touch* touch);
  void ended();
  /// One repeated shot at the aim point.
  void repeat();
  /// Every frame while auto fire runs: the aim point and the marker follow the marked fish.
  void followAutoTarget();

  kelp::Vec2 getAimPoint() const { return aimPoint_; }

 private:
  /// True when the touch may aim: above the bottom bar and off the HUD buttons.
  bool onWater(const kelp::Touch* touch) const;
  /// True when the touch lies on a HUD button on screen, enabled or not.
  bool onHudButton(const kelp::Touch* touch) const;
  bool upgradeTipShown() const;
  void fireAt(kelp::Vec2 point);
  /// With auto fire on, a touch marks the fish under it (or, on open water, none) as the target.
  void chooseAutoTarget(kelp::Vec2 point);

  GameScene2& scene_;  // owns this handler
  kelp::Vec2 aimPoint_;
};
