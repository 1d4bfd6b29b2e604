#pragma once
// A layer: a screen-sized node that can receive touches and the back key.

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace kelp {

/// A node the size of the visible area that may take part in touch input and hear the back key.
/// Touch registration follows the layer into and out of the running scene.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  bool init() override;

  void onEnter() override;
  void onExit() override;

  /// Multi-touch by default; override registerWithTouchDispatcher for a targeted receiver.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  virtual void registerWithTouchDispatcher();
  /// Only while the layer is on the running scene and it and every parent are visible.
  bool acceptsBackKey() const override;

  Object* touchOwner() override { return this; }
  Object* keypadOwner() override { return this; }

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  int touchPriority_ = 0;
};

}  // namespace kelp
