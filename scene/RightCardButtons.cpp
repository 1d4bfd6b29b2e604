/*
 * Keeps one button for each of three skill cards in step with the card counts stored in CUser. The
 * buttons are children of the scene, found by tag, so no pointers to them are kept here.
 * refreshCardButtonNums is the centre: it makes a button that does not stand yet through
 * addRightCardButton and updates the others through refreshButton. Using a card lowers the count
 * first and then refreshes, so picture, number, pulse and finger all follow from the new count.
 */
#include "scene/RightCardButtons.h"

#include <cstdio>

#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/DigitLable.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "scene/GameScene2.h"
#include "scene/GuideFingers.h"

namespace {

constexpr int kFirstCardButton = 199;   // card type n has the button tag 199 + n
constexpr int kFingerBelowButton = 40;  // a card's guide finger has the button's tag minus this
constexpr int kButtonPictureTag = 100;  // the picture child of a Common button
constexpr int kNoCard = -1;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

// "card_11.png" for a card in hand, "card_12.png" for none left.
std::string cardFrame(int card, int count) {
  // Card 3 gives "card_31.png" while the count is not 0 and "card_32.png" at 0.
  char frame[32];
  std::snprintf(frame, sizeof frame, "card_%d%d.png", card, count == 0 ? 2 : 1);
  return frame;
}

bool isPulsing(kelp::Node* button) {
  return button->getActionByTag(RightCardButtons::kPulseActionTag) != nullptr;
}

}  // namespace

RightCardButtons::RightCardButtons(GameScene2& scene) : scene_(scene) {}

void RightCardButtons::addRightCardButton(int type, bool withGuide) {
  if (scene_.getChildByTag(type)) {
    refreshCardButtonNums();
    return;
  }
  if (!createCardBtn(type)) return;
  // A new button gets either the guide or the finger, not both. A card whose guide was tapped
  // through before goes straight to the finger, even when the caller asks for a guide.
  if (withGuide && !GuideFingers::cardGuideShown(type)) {
    scene_.showGuideLayerWithType(type);
  } else {
    scene_.addGuideFingerWithType(type - kFingerBelowButton);
  }
}

kelp::ControlButton* RightCardButtons::createCardBtn(int type) {
  const int card = type - kFirstCardButton;
  const int count = CUser::getInstance()->getUserRightCardCanUseTime(card);
  kelp::ControlButton* button = Common::createImageBgBtn(
      &scene_, cardFrame(card, count), type, kelp::controlSelector(&GameScene2::touchUpInsideAction), &scene_,
      GameSceneZ::kHud);
  if (!button) return nullptr;
  button->setPosition(standingPosition(type));
  // At -1 the card has never been held, so there is no number to show and the button is made
  // without a label.
  if (count != kNoCard) {
    if (DigitLable* label = DigitLable::create(Common::getInstance()->getNumberTexture())) {
      label->setSpecialDigitNum(count, "gd", nullptr);
      label->setPosition(button->getContentSize().width * 0.5f, 0);
      button->addChild(label, 1, kCountLabelTag);
    }
  }
  if (count > 0) {
    runActionScaleRepeat(button);
  } else if (kelp::Node* label = button->getChildByTag(kCountLabelTag)) {
    // The label is made even at 0 and only hidden, so that refreshButton can show it again when a
    // card is won.
    label->setVisible(false);
  }
  return button;
}

void RightCardButtons::refreshCardButtonNums() {
  for (int card = 1; card <= 3; ++card) {
    const int count = CUser::getInstance()->getUserRightCardCanUseTime(card);
    // Passing over -1 keeps a button from appearing before its card is first held; a count of 0
    // still gets one, showing the empty card.
    if (count == kNoCard) continue;
    auto* button = dynamic_cast<kelp::ControlButton*>(scene_.getChildByTag(kFirstCardButton + card));
    if (!button) {
      addRightCardButton(kFirstCardButton + card, true);
      continue;
    }
    refreshButton(button, card, count);
  }
}

void RightCardButtons::refreshButton(kelp::ControlButton* button, int card, int count) {
  auto* picture = dynamic_cast<kelp::Sprite*>(button->getChildByTag(kButtonPictureTag));
  kelp::SpriteFrame* frame =
      kelp::Context::current().spriteFrames().spriteFrameByName(cardFrame(card, count));
  if (picture && frame) picture->setDisplayFrame(frame);
  if (auto* label = dynamic_cast<DigitLable*>(button->getChildByTag(kCountLabelTag))) {
    label->setVisible(count != 0);
    label->setSpecialDigitNum(count, "gd", nullptr);
  }
  const int finger = kFirstCardButton + card - kFingerBelowButton;
  if (count == 0) {
    scene_.hideGuideFinger(finger);
    if (isPulsing(button)) {
      button->stopAllActions();
      // The pulse can be stopped anywhere between 1 and 1.2, so the size has to be put back by
      // hand.
      button->setScale(1);
    }
    return;
  }
  scene_.addGuideFingerWithType(finger);
  // A refresh comes with each change of the counts; without this check every one would stack
  // another endless pulse on the button.
  if (!isPulsing(button)) runActionScaleRepeat(button);
}

// Here `n` is the card number, 1 to 3, not the button's tag.
void RightCardButtons::specialBulletCardAction(int n) {
  CUser* user = CUser::getInstance();
  // No card in hand, no special bullet: the button of an empty card does nothing.
  if (user->getUserRightCardCanUseTime(n) <= 0) return;
  scene_.setCanTouchButton(false);
  user->setUserRightCardCanUseTime(n, -1);
  refreshCardButtonNums();
  if (CannonControler* cannon = scene_.getCannonControler()) cannon->setCannonBulletType(n);
}

kelp::Point RightCardButtons::getCardButtonPos(int type) const {
  if (kelp::Node* button = scene_.getChildByTag(type)) return button->getPosition();
  // Lets a caller aim at the place of a button that has not been made yet.
  return standingPosition(type);
}

kelp::Point RightCardButtons::standingPosition(int type) const {
  // The card buttons stand one above the other at the right edge, 120 units apart, from card 1 down.
  const kelp::Size window = scene_.getWindowSize();
  // In a window of 960 by 640, tag 200 stands at (915, 490), 201 at (915, 370) and 202 at (915,
  // 250).
  return {window.width - 45, window.height - 30 - static_cast<float>(type - kFirstCardButton) * 120};
}

void RightCardButtons::runActionScaleRepeat(kelp::Node* node) {
  kelp::Action* pulse = kelp::RepeatForever::create(kelp::Sequence::create(
      {kelp::ScaleTo::create(kPulseSeconds, kPulseScale), kelp::ScaleTo::create(kPulseSeconds, 1)}));
  // isPulsing finds the pulse by this tag alone; untagged, it would count as not running.
  pulse->setTag(kPulseActionTag);
  node->runAction(pulse);
}
