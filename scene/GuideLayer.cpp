#include "scene/GuideLayer.h"

#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr float kCircleScale = 2;
constexpr float kMaskAlpha = 0.4f;
constexpr float kBobSeconds = 0.15f;

}  // namespace

GuideLayer* GuideLayer::createWithFocusPosition(kelp::Point point, int type, kelp::Object* target,
                                                kelp::CallFuncOSelector callback) {
  auto* layer = kelp::makeAutoreleased<GuideLayer>(point, type, target, callback);
  if (!layer->initWithType(0, -2)) return nullptr;
  if (!layer->masked_) {
    // Without its circle nothing shows where to tap: it must not go on taking every touch.
    layer->removeTouchDelagete();
    return nullptr;
  }
  return layer;
}

GuideLayer::GuideLayer(kelp::Point point, int type, kelp::Object* target, kelp::CallFuncOSelector callback)
    : point_(point), type_(type), target_(target), callback_(callback) {}

void GuideLayer::setContent() {
  masked_ = addMask();
  if (masked_) addFinger();
}

bool GuideLayer::addMask() {
  kelp::Texture2D* texture = Common::getInstance()->getGuideCircleTexture();
  kelp::Sprite* circle = texture ? kelp::Sprite::createWithTexture(texture) : nullptr;
  if (!circle) return false;
  circle->setPosition(point_);
  circle->setScale(kCircleScale);
  // Nearest filtering keeps the hole's edge as the image draws it when scaled up.
  texture->setAliasFilter();
  const kelp::Size circleSize = circle->getContentSize();
  focusRect_ = kelp::Rect(point_.x - circleSize.width, point_.y - circleSize.height, 2 * circleSize.width,
                          2 * circleSize.height);
  const kelp::Size screen = getScreenSize();
  auto* mask = kelp::RenderTexture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
  if (!mask) return false;
  mask->setPosition(screen.width / 2, screen.height / 2);
  addChild(mask, 1);
  // The circle's pixels replace the dimness rather than blend over it: where the image is clear, so
  // is the mask, and the card shows through at full brightness.
  circle->setBlendFunc({kelp::BlendFactor::SrcAlpha, kelp::BlendFactor::Zero});
  mask->beginWithClear(0, 0, 0, kMaskAlpha);
  mask->visitNode(circle);
  mask->end();
  return true;
}

void GuideLayer::addFinger() {
  kelp::Texture2D* texture = Common::getInstance()->getFingerTexture();
  kelp::Sprite* finger = texture ? kelp::Sprite::createWithTexture(texture) : nullptr;
  if (!finger) return;
  const float width = finger->getContentSize().width;
  finger->setPosition(point_.x - width * 0.5f, point_.y);
  addChild(finger, 2);
  finger->runAction(bobForever(kelp::Vec2(-width * 0.5f, 0)));
}

kelp::Action* GuideLayer::bobForever(kelp::Vec2 by) {
  return kelp::RepeatForever::create(kelp::Sequence::create(
      {kelp::MoveBy::create(kBobSeconds, by), kelp::MoveBy::create(kBobSeconds, -by)}));
}

bool GuideLayer::touchBegan(kelp::Touch* touch) {
  Common::playEffect(3);
  if (!focusRect_.containsPoint(touch->getLocation())) return true;
  // Closed first, so that what the call-back does (a card spent, its finger back) sees no guide.
  kelp::Ref<GuideLayer> self(this);
  removeSelf();
  if (target_ && callback_) (target_->*callback_)(kelp::Integer::create(type_));
  return true;
}
