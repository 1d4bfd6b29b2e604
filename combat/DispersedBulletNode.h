#pragma once
// The scatter bullet. The origin bullet of a scatter shot bounces round the screen until it meets a
// fish and bursts into eight; those eight fly for two seconds, touching nothing, and burst in turn.

#include "combat/ReboundBulletNode.h"
#include "engine/base/Object.h"

/// A scatter bullet with one life that never catches; its burst calls its target with itself.
class DispersedBulletNode : public ReboundBulletNode {
 public:
  static constexpr const char* kFrame = "ef_b3_02.png";
  static constexpr float kSpinDegreesPerSecond = 120;
  /// A bullet that is not an origin bursts by itself this long after it was made.
  static constexpr float kLifeSeconds = 2;

  /// An origin bullet (`origin` true) or one of the eight, which calls `callback` on `target` with
  /// itself when it bursts; auto-released, null when the frame is missing. The target is not held:
  /// the bullet only calls it from the combat step of the controller that owns both.
  static DispersedBulletNode* createWithCollideWithFishCallBack(bool origin, kelp::Object* target,
                                                                kelp::CallFuncNSelector callback);

  bool initWithCallBack(bool origin, kelp::Object* target, kelp::CallFuncNSelector callback);
  /// Bounces like every special bullet; one of the eight also counts down its two seconds.
  void move(float dt) override;
  /// Only an origin bullet meets fish: the first one it touches bursts it.
  bool collideWithFish(Fish* fish) override;
  /// Calls the target once and lets the combat step remove the bullet.
  void runBombAnimation() override;

  bool isOrigin() const { return origin_; }

 private:
  bool origin_ = false;
  kelp::Object* target_ = nullptr;
  kelp::CallFuncNSelector callback_ = nullptr;
  float age_ = 0;
};
