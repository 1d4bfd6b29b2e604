/*
 * Places the pointing fingers that teach the top buttons and skill cards, and opens the card
 * guide. Fingers and guide are children of the scene found by tag, and fixed offsets turn a
 * finger's tag into its button or card. A top finger is dismissed for good through a stored flag,
 * whereas a card finger is only hidden and returns while cards remain. The guide's own flag is
 * stored when it closes, after which the tap is passed on to the scene as a button press.
 */
#include "scene/GuideFingers.h"

#include "core/CUser.h"
#include "core/Common.h"
#include "core/StoreKeys.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "scene/GameScene2.h"
#include "scene/GuideLayer.h"

namespace {

// For example, finger 157 belongs to button 104, fast fire.
constexpr int kFingerForTopButton = 53;   // top finger tag - 53 = its button's tag
// Finger 160 belongs to card button 200, and both stand for card type 1: 160 - 159 and 200 - 199.
constexpr int kFingerForCardButton = 40;  // card finger tag + 40 = its card button's tag
constexpr int kCardForCardFinger = 159;   // card finger tag - 159 = its card type
constexpr int kCardForCardButton = 199;

const char* const kTopFingerKeys[] = {storekey::kGuideTopFunctionCard1, storekey::kGuideTopFunctionCard2,
                                      storekey::kGuideTopFunctionCard3};
const char* const kCardGuideKeys[] = {storekey::kGuideCard1, storekey::kGuideCard2, storekey::kGuideCard3};

kelp::Store& store() {
  return kelp::Context::current().store();
}

bool isTopFinger(int tag) {
  return tag >= GuideFingers::kFirstTopFinger && tag <= GuideFingers::kLastTopFinger;
}

bool isCardFinger(int tag) {
  return tag >= GuideFingers::kFirstCardFinger && tag <= GuideFingers::kLastCardFinger;
}

// Indexes the key table unchecked, so isTopFinger must hold for the tag; cardGuideKey relies on
// isCardButton in the same way.
const char* topFingerKey(int tag) {
  return kTopFingerKeys[tag - GuideFingers::kFirstTopFinger];
}

bool isCardButton(int type) {
  return type > kCardForCardButton && type <= kCardForCardButton + 3;
}

const char* cardGuideKey(int type) {
  return kCardGuideKeys[type - kCardForCardButton - 1];
}

int cardCount(int cardFinger) {
  return CUser::getInstance()->getUserRightCardCanUseTime(cardFinger - kCardForCardFinger);
}

}  // namespace

GuideFingers::GuideFingers(GameScene2& scene) : scene_(scene) {}

bool GuideFingers::cardGuideShown(int type) {
  return isCardButton(type) && store().getBool(cardGuideKey(type), false);
}

// No finger is added while the card guide is open. Tags outside both ranges do nothing.
void GuideFingers::addGuideFingerWithType(int tag) {
  if (scene_.getChildByTag(GameSceneTag::kCardGuide)) return;
  if (isTopFinger(tag)) addTopFinger(tag);
  if (isCardFinger(tag)) addCardFinger(tag);
}

kelp::Sprite* GuideFingers::makeFinger() const {
  kelp::Texture2D* texture = Common::getInstance()->getFingerTexture();
  return texture ? kelp::Sprite::createWithTexture(texture) : nullptr;
}

void GuideFingers::addTopFinger(int tag) {
  // Once its button has been pressed the finger never comes back, whoever asks for it.
  if (scene_.getChildByTag(tag) || store().getBool(topFingerKey(tag), false)) return;
  kelp::Node* button = scene_.getChildByTag(tag - kFingerForTopButton);
  kelp::Sprite* finger = button ? makeFinger() : nullptr;
  if (!finger) return;
  // Half the button's height as drawn: 80 high at scale 1.5 gives 60.
  const float below = button->getContentSize().height * button->getScale() * 0.5f;
  finger->setPosition(button->getPositionX(), button->getPositionY() - below);
  finger->setRotation(-90);
  scene_.addChild(finger, GameSceneZ::kHud, tag);
  // The quarter turn makes the picture's width run vertically, so the vertical bob is measured by
  // width.
  finger->runAction(GuideLayer::bobForever(kelp::Vec2(0, -finger->getContentSize().width * 0.5f)));
}

void GuideFingers::addCardFinger(int tag) {
  kelp::Node* finger = scene_.getChildByTag(tag);
  if (!finger) {
    finger = makeFinger();
    if (!finger) return;
    // Has to start hidden: showGuideFinger returns early for a visible finger and would never
    // start its bob.
    finger->setVisible(false);
    scene_.addChild(finger, GameSceneZ::kHud, tag);
  }
  // Left of the card, pointing at it; a finger hidden mid-bob comes back to its place.
  const kelp::Point card = scene_.getCardButtonPos(tag + kFingerForCardButton);
  finger->setPosition(card.x - finger->getContentSize().width, card.y);
  showGuideFinger(tag);
}

// Expects a card finger's tag, since the card type is computed from it unchecked. The visibility
// test keeps a second bob from being stacked on a running one.
void GuideFingers::showGuideFinger(int tag) {
  if (cardCount(tag) < 1) {
    hideGuideFinger(tag);
    return;
  }
  kelp::Node* finger = scene_.getChildByTag(tag);
  if (!finger || finger->isVisible()) return;
  finger->setVisible(true);
  finger->runAction(GuideLayer::bobForever(kelp::Vec2(-finger->getContentSize().width * 0.5f, 0)));
}

void GuideFingers::hideGuideFinger(int tag) {
  kelp::Node* finger = scene_.getChildByTag(tag);
  if (isTopFinger(tag)) {
    // Stored even when no finger is on screen, so pressing the button early also prevents a later
    // one.
    store().setBool(topFingerKey(tag), true);
    store().flush();
    if (finger) finger->removeFromParentAndCleanup(true);
  } else if (isCardFinger(tag) && finger) {
    // Without this the old bob would still be there when the next showing adds another.
    finger->stopAllActions();
    finger->setVisible(false);
  }
}

void GuideFingers::showGuideLayerWithType(int type) {
  if (!isCardButton(type) || scene_.getChildByTag(GameSceneTag::kCardGuide)) return;
  // Card button 200 hides finger 160, leaving the guide as the only pointer.
  hideGuideFinger(type - kFingerForCardButton);
  GuideLayer* guide =
      GuideLayer::createWithFocusPosition(scene_.getCardButtonPos(type), type, &scene_,
                                          kelp::callfuncOSelector(&GameScene2::guideLayerCloseCallback));
  if (guide) scene_.addChild(guide, GameSceneZ::kTip, GameSceneTag::kCardGuide);
}

void GuideFingers::guideLayerCloseCallback(int type) {
  if (!isCardButton(type)) return;
  // Recorded at the close rather than the opening, so a guide that never reaches this callback
  // does not count as shown.
  store().setBool(cardGuideKey(type), true);
  store().flush();
  if (kelp::Node* button = scene_.getChildByTag(type)) {
    scene_.touchUpInsideAction(button, kelp::kControlEventTouchUpInside);
  }
  // Read after the press has been handled, so the finger returns only if cards are left by then.
  if (CUser::getInstance()->getUserRightCardCanUseTime(type - kCardForCardButton) > 0) {
    addGuideFingerWithType(type - kFingerForCardButton);
  }
}
