/*
 * Gives pop-ups their common frame: a dimmed screen, a hold on the touches and helpers for
 * background, title and close button. The two init methods prepare the layer and then call
 * setContent, where a subclass builds its content. The background helper has to come before the
 * title and close button helpers, which measure against backgroundSize_. registered_ says whether
 * the dispatcher holds the layer now, swallowing_ whether it should while the layer is on stage.
 */
#include "frontend/SwallowsTouchesLayer.h"

#include "core/Common.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/input/TouchDispatcher.h"

namespace {
// The dimming overhangs the screen by a tenth on every side, so a pop-up sliding or scaling in never
// shows an undimmed edge.
constexpr float kDimOverhang = 0.1f;

kelp::TouchDispatcher& touches() {
  return kelp::Context::current().touches();
}
}  // namespace

// Leaves its parent last, as that may release the layer. The delegate is already gone by then, so
// onExit has nothing left to remove.
void SwallowsTouchesLayer::removeSelf() {
  removeAllChildrenWithCleanup(true);
  removeTouchDelagete();
  removeFromParentAndCleanup(true);
}

void SwallowsTouchesLayer::buttonPressed(kelp::Object*, kelp::ControlEvent) {}

bool SwallowsTouchesLayer::initWithType(int opacity, int priority) {
  if (!kelp::Layer::init()) return false;
  screenSize_ = kelp::Director::getInstance()->getVisibleSize();
  touchPriority_ = priority;
  addDimmingLayer(opacity, kDimOverhang);
  touches().addTargetedDelegate(this, touchPriority_, true);
  registered_ = true;
  swallowing_ = true;
  // Comes last because the content is laid out by screenSize_ and its buttons take their priority
  // from touchPriority_.
  setContent();
  return true;
}

// Leaves swallowing_ unset, so onEnter does not register the layer and touches reach what lies
// below.
bool SwallowsTouchesLayer::initWithNoSwallowType(int opacity) {
  if (!kelp::Layer::init()) return false;
  addDimmingLayer(opacity, 0);
  screenSize_ = kelp::Director::getInstance()->getVisibleSize();
  setContent();
  return true;
}

void SwallowsTouchesLayer::addDimmingLayer(int opacity, float overhang) {
  kelp::Size screen = kelp::Director::getInstance()->getVisibleSize();
  // On an 800 by 480 screen an overhang of 0.1 gives 960 by 576, placed at (-80, -48). The opacity
  // must be 0 to 255; the cast would turn 256 into 0.
  auto* dim = kelp::LayerColor::create(kelp::Color4B{0, 0, 0, static_cast<uint8_t>(opacity)},
                                       screen.width * (1 + 2 * overhang), screen.height * (1 + 2 * overhang));
  dim->setPosition(-overhang * screen.width, -overhang * screen.height);
  addChild(dim);
}

void SwallowsTouchesLayer::setScale9SpriteBackgroundWithWidth(float widthFactor) {
  std::string file = Common::getNoPackingPathWithFileName("pop_bg", true);
  kelp::Texture2D* texture = kelp::Context::current().textures().addImage(file);
  if (!texture) return;
  kelp::Size size = texture->getContentSize();
  float w = size.width, h = size.height;
  // The stretching strip is one hundredth of the width, starting at the middle. A picture 400 wide
  // with a factor of 1.2 becomes 480: the strip grows from 4 to 84 and the ends keep their shape.
  background_ = kelp::Scale9Sprite::create(file, kelp::Rect(0, 0, w, h),
                                           kelp::Rect(0.5f * w, 0.5f * h, 0.01f * w, 0.1f * h));
  if (!background_) return;
  background_->setContentSize(kelp::Size(widthFactor * w, h));
  background_->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
  addChild(background_);
  backgroundSize_ = background_->getContentSize();
}

void SwallowsTouchesLayer::setTitleWithSpriteFrameName(const char* frameName) {
  if (!background_) return;
  kelp::Sprite* title = kelp::Sprite::createWithSpriteFrameName(frameName);
  if (!title) return;
  title->setPosition(backgroundSize_.width * 0.5f, backgroundSize_.height * 0.9f);
  background_->addChild(title);
}

void SwallowsTouchesLayer::setTitleWithFilePath(const char* fileName, float heightFactor) {
  if (!background_) return;
  kelp::Sprite* title = kelp::Sprite::create(Common::getNoPackingPathWithFileName(fileName, true));
  if (!title) return;
  title->setPosition(backgroundSize_.width * 0.5f, backgroundSize_.height * heightFactor);
  background_->addChild(title);
}

// Clears swallowing_ too, so unlike onExit it is final: a later onEnter will not register the
// layer again. Calling it twice does no harm.
void SwallowsTouchesLayer::removeTouchDelagete() {
  swallowing_ = false;
  if (!registered_) return;
  touches().removeDelegate(this);
  registered_ = false;
}

void SwallowsTouchesLayer::onEnter() {
  // After initWithType the layer is already registered and this is skipped; it applies when the
  // layer comes back after an onExit.
  if (swallowing_ && !registered_) {
    touches().addTargetedDelegate(this, touchPriority_, true);
    registered_ = true;
  }
  kelp::Layer::onEnter();
}

void SwallowsTouchesLayer::onExit() {
  // A pop-up torn down with its scene must not keep capturing touches (nor be kept alive by them).
  if (registered_) {
    touches().removeDelegate(this);
    registered_ = false;
  }
  kelp::Layer::onExit();
}

// Claims every touch offered, wherever it lands; together with the swallow flag given at
// registration this keeps it from the layers below.
bool SwallowsTouchesLayer::touchBegan(kelp::Touch*) {
  return true;
}

void SwallowsTouchesLayer::touchMoved(kelp::Touch*) {}
void SwallowsTouchesLayer::touchEnded(kelp::Touch*) {}
void SwallowsTouchesLayer::touchCancelled(kelp::Touch*) {}

void SwallowsTouchesLayer::addScale9SpriteBackgroundCloseButton(float widthFactor, bool big) {
  kelp::ControlButton* close =
      Common::createBtnWithFilePath(this, big ? "pop_close_big_btn" : "pop_close_btn", kCloseButtonTag,
                                    kelp::controlSelector(&SwallowsTouchesLayer::buttonPressed), this, 0);
  if (!close) return;
  // Puts the button ahead of its own layer, which would otherwise claim the touch first.
  close->setTouchPriority(touchPriority_ - 1);
  kelp::Vec2 centre = background_ ? background_->getPosition() : kelp::Vec2();
  // With a 720 by 400 background and a factor of 0.45, the button stands 324 right of the centre
  // and 156 above it, or 180 above when big.
  close->setPosition(centre.x + widthFactor * backgroundSize_.width,
                     centre.y + backgroundSize_.height * (big ? 0.45f : 0.39f));
}
