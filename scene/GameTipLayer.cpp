/*
 * Plays a self-closing announcement as a chain of actions, where the callback ending one step
 * starts the next. Filling the tip springs up a title with an amount and starts the coin shower at
 * once. A reward then closes after a fixed pause, while an upgrade goes on through light, icon,
 * banner, word and echo, or closes early when it has no icon. Every path ends in removeSelf, which
 * reports the unlock type to the owner before the tip is detached. The shower callback has to be
 * set before the content, because it is consulted while the content is being filled.
 */
#include "scene/GameTipLayer.h"

#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Integer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "scene/CoinShower.h"
#include "core/DigitLable.h"
#include "scene/SceneSprites.h"

namespace {

constexpr int kTitleTag = 0;
constexpr int kLightTag = 1;
// Fractions of the screen height. The title and the light share the first, which keeps the light
// centred behind the title: on a screen 640 high both stand at 384.
constexpr float kTitleHeight = 0.6f;
constexpr float kIconHeight = 0.23f;

const char* titleFrame(int type) {
  switch (type) {
    case kTipLayerReward1:
      return "tip_content_2.png";
    case kTipLayerReward2:
      return "tip_content_3.png";
    case kTipLayerReward3:
      return "tip_content_5.png";
    case kTipLayerReward4:
      return "tip_content_6.png";
    // Serves kTipLayerUpgrade as well as any unknown type.
    default:
      return "tip_content_0.png";
  }
}

// Null means there is no word for the unlock, and showWord then only waits and closes. The three
// cards share one word.
const char* unlockWord(int unlockType) {
  switch (unlockType) {
    case kUnlockTopButtons:
      return "gongneng";
    case kUnlockCannon:
      return "wuqi";
    case kUnlockCard1:
    case kUnlockCard2:
    case kUnlockCard3:
      return "daoju";
    default:
      return nullptr;
  }
}

}  // namespace

GameTipLayer* GameTipLayer::createWithOpacity(int opacity) {
  auto* tip = kelp::makeAutoreleased<GameTipLayer>();
  return tip->initWithNoSwallowType(opacity) ? tip : nullptr;
}

GameTipLayer* GameTipLayer::createWithOpacityAndTouchPriority(int opacity, int priority) {
  auto* tip = kelp::makeAutoreleased<GameTipLayer>();
  if (!tip->initWithType(opacity, priority)) return nullptr;
  // Set only once the set-up has succeeded; removeSelf reads it to leave the removal to the base
  // class.
  tip->swallowsTouches_ = true;
  return tip;
}

GameTipLayer::~GameTipLayer() = default;

int GameTipLayer::showerRounds(int type) {
  switch (type) {
    case kTipLayerReward1:
      return 25;
    case kTipLayerReward2:
      return 30;
    case kTipLayerReward3:
      return 35;
    default:
      return 40;
  }
}

void GameTipLayer::setContentWithType(int type, int value) {
  kelp::Size screen = getScreenSize();
  kelp::Sprite* title = kelp::Sprite::createWithSpriteFrameName(titleFrame(type));
  if (!title) {
    // Its own actions close a tip; with nothing to show it closes on the next step instead, so that it
    // neither blocks play for good nor loses its owner's follow-up. The owner adds it after filling it.
    runAction(kelp::CallFunc::create(this, kelp::callfuncSelector(&GameTipLayer::removeSelfAction)));
    return;
  }
  title->setPosition(screen.width * 0.5f, screen.height * kTitleHeight);
  // The amount is a child of the title, so it is hidden by the zero scale and springs up together
  // with it.
  title->setScale(0);
  addChild(title, 1, kTitleTag);
  if (DigitLable* amount = DigitLable::create(SceneSprites::sheetTexture("image/gameTip"))) {
    amount->setSpecialDigitNum(value, "tip", nullptr);
    kelp::Size size = title->getContentSize();
    // Measured in the title's own coordinates: a title 300 wide and a label 80 wide give x = 150 +
    // 40 = 190.
    amount->setPosition(size.width * 0.5f + amount->getWidth() * 0.5f, size.height * 0.3f);
    title->addChild(amount);
  }
  if (type == kTipLayerUpgrade) {
    title->runAction(kelp::Sequence::create(
        {kelp::ScaleTo::create(0.3f, 1.5f), kelp::ScaleTo::create(0.1f, 1),
         kelp::CallFunc::create(this, kelp::callfuncSelector(&GameTipLayer::showLight))}));
  } else {
    title->runAction(kelp::Sequence::create(
        {kelp::DelayTime::create(0.2f), kelp::ScaleTo::create(0.3f, 1.5f), kelp::ScaleTo::create(0.1f, 1),
         kelp::DelayTime::create(1),
         kelp::CallFunc::create(this, kelp::callfuncSelector(&GameTipLayer::removeSelfAction))}));
  }
  // Reached only with a title, so the fallback above neither starts a shower nor calls the owner's
  // shower callback.
  showFullScreenGolds(type);
}

void GameTipLayer::setContentWithUpgradeType(int value, int unlockType, const std::string& iconFrameName) {
  unlockType_ = unlockType;
  iconFrameName_ = iconFrameName;
  setContentWithType(kTipLayerUpgrade, value);
}

// A null sprite counts as no icon, and the tip then closes after the light. The reference held
// here keeps the sprite alive until showIcon adds it.
void GameTipLayer::setContentWithUpgradeType(int value, int unlockType, kelp::Sprite* iconSprite) {
  unlockType_ = unlockType;
  iconSprite_ = iconSprite;
  setContentWithType(kTipLayerUpgrade, value);
}

// This setter and the next write the same callbackTarget_, so an owner using both callbacks must
// pass the same object twice. The pointer is not a counted reference: the target has to live until
// the tip closes.
void GameTipLayer::setRemoveSelfCallback(kelp::Object* target, kelp::CallFuncOSelector callback) {
  callbackTarget_ = target;
  closeCallback_ = callback;
}

void GameTipLayer::setFullScreenGoldsCallback(kelp::Object* target, kelp::CallFuncOSelector callback) {
  callbackTarget_ = target;
  fullScreenGoldsCallback_ = callback;
}

bool GameTipLayer::hasIcon() const {
  return !iconFrameName_.empty() || iconSprite_;
}

void GameTipLayer::showLight() {
  kelp::Size screen = getScreenSize();
  if (kelp::Sprite* light = kelp::Sprite::createWithSpriteFrameName("tip_light.png")) {
    light->setPosition(screen.width * 0.5f, screen.height * kTitleHeight);
    // 50 degrees a second, a full turn in 7.2 seconds, until the light is removed.
    light->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(1, 50)));
    addChild(light, 0, kLightTag);
  }
  // Decides between the two upgrade endings: on to the icon after 1 second, or straight to the
  // close after 1.5. A missing light does not stop the chain.
  bool icon = hasIcon();
  runAction(kelp::Sequence::create(
      {kelp::DelayTime::create(icon ? 1.0f : 1.5f),
       kelp::CallFunc::create(this, icon ? kelp::callfuncSelector(&GameTipLayer::showIcon)
                                         : kelp::callfuncSelector(&GameTipLayer::removeSelfAction))}));
}

void GameTipLayer::showIcon() {
  kelp::Size screen = getScreenSize();
  // A sprite wins over a frame name. The name may still yield no sprite although hasIcon was true,
  // so the tip closes here rather than stay without a next step.
  kelp::Sprite* icon =
      iconSprite_ ? iconSprite_.get() : kelp::Sprite::createWithSpriteFrameName(iconFrameName_);
  if (!icon) {
    removeSelfAction();
    return;
  }
  icon->setPosition(screen.width * 0.5f, screen.height * kIconHeight);
  icon->setOpacity(0);
  addChild(icon, 1);
  icon->runAction(kelp::Sequence::create(
      {kelp::FadeIn::create(0.3f),
       kelp::CallFuncN::create(this, kelp::callfuncNSelector(&GameTipLayer::showBanner))}));
}

// Runs once the icon has faded in, and takes the icon's position as the anchor for banner and
// word.
void GameTipLayer::showBanner(kelp::Node* icon) {
  kelp::Size screen = getScreenSize();
  kelp::Texture2D* bannerTexture = Common::getInstance()->getUpgradeTexture();
  float bannerWidth = 0;
  if (bannerTexture) {
    kelp::Sprite* banner = kelp::Sprite::createWithTexture(bannerTexture);
    kelp::Size size = banner->getContentSize();
    bannerWidth = size.width;
    // Starts just beyond the right edge, then slides in behind the icon, which has the higher
    // drawing order.
    banner->setPosition(screen.width + size.width * 0.5f, icon->getPositionY());
    addChild(banner, 0);
    banner->runAction(kelp::MoveTo::create(0.45f, icon->getPosition()));
    if (kelp::Texture2D* unlockTexture = Common::getInstance()->getUnlockTexture()) {
      kelp::Sprite* unlock = kelp::Sprite::createWithTexture(unlockTexture);
      unlock->setPosition(size.width * 0.75f, size.height * 0.5f);
      banner->addChild(unlock);
    }
  }
  // A width of 0, when there is no banner texture, puts the word on the icon's centre.
  showWord(icon, bannerWidth);
  shrinkAndRemove(kTitleTag);
  shrinkAndRemove(kLightTag);
}

void GameTipLayer::showWord(kelp::Node* icon, float bannerWidth) {
  const char* word = unlockWord(unlockType_);
  kelp::Sprite* sprite =
      word ? kelp::Sprite::create(Common::getNoPackingPathWithFileName(word, true)) : nullptr;
  // The fallback's 2 seconds equal the normal path: 0.5 for the shrinking word, 0.5 for the echo
  // and 1 of pause.
  if (!sprite) {
    // Nothing to spell out: close after the same pause the echo would end with.
    runAction(kelp::Sequence::create(
        {kelp::DelayTime::create(2),
         kelp::CallFunc::create(this, kelp::callfuncSelector(&GameTipLayer::removeSelfAction))}));
    return;
  }
  // The middle of the banner's left half once it has arrived; the unlock picture sits in the
  // middle of the right half. With a banner 400 wide they stand 100 to either side of the icon.
  // The word belongs to the layer, so it does not slide with the banner.
  sprite->setPosition(icon->getPositionX() - bannerWidth * 0.25f, icon->getPositionY());
  sprite->setScale(3);
  addChild(sprite, 1);
  sprite->runAction(kelp::Sequence::create(
      {kelp::ScaleTo::create(0.5f, 1),
       kelp::CallFuncN::create(this, kelp::callfuncNSelector(&GameTipLayer::wordShrunk))}));
}

// Lays a copy over the finished word that grows and fades, while the word itself stays until the
// tip closes. The cast holds because showWord passes only its own sprite here.
void GameTipLayer::wordShrunk(kelp::Node* word) {
  auto* sprite = static_cast<kelp::Sprite*>(word);
  kelp::Sprite* echo = kelp::Sprite::createWithTexture(sprite->getTexture());
  echo->setPosition(sprite->getPosition());
  addChild(echo, 1);
  echo->runAction(kelp::Sequence::create(
      {kelp::Spawn::create({kelp::ScaleTo::create(0.5f, 3), kelp::FadeOut::create(0.5f)}),
       kelp::CallFuncN::create(this, kelp::callfuncNSelector(&GameTipLayer::echoDone))}));
}

void GameTipLayer::echoDone(kelp::Node* echo) {
  echo->removeFromParentAndCleanup(true);
  runAction(kelp::Sequence::create(
      {kelp::DelayTime::create(1),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&GameTipLayer::removeSelfAction))}));
}

// A tag without a child is skipped, as happens when the light could not be made.
void GameTipLayer::shrinkAndRemove(int tag) {
  if (kelp::Node* node = getChildByTag(tag)) {
    node->runAction(kelp::Sequence::create({kelp::ScaleTo::create(0.5f, 0), kelp::RemoveSelf::create()}));
  }
}

void GameTipLayer::removeSelfAction() {
  removeSelf();
}

void GameTipLayer::showFullScreenGolds(int type) {
  int rounds = showerRounds(type);
  // With a callback the owner draws the shower and the tip makes no batch node of its own.
  if (fullScreenGoldsCallback_) {
    (callbackTarget_->*fullScreenGoldsCallback_)(kelp::Integer::create(rounds));
    return;
  }
  goldBatchNode_ = kelp::SpriteBatchNode::createWithTexture(SceneSprites::sheetTexture("image/gold"),
                                                            kelp::SpriteBatchNode::kDefaultCapacity);
  if (!goldBatchNode_) return;
  addChild(goldBatchNode_, 2);
  addCoinShower(goldBatchNode_, rounds, getScreenSize(), nullptr, nullptr);
}

// The close callback runs while the tip is still attached to its parent. A tip that had no upgrade
// content reports unlock type 0.
void GameTipLayer::removeSelf() {
  // The owner hears of the close first; the tip may be its last reference.
  kelp::Ref<GameTipLayer> keep(this);
  if (closeCallback_) (callbackTarget_->*closeCallback_)(kelp::Integer::create(unlockType_));
  if (swallowsTouches_) {
    SwallowsTouchesLayer::removeSelf();
    return;
  }
  removeAllChildrenWithCleanup(true);
  removeFromParentAndCleanup(true);
}
