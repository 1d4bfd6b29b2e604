#pragma once
// The player of the seeded soak game: every third of a second it taps the first fish well inside the
// water and holds the touch for six frames. The economy simulator's test plays the same game with it.

#include "combat/CannonControler.h"
#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/ShotReach.h"

namespace scenetest {

class SoakPlayer {
 public:
  static constexpr int kTapFrames = 20;
  static constexpr int kHoldFrames = 6;

  /// The first live, uncaught fish well inside the water, or null.
  static Fish* targetFish(FishControler* fish, kelp::Size screen) {
    for (const kelp::Ref<Fish>& ref : *fish->getFishes()) {
      Fish* f = ref.get();
      if (!f || !f->getSprite() || f->getCaught()) continue;
      kelp::Vec2 p = f->getSprite()->getPosition();
      if (isInShotReach(p, screen)) return f;
    }
    return nullptr;
  }

  /// The touches of frame `frame`, sent before it is ticked; a tap goes to `preferred` when it is
  /// given, else to the first fish in reach.
  void play(kelp::TouchDispatcher& touches, FishControler* fish, kelp::Size screen, int frame,
            Fish* preferred = nullptr) {
    if (frame % kTapFrames == 0) {
      if (Fish* target = preferred ? preferred : targetFish(fish, screen)) {
        touches.touchBegan(1, CannonControler::worldPositionOf(target->getSprite()));
        touching_ = true;
        ++taps_;
      }
    } else if (touching_ && frame % kTapFrames == kHoldFrames) {
      finish(touches);
    }
  }
  void finish(kelp::TouchDispatcher& touches) {
    if (touching_) touches.touchEnded(1, {0, 0});
    touching_ = false;
  }
  int taps() const { return taps_; }

 private:
  bool touching_ = false;
  int taps_ = 0;
};

}  // namespace scenetest
