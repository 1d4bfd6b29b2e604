/*
 * Gives a node the size of the visible area and connects it to touch and key input while it runs.
 * The setters store the setting and call the dispatcher only when the layer is running; otherwise
 * onEnter registers according to the stored flags, and onExit undoes it by the same flags.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

namespace kelp {

namespace {
TouchDispatcher& touches() {
  return Context::current().touches();
}
}  // namespace

Layer* Layer::create() {
  Layer* layer = makeAutoreleased<Layer>();
  return layer->init() ? layer : nullptr;
}

bool Layer::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Context::current().director().getVisibleSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  touches().addStandardDelegate(this, touchPriority_);
}

void Layer::setTouchEnabled(bool enabled) {
  // Setting the same value again returns early, so the layer is not registered twice.
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    touches().removeDelegate(this);
  }
}

void Layer::setTouchPriority(int priority) {
  touchPriority_ = priority;
  if (touchEnabled_ && isRunning()) touches().setPriority(this, priority);
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    touches().addKeypadDelegate(this);
  } else {
    touches().removeKeypadDelegate(this);
  }
}

bool Layer::acceptsBackKey() const {
  if (!isRunning()) return false;
  // A hidden ancestor hides this layer too, so the walk goes up to the root.
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

void Layer::onEnter() {
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) touches().addKeypadDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) touches().removeDelegate(this);
  if (keypadEnabled_) touches().removeKeypadDelegate(this);
  Node::onExit();
}

}  // namespace kelp
