#pragma once
// A push button: a stretchable background per state, any children, touch-up-inside call-backs.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/input/Touch.h"

namespace kelp {

class Scale9Sprite;
class SpriteFrame;

enum class ControlState { Normal, Highlighted, Disabled, Selected };

/// What happened to a button; handlers ask for a set of these.
enum ControlEvent : unsigned {
  kControlEventTouchDown = 1u << 0,
  kControlEventTouchDragInside = 1u << 1,
  kControlEventTouchDragOutside = 1u << 2,
  kControlEventTouchDragEnter = 1u << 3,
  kControlEventTouchDragExit = 1u << 4,
  kControlEventTouchUpInside = 1u << 5,
  kControlEventTouchUpOutside = 1u << 6,
  kControlEventTouchCancel = 1u << 7,
};

/// A handler receives the button (as Object*) and the event.
using ControlHandler = void (Object::*)(Object* sender, ControlEvent event);
template <class T>
ControlHandler controlSelector(void (T::*f)(Object*, ControlEvent)) {
  return static_cast<ControlHandler>(f);
}

/// While running it is a targeted, swallowing touch receiver at its touch priority (default 1).
/// A touch that begins inside it claims it, unless the button is disabled or it or an ancestor is
/// invisible. It is highlighted while that touch stays inside, and sends touch-up-inside only
/// when the touch is released inside. The background of the current state (falling back to the
/// normal one) is drawn at its centre, stretched to the preferred size, behind the children.
/// Handlers' targets are not retained: a target outlives its buttons (they are its children).
class ControlButton : public Node, public TouchDelegate {
 public:
  static constexpr int kDefaultTouchPriority = 1;

  /// No background: the button is what its children show, over its preferred size.
  static ControlButton* create();
  static ControlButton* create(Scale9Sprite* background);
  bool init() override;
  bool initWithBackground(Scale9Sprite* background);
  ControlButton();
  ~ControlButton() override;

  void setBackgroundSpriteForState(Scale9Sprite* background, ControlState state);
  void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);
  Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
  void setPreferredSize(const Size& size);
  const Size& getPreferredSize() const { return preferredSize_; }

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  bool isHighlighted() const { return highlighted_; }
  /// Disabled, else highlighted, else selected, else normal.
  ControlState getState() const;

  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }

  /// Calls (target, action) for every event in `events` (a set of ControlEvent bits).
  void addTarget(Object* target, ControlHandler action, unsigned events);
  void removeTarget(Object* target, ControlHandler action, unsigned events);
  void sendActions(unsigned events);

  /// True when the touch lies inside the button's bounds.
  bool isTouchInside(const Touch* touch) const;

  void onEnter() override;
  void onExit() override;
  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  Object* touchOwner() override { return this; }

 private:
  struct Handler {
    Object* target;
    ControlHandler action;
    unsigned events;
  };
  static size_t slot(ControlState state) { return static_cast<size_t>(state); }
  void layOut(Scale9Sprite* background);
  bool isShownOnScreen() const;

  Ref<Scale9Sprite> backgrounds_[4];
  Size preferredSize_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  int touchPriority_ = kDefaultTouchPriority;
  std::vector<Handler> handlers_;
};

}  // namespace kelp
