#pragma once
// The last stage of a scatter shot: 64 small bubbles that each pop on the first fish they meet,
// catching it, or after their second wall.

#include "combat/SpecialBulletNode.h"

/// A scatter sub-bullet: two walls, one fish.
class DispersedSubBulletNode : public SpecialBulletNode {
 public:
  static constexpr const char* kFrame = "ef_b4_02.png";
  static constexpr const char* kPopFrame = "ef_f1_04.png";
  static constexpr float kSpinDegreesPerSecond = 360;

  /// A sub-bullet, auto-released; null when the frame is missing.
  static DispersedSubBulletNode* create();

  bool initSubBullet();
  /// The first fish touched ends the bullet and loses its coins' flight to the counter.
  bool collideWithFish(Fish* fish) override;
  /// The pop: the bubble swells, settles and fades.
  void runBombAnimation() override;
};
