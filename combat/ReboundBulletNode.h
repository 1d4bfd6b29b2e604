#pragma once
// The rebound bullet of the ricochet cannons: it bounces off walls and fish until its lives are spent,
// speeding up at every fish, and catches the fish it bursts on.

#include "combat/SpecialBulletNode.h"

/// A special bullet with a number of collisions; walls and fish each cost one.
class ReboundBulletNode : public SpecialBulletNode {
 public:
  static constexpr const char* kFrame = "ef_s_s_16.png";
  static constexpr const char* kBurstFrame = "ef_w_s_02.png";
  /// Seconds the burst stays on screen before the combat step removes the bullet.
  static constexpr float kBurstSeconds = 0.5f;

  /// A rebound bullet with `lives` collisions (the cannon gives 2 to 6), auto-released; null when the
  /// frame is missing.
  static ReboundBulletNode* createWithCollideTime(int lives);

  bool initWithCollideTime(int lives);
  /// A hit turns the bullet off the fish at twice its speed and costs a life; the last life bursts.
  bool collideWithFish(Fish* fish) override;
  /// Shows the burst frame and lets the combat step remove the bullet half a second later.
  void runBombAnimation() override;
};
