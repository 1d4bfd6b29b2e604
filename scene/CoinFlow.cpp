/*
 * Turns a catch into coin sprites whose action sequences wait, fly if asked to, and end in
 * call-backs on the scene. The payment belongs to the catch as a whole, not to each coin. credit()
 * raises the user's balance at once and also adds the amount to pendingGold_, which the next
 * floating label shows and resets to zero. finished() closes the loop by asking for another label
 * while gold is pending.
 */
#include "scene/CoinFlow.h"

#include <stdlib.h>

#include <vector>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/DigitLable.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Integer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "scene/CoinShower.h"
#include "scene/GameScene2.h"
#include "scene/SceneSprites.h"

namespace {

kelp::CallFuncO* creditStep(GameScene2* scene, int coins) {
  return kelp::CallFuncO::create(scene, kelp::callfuncOSelector(&GameScene2::goldMoveEndAndChangeValue),
                                 kelp::Integer::create(coins));
}

kelp::CallFuncN* finishedStep(GameScene2* scene) {
  return kelp::CallFuncN::create(scene,
                                 kelp::callfuncNSelector(&GameScene2::goldMoveActionDoneAndRemoveSelf));
}

}  // namespace

CoinFlow::CoinFlow(GameScene2& scene) : scene_(scene) {}

kelp::Vec2 CoinFlow::placeCatchCoin(kelp::Sprite* coin, int i, int count, kelp::Vec2 position) {
  kelp::Size size = coin->getContentSize();
  float w = size.width, h = size.height;
  if (count > 5) {
    coin->setScale(0.5f + 0.1f * static_cast<float>(lrand48() % 5));
    // Two named draws fix their order, which would be unspecified between the constructor's
    // arguments. Column and row are i % 3 - 1 and i / 3 - 1, so i = 5 gives column 1, row 0: 0.5
    // to 0.7 of a coin width to the right, level with the catch.
    long r1 = lrand48();
    long r2 = lrand48();
    return kelp::Vec2(position.x + static_cast<float>(i % 3 - 1) * w * static_cast<float>(5 + r1 % 3) * 0.1f,
                      position.y + static_cast<float>(i / 3 - 1) * h * static_cast<float>(5 + r2 % 3) * 0.1f);
  }
  if (count == 1 || (count == 5 && i == 4)) return position;
  // The four corners of one coin around the catch: top-left, top-right, bottom-left, bottom-right.
  float dx = (i % 2 == 1) ? w * 0.5f : -w * 0.5f;
  float dy = (i < 2) ? h * 0.5f : -h * 0.5f;
  return kelp::Vec2(position.x + dx, position.y + dy);
}

void CoinFlow::showGoldAnimation(int count, kelp::Vec2 position, float delay, int coins, bool fly) {
  const kelp::Vec2 target = scene_.getCoinTarget();
  const float height = scene_.getWindowSize().height;
  bool carried = false;
  for (int i = 0; i < count; ++i) {
    kelp::Sprite* coin = kelp::Sprite::createWithSpriteFrameName("ef_c_0001.png");
    if (!coin) continue;
    // Only coin 0 carries the payment. If its sprite fails while later ones succeed, this stays
    // false and the scene runs the credit itself after the loop, so the amount is paid by one
    // route and not both.
    carried = carried || i == 0;
    if (kelp::Animation* spin = Common::createAnimationWithFileNames("ef_c_000", 1, 1, nullptr, 0.06f)) {
      coin->runAction(kelp::RepeatForever::create(kelp::Animate::create(spin)));
    }
    if (kelp::SpriteBatchNode* batch = scene_.getGoldBatchNode()) batch->addChild(coin);
    kelp::Vec2 p = placeCatchCoin(coin, i, count, position);
    coin->setPosition(p);
    std::vector<kelp::FiniteTimeAction*> steps = {kelp::DelayTime::create(delay)};
    if (fly) {
      kelp::BezierConfig curve{target, p, kelp::Vec2(p.x + (target.x - p.x) * 0.5f, p.y + height * 0.3f)};
      steps.push_back(kelp::EaseSineIn::create(kelp::BezierTo::create(p.distance(target) / 400, curve)));
    }
    // The credit goes before the finishing step, since that one removes the coin together with its
    // running actions.
    if (i == 0) steps.push_back(creditStep(&scene_, coins));
    steps.push_back(finishedStep(&scene_));
    coin->runAction(kelp::Sequence::create(steps));
  }
  // A catch shown with no coin (none asked for, or no coin picture) is still paid, after the same wait.
  if (!carried)
    scene_.runAction(kelp::Sequence::create({kelp::DelayTime::create(delay), creditStep(&scene_, coins)}));
  Common::playEffect(8);
}

void CoinFlow::credit(int coins) {
  CUser::getInstance()->addUserCoins(coins);
  scene_.changeGoldDigitLabel();
  // Added before the label is made, as the label reads this sum. A credit of 30 shows +30 and
  // clears it; 20 and 10 arriving while that label rises add up to 30 for the next.
  pendingGold_ += coins;
  if (!scene_.getChildByTag(GameSceneTag::kFloatingCoinLabel)) showFloatingCoinLabel();
  scene_.doJudgeAndDealUserUpgrade();
}

void CoinFlow::showFloatingCoinLabel() {
  DigitLable* label = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (!label) return;
  const kelp::Vec2 target = scene_.getCoinTarget();
  label->setSpecialDigitNum(pendingGold_, "gd", "+");
  label->setPosition(target.x + label->getWidth(), target.y);
  scene_.addChild(label, GameSceneZ::kFloatingCoinLabel, GameSceneTag::kFloatingCoinLabel);
  const kelp::Vec2 rise(0, scene_.getWindowSize().height * 0.1f);
  label->runAction(kelp::Sequence::create(
      {kelp::Spawn::create({kelp::FadeOut::create(0.5f), kelp::MoveBy::create(0.5f, rise)}),
       finishedStep(&scene_)}));
  pendingGold_ = 0;
}

void CoinFlow::finished(kelp::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
  // The removal above must come first: credit() would find the old label by its tag and show no
  // new one. It is passed 0 because the pending coins are in the balance already.
  if (pendingGold_ > 0) credit(0);
}

void CoinFlow::showFullScreenGolds(int count) {
  kelp::SpriteBatchNode* batch = scene_.getGoldBatchNode();
  if (!batch) return;
  addCoinShower(batch, count, scene_.getWindowSize(), &scene_,
                kelp::callfuncNSelector(&GameScene2::goldMoveActionDoneAndRemoveSelf));
}

void CoinFlow::showNoEnoughGoldTip() {
  // Auto fire would go on asking for shots that cannot be paid.
  scene_.stopAutoFire();
  CUser* user = CUser::getInstance();
  // A player holding a card is pointed at it instead: its guide takes the tip's place.
  for (int card = 1; card <= 3; ++card) {
    if (user->getUserRightCardCanUseTime(card) > 0) {
      // The lowest card with uses left wins: card 1 gives kRightCardButton1, card 3 the value two
      // above it.
      scene_.showGuideLayerWithType(kRightCardButton1 + card - 1);
      return;
    }
  }
  // A tip lasts 0.8 seconds, and further unpaid shots in that time do not stack another.
  if (scene_.getChildByTag(GameSceneTag::kNoEnoughGoldTip)) return;
  const kelp::Size window = scene_.getWindowSize();
  kelp::Sprite* tip =
      SceneSprites::frameSprite("noEnough_gold.png", window.width * 0.5f, window.height * 0.3f);
  if (!tip) return;
  tip->setOpacity(0);
  scene_.addChild(tip, GameSceneZ::kTip, GameSceneTag::kNoEnoughGoldTip);
  tip->runAction(kelp::Sequence::create(
      {kelp::FadeIn::create(0.3f), kelp::DelayTime::create(0.5f), kelp::RemoveSelf::create()}));
}
