/*
 * Holds the game still under a veil and shows a sliding bar with three buttons. The freeze lasts
 * from build, which pauses the fish, to onExit, which resumes them and clears the scene's pointer
 * to the menu, so a way out has to take the layer off the scene. A touch outside the buttons asks
 * the scene to close the menu; closeLayer slides the panel out and slideOutDone removes the layer.
 * The return button skips the slide and removes it at once.
 */
#include "scene/LayerSetting.h"

#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "scene/GameScene2.h"

namespace {

constexpr kelp::Color4B kVeil{0, 0, 0, 128};
// The bottom-right corner where the settings button stands.
constexpr float kCornerWidth = 109;
constexpr float kCornerHeight = 98;
constexpr float kButtonInset = 10;

}  // namespace

LayerSetting* LayerSetting::createLayer(GameScene2* scene, bool slideIn) {
  auto* menu = kelp::makeAutoreleased<LayerSetting>(scene, slideIn);
  return menu->build() ? menu : nullptr;
}

bool LayerSetting::build() {
  // Both checks come before the pause, so a menu that cannot be built leaves the fish moving.
  if (!scene_ || !initWithColor(kVeil)) return false;
  scene_->pauseAllFishAnimations();
  setTouchEnabled(true);
  kelp::Size size = getContentSize();
  panel_ = kelp::Node::create();
  // For a slide the panel starts just past the right edge; otherwise it stands in place at once,
  // at x 842 on a layer 960 wide (960 - 118).
  panel_->setPosition(slideIn_ ? size.width : size.width - kBarWidth, 0);
  addChild(panel_);
  kelp::Sprite* bar = kelp::Sprite::create();
  bar->setContentSize(kelp::Size(kBarWidth, size.height));
  bar->setAnchorPoint(kelp::Vec2(0, 0.5f));
  bar->setPosition(0, size.height / 2);
  panel_->addChild(bar);
  addMenuButton(bar, kHelpButtonTag, "main_logo_help.png", 114);
  addMenuButton(bar, kSettingButtonTag, "main_logo_setting.png", 222);
  addMenuButton(bar, kReturnButtonTag, "main_logo_return.png", 330);
  return true;
}

void LayerSetting::addMenuButton(kelp::Node* bar, int tag, const char* iconFrame, float y) {
  kelp::Scale9Sprite* back = kelp::Scale9Sprite::createWithSpriteFrameName("btn_bg.png");
  if (!back) return;
  kelp::Node* holder = kelp::Node::create();
  holder->setAnchorPoint(kelp::Vec2(1, 0));
  holder->setContentSize(kelp::Size(96, 96));
  // The anchor is the holder's right edge, so the holder spans 12 to 108 of the bar's 118 units:
  // 118 - 10 = 108 and 108 - 96 = 12.
  holder->setPosition(bar->getContentSize().width - kButtonInset, y);
  bar->addChild(holder);
  kelp::ControlButton* button = kelp::ControlButton::create(back);
  button->setPreferredSize(kelp::Size(98, 98));
  // One step ahead of the menu's own priority (-1 against 0), so a button gets its press before
  // touchBegan can take it for a touch outside and close the menu.
  button->setTouchPriority(touchPriority_ - 1);
  button->setTag(tag);
  button->addTarget(this, kelp::controlSelector(&LayerSetting::touchUpInsideAction),
                    kelp::kControlEventTouchUpInside);
  button->setAnchorPoint(kelp::Vec2(0, 0));
  button->setPosition(0, 0);
  holder->addChild(button);
  if (kelp::Sprite* icon = kelp::Sprite::createWithSpriteFrameName(iconFrame)) {
    icon->setPosition(49, 51);
    button->addChild(icon, 0, kIconTag);
  }
}

void LayerSetting::registerWithTouchDispatcher() {
  kelp::Context::current().touches().addTargetedDelegate(this, touchPriority_, true);
}

void LayerSetting::onEnter() {
  kelp::LayerColor::onEnter();
  if (slideIn_ && !closing_) {
    panel_->runAction(kelp::MoveTo::create(0.18f, kelp::Vec2(getContentSize().width - kBarWidth, 0)));
  }
}

void LayerSetting::onExit() {
  kelp::LayerColor::onExit();
  scene_->resumeAllFishAnimations();
  scene_->setSettingLayer(nullptr);
}

bool LayerSetting::isOnSettingsButton(const kelp::Vec2& point) const {
  kelp::Node* button = scene_->getChildByTag(GameSceneTag::kSettings);
  return button && button->boundingBox().containsPoint(point);
}

bool LayerSetting::touchBegan(kelp::Touch* touch) {
  kelp::Vec2 point = touch->getLocation();
  // The settings button closes the menu itself. Elsewhere in its corner the menu still takes the
  // touch, or it would reach the frozen game as a shot.
  if (point.x > getContentSize().width - kCornerWidth && point.y < kCornerHeight && isOnSettingsButton(point))
    return false;
  Common::playEffect(3);
  scene_->closeSettingLayer();
  return true;
}

void LayerSetting::closeSettingLayer() {
  closeLayer();
}

void LayerSetting::closeLayer() {
  if (closing_) return;
  closing_ = true;
  // On a quick close the entering slide may still be running; left alone, the two moves would pull
  // the panel in opposite directions.
  panel_->stopAllActions();
  panel_->runAction(kelp::Sequence::create(
      {kelp::MoveTo::create(0.3f, kelp::Vec2(getContentSize().width, 0)),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&LayerSetting::slideOutDone))}));
}

void LayerSetting::slideOutDone() {
  // Removal is what triggers onExit, so the fish stay paused until the bar has slid out.
  removeFromParentAndCleanup(true);
}

void LayerSetting::touchUpInsideAction(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  if (!node) return;
  Common::playEffect(3);
  switch (node->getTag()) {
    case kHelpButtonTag:
      scene_->showAboutUsLayer();
      break;
    case kSettingButtonTag:
      scene_->showGameSettingLayer();
      break;
    case kReturnButtonTag: {
      // The removal below can drop the last reference to the menu while this method still runs;
      // this one holds it until the case ends.
      kelp::Ref<LayerSetting> keep(this);
      scene_->exitGameScene();
      removeFromParentAndCleanup(true);
      break;
    }
    default:
      break;
  }
}
