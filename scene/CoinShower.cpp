/*
 * Gives each coin its whole course up front as one action sequence: wait, rise, hang briefly,
 * fall, then finish, with an endless spin running beside it. addCoinShower() turns the screen size
 * into spreads and checks them once, because the helpers use them as moduli. The random values all
 * come from lrand48(), so adding, removing or reordering a draw shifts the values of those after
 * it.
 */
#include "scene/CoinShower.h"

#include <stdlib.h>

#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"

namespace {

float draw(long modulus) {
  return static_cast<float>(lrand48() % modulus);
}

// -1 when a draw modulo `modulus` exceeds `above`, else +1.
float drawSign(long modulus, long above) {
  // drawSign(10, 3) gives -1 for 4 to 9 and drawSign(5, 1) for 2 to 4, so both lean towards -1 in
  // about 60% of draws.
  return lrand48() % modulus > above ? -1.0f : 1.0f;
}

void addShowerCoin(kelp::SpriteBatchNode* batch, kelp::Vec2 centre, bool left, int spreadX, int spreadY,
                   kelp::Size screen, kelp::Object* target, kelp::CallFuncNSelector done) {
  kelp::Sprite* coin = kelp::Sprite::createWithSpriteFrameName("ef_c_0004.png");
  if (!coin) return;
  // Each coordinate draws its offset first and its sign second.
  float offsetX = draw(spreadX);
  float x = centre.x + offsetX * drawSign(10, 3);
  float offsetY = draw(spreadY);
  float y = centre.y + offsetY * drawSign(5, 1);
  coin->setPosition(x, y);
  float targetScale = 0.8f + 0.1f * draw(10);
  coin->setScale(0.5f + 0.1f * draw(4));
  coin->setOpacity(0);
  coin->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(0.3f + 0.1f * draw(3), 270)));
  float sign = drawSign(5, 1);
  // 12% to 28% of the width, or 120 to 280 on a screen 1000 wide. The fall ends at 1.5 * dx, so
  // the coin keeps drifting to the side it rose towards.
  float dx = sign * screen.width * (0.12f + 0.01f * draw(17));
  kelp::Vec2 top(x + dx, y + screen.height * (0.3f + 0.01f * draw(25)));
  kelp::Vec2 start(x, y);
  float up = start.distance(top) / 800;
  float down = top.distance(kelp::Vec2(x + 1.6f * dx, 0)) / 800;
  float wait = 0.01f * draw(50);
  float endScale = targetScale - 0.01f * draw(20);
  // With a target, nothing here removes the coin: done has to do it, or the coin stays in the
  // batch, still spinning.
  kelp::FiniteTimeAction* finish =
      target ? static_cast<kelp::FiniteTimeAction*>(kelp::CallFuncN::create(target, done))
             : kelp::RemoveSelf::create();
  coin->runAction(kelp::Sequence::create(
      {kelp::DelayTime::create(wait),
       kelp::Spawn::create({kelp::EaseSineOut::create(kelp::MoveTo::create(up, top)),
                            kelp::FadeIn::create(up * 0.5f),
                            kelp::ScaleTo::create(left ? 0.2f : up, targetScale)}),
       kelp::DelayTime::create(0.05f),
       kelp::Spawn::create(
           {kelp::EaseSineIn::create(kelp::MoveTo::create(down, kelp::Vec2(x + 1.5f * dx, 0))),
            kelp::ScaleTo::create(0.3f, endScale)}),
       finish}));
  batch->addChild(coin);
}

}  // namespace

void addCoinShower(kelp::SpriteBatchNode* batch, int rounds, kelp::Size screen, kelp::Object* target,
                   kelp::CallFuncNSelector done) {
  // The cast drops the fraction: a width of 960 gives 192 and so offsets of 0 to 191, while a
  // width under 5 gives 0 and is turned away below.
  int spreadX = static_cast<int>(screen.width * 0.2f);
  int spreadY = static_cast<int>(screen.height * 0.15f);
  // A screen too small to spread over has no room for a shower (and a zero modulus is undefined).
  if (!batch || spreadX <= 0 || spreadY <= 0) return;
  kelp::Vec2 left(screen.width * 0.47f, screen.height * 0.3f);
  kelp::Vec2 right(screen.width * 0.52f, screen.height * 0.3f);
  for (int round = 0; round < rounds; ++round) {
    addShowerCoin(batch, left, true, spreadX, spreadY, screen, target, done);
    addShowerCoin(batch, right, false, spreadX, spreadY, screen, target, done);
  }
}
