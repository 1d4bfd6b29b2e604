/*
 * Turns the touches it gets from the dispatcher into control events and draws the background that
 * fits the current state. onEnter registers the button with the context's touch dispatcher and
 * onExit takes it out again. touchBegan decides whether the button claims a touch; the later touch
 * methods update highlighted_ and report through sendActions, which calls the handlers that asked
 * for the event. The state is worked out from the flags at each draw, so changing a flag needs no
 * further update.
 */
#include "engine/input/ControlButton.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Context.h"

namespace kelp {

namespace {
TouchDispatcher& touches() {
  return Context::current().touches();
}
}  // namespace

ControlButton* ControlButton::create() {
  ControlButton* button = makeAutoreleased<ControlButton>();
  return button->init() ? button : nullptr;
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
  ControlButton* button = makeAutoreleased<ControlButton>();
  return button->initWithBackground(background) ? button : nullptr;
}

ControlButton::ControlButton() = default;
ControlButton::~ControlButton() = default;

bool ControlButton::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool ControlButton::initWithBackground(Scale9Sprite* background) {
  if (!init()) return false;
  if (background) {
    // The size is set before the background is stored, because storing it runs layOut, which reads
    // both the preferred and the content size.
    preferredSize_ = background->getContentSize();
    setContentSize(preferredSize_);
    setBackgroundSpriteForState(background, ControlState::Normal);
  }
  return true;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* background, ControlState state) {
  backgrounds_[slot(state)] = background;
  if (background) layOut(background);
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state) {
  Scale9Sprite* background = Scale9Sprite::createWithSpriteFrame(frame, Rect());
  if (background) setBackgroundSpriteForState(background, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
  return backgrounds_[slot(state)].get();
}

void ControlButton::setPreferredSize(const Size& size) {
  preferredSize_ = size;
  setContentSize(size);
  for (const Ref<Scale9Sprite>& background : backgrounds_) {
    if (background) layOut(background.get());
  }
}

void ControlButton::layOut(Scale9Sprite* background) {
  // A preferred size of 0 by 0 counts as unset and leaves the background's own size alone; one
  // positive side is enough to apply it.
  if (preferredSize_.width > 0 || preferredSize_.height > 0) background->setPreferredSize(preferredSize_);
  const Size& size = getContentSize();
  background->setAnchorPoint({0.5f, 0.5f});
  background->setPosition(size.width / 2, size.height / 2);
}

void ControlButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) highlighted_ = false;
}

ControlState ControlButton::getState() const {
  if (!enabled_) return ControlState::Disabled;
  if (highlighted_) return ControlState::Highlighted;
  if (selected_) return ControlState::Selected;
  return ControlState::Normal;
}

void ControlButton::setTouchPriority(int priority) {
  touchPriority_ = priority;
  // Outside a running scene the dispatcher has no entry for the button; the stored value is used
  // when onEnter registers it.
  if (isRunning()) touches().setPriority(this, priority);
}

void ControlButton::addTarget(Object* target, ControlHandler action, unsigned events) {
  handlers_.push_back({target, action, events});
}

void ControlButton::removeTarget(Object* target, ControlHandler action, unsigned events) {
  for (Handler& h : handlers_) {
    if (h.target == target && h.action == action) h.events &= ~events;
  }
  // An entry goes only when no event is left: one added for bits 0x21 stays with 0x01 after 0x20
  // is removed.
  std::erase_if(handlers_, [](const Handler& h) { return h.events == 0; });
}

void ControlButton::sendActions(unsigned events) {
  // A handler may remove this button or change its handlers: keep both alive for the walk.
  Ref<ControlButton> keep(this);
  // Handlers added or removed during the walk therefore count from the next call on.
  std::vector<Handler> handlers = handlers_;
  // Makes one call per set bit, lowest first: 0x21 sends 0x01 to its handlers, then 0x20. The test
  // for zero ends the loop when the shift runs past the top bit, since zero would otherwise pass
  // the comparison forever.
  for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
    if (!(events & bit)) continue;
    for (const Handler& h : handlers) {
      if (h.events & bit) (h.target->*h.action)(this, static_cast<ControlEvent>(bit));
    }
  }
}

bool ControlButton::isTouchInside(const Touch* touch) const {
  Vec2 local = convertToNodeSpace(touch->getLocation());
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool ControlButton::isShownOnScreen() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

void ControlButton::onEnter() {
  touches().addTargetedDelegate(this, touchPriority_, true);
  Node::onEnter();
}

void ControlButton::onExit() {
  touches().removeDelegate(this);
  // Once unregistered, the button hears no end or cancel for a touch it had claimed, so the
  // highlight must be dropped here.
  highlighted_ = false;
  Node::onExit();
}

void ControlButton::draw(Renderer& renderer, const AffineTransform& worldTransform) {
  Scale9Sprite* background = backgrounds_[slot(getState())].get();
  if (!background) background = backgrounds_[slot(ControlState::Normal)].get();
  if (background) background->visit(renderer, worldTransform, renderColorAndOpacity());
}

bool ControlButton::touchBegan(Touch* touch) {
  if (!enabled_ || !isShownOnScreen() || !isTouchInside(touch)) return false;
  highlighted_ = true;
  sendActions(kControlEventTouchDown);
  return true;
}

void ControlButton::touchMoved(Touch* touch) {
  if (!enabled_) return;
  bool inside = isTouchInside(touch);
  // highlighted_ also remembers on which side of the edge the touch last was, so enter and exit
  // are sent only on a crossing. Dragging out sends the exit event and then the outside event;
  // further moves outside send only the latter.
  if (inside != highlighted_) {
    highlighted_ = inside;
    sendActions(inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit);
  }
  sendActions(inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside);
}

void ControlButton::touchEnded(Touch* touch) {
  // Read before the flag is cleared, since the release counts as inside only if the button was
  // still highlighted and the release point is inside too. Clearing comes before the enabled check
  // and the handlers, which then no longer see a highlighted button.
  bool wasPressed = highlighted_;
  highlighted_ = false;
  if (!enabled_) return;
  sendActions(wasPressed && isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void ControlButton::touchCancelled(Touch* touch) {
  highlighted_ = false;
  if (enabled_) sendActions(kControlEventTouchCancel);
}

}  // namespace kelp
