#pragma once
// The lightning orb of skill card 3: it flies straight, and the first fish it meets starts a golden
// lightning over the whole screen. Leaving the screen ends it without a link.

#include "combat/SpecialBulletNode.h"
#include "engine/base/Object.h"

/// A line bullet: one life, no bounces.
class LineBulletNode : public SpecialBulletNode {
 public:
  static constexpr const char* kFrame = "ef_t7_03.png";

  /// A line bullet that calls `hitCallback` on `target` with the fish it hits; auto-released, null
  /// when the frame is missing. The target is not held: the bullet only calls it from the combat step
  /// of the controller that owns both.
  static LineBulletNode* createWithCollideWithFishCallBack(kelp::Object* target,
                                                           kelp::CallFuncOSelector hitCallback);
  /// Called on the same target when the bullet leaves the screen without a hit.
  void setBulletMoveOutScreenActionDone(kelp::CallFuncSelector callback) { leaveCallback_ = callback; }

  bool initWithCallBack(kelp::Object* target, kelp::CallFuncOSelector hitCallback);
  /// Straight on; each axis outside the screen costs a life, and the last one ends the bullet.
  void move(float dt) override;
  /// The first fish touched is the hit.
  bool collideWithFish(Fish* fish) override;
  /// Hands the fish hit to the target and lets the combat step remove the bullet.
  void runBombAnimation() override;

 private:
  kelp::Object* target_ = nullptr;
  kelp::CallFuncOSelector hitCallback_ = nullptr;
  kelp::CallFuncSelector leaveCallback_ = nullptr;
};
