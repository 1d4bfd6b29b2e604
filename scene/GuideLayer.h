#pragma once
// The card guide: the whole screen dimmed but for a bright circle round one skill card, a finger
// pointing at it, and only a tap on the card let through.

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "frontend/SwallowsTouchesLayer.h"

namespace kelp {
class Action;
}

/// Takes every touch; each plays the tap sound. A tap inside the focus rectangle closes the guide and
/// then calls the call-back with a kelp::Integer holding the card button type.
class GuideLayer : public SwallowsTouchesLayer {
 public:
  /// Null when the layer or its mask cannot be made.
  static GuideLayer* createWithFocusPosition(kelp::Point point, int type, kelp::Object* target,
                                             kelp::CallFuncOSelector callback);
  /// Made by createWithFocusPosition only; public for the engine's auto-release helper.
  GuideLayer(kelp::Point point, int type, kelp::Object* target, kelp::CallFuncOSelector callback);

  void setContent() override;
  bool touchBegan(kelp::Touch* touch) override;

  int getType() const { return type_; }
  const kelp::Rect& getFocusRect() const { return focusRect_; }

  /// A guide finger's bob: forever, by `by` in 0.15 seconds and back.
  static kelp::Action* bobForever(kelp::Vec2 by);

 private:
  /// The dimmed picture with the circle punched in; false without the circle image.
  bool addMask();
  void addFinger();

  kelp::Point point_;
  int type_;
  kelp::Object* target_;  // the scene, which holds this guide as its child
  kelp::CallFuncOSelector callback_;
  kelp::Rect focusRect_;
  bool masked_ = false;
};
