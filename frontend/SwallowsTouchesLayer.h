#pragma once
// The base of every pop-up: a dimmed full-screen layer that takes every touch beneath it and offers
// the common dialog frame (stretchable background, title, close button).

#include "engine/input/ControlButton.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace kelp {
class Scale9Sprite;
}

/// A concrete pop-up builds its content in setContent() and handles its buttons in buttonPressed();
/// its buttons take touches at the layer's priority minus 1 so that they are served before it.
class SwallowsTouchesLayer : public kelp::Layer {
 public:
  /// Tag of the close button.
  static constexpr int kCloseButtonTag = 101;

  /// Builds the pop-up's content; called once at the end of initialisation.
  virtual void setContent() = 0;
  /// Closes the pop-up: children, touch registration and the layer itself go.
  virtual void removeSelf();
  /// The handler of the dialog's buttons; the base does nothing.
  virtual void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent);

  /// A swallowing pop-up dimmed with alpha `opacity` that claims touches at `priority`.
  bool initWithType(int opacity, int priority);
  /// A pop-up that dims the screen but takes no touches.
  bool initWithNoSwallowType(int opacity);
  /// The dialog background: the "pop_bg" image, `widthFactor` times as wide, at the screen centre.
  void setScale9SpriteBackgroundWithWidth(float widthFactor);
  void setTitleWithSpriteFrameName(const char* frameName);
  void setTitleWithFilePath(const char* fileName, float heightFactor);
  void addScale9SpriteBackgroundCloseButton(float widthFactor, bool big);
  void removeTouchDelagete();

  void onEnter() override;
  void onExit() override;
  bool touchBegan(kelp::Touch* touch) override;
  void touchMoved(kelp::Touch* touch) override;
  void touchEnded(kelp::Touch* touch) override;
  void touchCancelled(kelp::Touch* touch) override;

  const kelp::Size& getScreenSize() const { return screenSize_; }
  const kelp::Size& getBackgroundSize() const { return backgroundSize_; }
  kelp::Scale9Sprite* getBackground() const { return background_; }
  int getPopupTouchPriority() const { return touchPriority_; }

 protected:
  SwallowsTouchesLayer() = default;

 private:
  void addDimmingLayer(int opacity, float overhang);

  kelp::Size screenSize_;
  kelp::Size backgroundSize_;
  kelp::Scale9Sprite* background_ = nullptr;
  int touchPriority_ = 0;
  bool registered_ = false;
  bool swallowing_ = false;  // claims touches until removeSelf
};
