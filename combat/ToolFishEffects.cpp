/*
 * Gives a caught tool fish the effect of its tool type. setToolFishDeadAction marks the fish as
 * caught and picks the handler: card types send a picture flying to a button, the bubble type
 * starts a scatter burst, and the lightning types go to the controller. A type without an effect
 * is simply killed.
 */
#include "combat/ToolFishEffects.h"

#include <cstdio>

#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "fish/Fish.h"
#include "fish/WorldScreen.h"

namespace {

enum ToolType { kBubble = 1, kGoldenLightning = 2, kBlueLightning = 3, kCard1 = 4, kCard3 = 6, kCoins = 7 };
constexpr int kCardOfToolType = 3;
constexpr float kCardGrowSeconds = 0.5f;
constexpr float kCardGrownScale = 1.5f;

}  // namespace

void ToolFishEffects::setToolFishDeadAction(Fish* fish) {
  // Marked before any effect runs, so a laser sweep passes over the fish from here on.
  fish->setCaught(true);
  const int tool = fish->getFishToolType();
  if (tool >= kCard1 && tool <= kCard3) {
    cardToolFishDeadAndShowCard(fish);
    return;
  }
  switch (tool) {
    case kBubble:
      paopaoToolFishDeadAnimation(fish);
      break;
    case kGoldenLightning:
      // Neither lightning case kills the fish here; that is left to the controller's handler.
      cannon_.shandianJinToolFishDeadAnimation(fish);
      break;
    case kBlueLightning:
      cannon_.shandianLanToolFishDeadAnimation(fish);
      break;
    case kCoins:
      jinbiToolFishDeadAnimaion(fish);
      break;
    default:
      cannon_.killFish(fish);
  }
}

void ToolFishEffects::jinbiToolFishDeadAnimaion(Fish* fish) {
  cannon_.killFish(fish);
}

void ToolFishEffects::paopaoToolFishDeadAnimation(Fish* fish) {
  // The burst reads its position from the fish's sprite, so it must start before the fish is
  // killed.
  if (fish->getSprite()) cannon_.dispersedOriganBulletNodeCallBack(fish->getSprite());
  cannon_.killFish(fish);
}

void ToolFishEffects::cardToolFishDeadAndShowCard(Fish* fish) {
  const int tool = fish->getFishToolType();
  // Tool type 5 gives card 2 and so the frame card_21.png.
  const int card = tool - kCardOfToolType;
  // The card is recorded before the picture is made, so a missing sprite, frame or screen costs
  // only the animation.
  CUser::getInstance()->setUserRightCardCanUseTime(card, 1);
  char frame[32];
  std::snprintf(frame, sizeof frame, "card_%d1.png", card);
  kelp::Sprite* picture = fish->getSprite() ? kelp::Sprite::createWithSpriteFrameName(frame) : nullptr;
  WorldScreen* screen = cannon_.getScreen();
  if (picture && screen) {
    const kelp::Point from = CannonControler::worldPositionOf(fish->getSprite());
    const kelp::Point to = screen->getCardButtonPos(tool + kCardButtonForToolType);
    // Dividing by a fixed speed makes the flight time grow with the distance, and the shrink back
    // to normal size takes equally long.
    const float seconds = from.distance(to) / kCardSpeed;
    picture->setPosition(from);
    picture->runAction(kelp::Sequence::create(
        {kelp::ScaleTo::create(kCardGrowSeconds, kCardGrownScale),
         kelp::Spawn::create({kelp::EaseBackOut::create(kelp::MoveTo::create(seconds, to)),
                              kelp::ScaleTo::create(seconds, 1)}),
         kelp::CallFuncN::create(&cannon_,
                                 kelp::callfuncNSelector(&CannonControler::cardSpriteMoveActionDone))}));
    cannon_.getParentLayer()->addChild(picture, kZOrderCard);
  }
  cannon_.killFish(fish);
}

void ToolFishEffects::cardSpriteMoveActionDone(kelp::Node* card) {
  card->removeFromParentAndCleanup(true);
  // The numbers are refreshed only on landing, so the button changes as the picture reaches it.
  if (WorldScreen* screen = cannon_.getScreen()) screen->refreshCardButtonNums();
}
