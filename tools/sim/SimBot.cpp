/*
 * Plays the game as a person would, by sending touches to the dispatcher. Each frame it deals with
 * a pop-up, then the free coins, then the special weapons and skills through its hand, and last
 * the shooting. Shooting either holds one finger on a fish and follows it, or taps at a fixed
 * interval. Both modes pick their fish from those within shot reach, by the aim the options name.
 */
#include "tools/sim/SimBot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "combat/CannonControler.h"
#include "core/Common.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"
#include "scene/ShotReach.h"
#include "scene/StageUnlockLayer.h"
#include "tools/sim/SimTap.h"

namespace {

// Touch ids: the finger on the water, the free-coins panel, the pop-up button.
constexpr int kAimTouch = 1;
constexpr int kPanelTouch = 2;
constexpr int kPopupTouch = 3;

// A node's position is relative to its parent, while touches are sent in world coordinates.
kelp::Vec2 worldPosition(const kelp::Node* node) {
  const kelp::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

// An interval of 0.25 seconds becomes 15 frames. A positive one is at least 1 frame, because 0
// selects the held finger instead of tapping.
SimBot::SimBot(const SimOptions& options, unsigned seed)
    : aim_(options.aim),
      tapFrames_(options.tapEvery > 0 ? std::max(1L, std::lround(options.tapEvery * 60)) : 0),
      collect_(options.collectFreeCoins),
      useSpecials_(options.useSpecials),
      hand_(options.useSpecials, options.useSkills),
      random_(seed) {}

void SimBot::play(GameScene2* scene, kelp::TouchDispatcher& touches, long frame) {
  pressPopups(scene, touches);
  if (collect_) collectFreeCoins(scene, touches);
  hand_.play(scene, touches);
  aimAndShoot(scene, touches, frame);
}

// Without a finger down this sends nothing, so it can be called at the end of any run.
void SimBot::release(kelp::TouchDispatcher& touches) {
  if (touching_) touches.touchEnded(kAimTouch, {0, 0});
  touching_ = false;
}

void SimBot::aimAndShoot(GameScene2* scene, kelp::TouchDispatcher& touches, long frame) {
  if (tapFrames_ == 0) {
    holdOnTarget(scene, touches);
    return;
  }
  // With 15 frames between taps, frames 0, 15 and 30 have phase 0 and begin a tap. If no fish is
  // in reach then, that tap is skipped until the next interval.
  const long phase = frame % tapFrames_;
  if (phase == 0) {
    if (Fish* fish = chooseTarget(scene)) {
      touches.touchBegan(kAimTouch, fish->getSprite()->getPosition());
      touching_ = true;
    }
  } else if (touching_ && phase == std::min<long>(kTapFrames, tapFrames_ - 1)) {
    // The finger lifts kTapFrames after the touch, or on the last frame of an interval too short
    // for that.
    release(touches);
  }
}

void SimBot::holdOnTarget(GameScene2* scene, kelp::TouchDispatcher& touches) {
  // The finger follows one fish until it is caught or out of reach; with none in reach it stays where it
  // is and the held touch goes on firing there, as a player's would.
  if (!target_ || !inReach(scene, target_.get())) target_ = chooseTarget(scene);
  if (!target_) return;
  const kelp::Vec2 point = target_->getSprite()->getPosition();
  if (touching_) {
    touches.touchMoved(kAimTouch, point);
  } else {
    touches.touchBegan(kAimTouch, point);
    touching_ = true;
  }
}

// The checks for a missing sprite and a caught fish come first, so callers may use the sprite of
// any fish that passes.
bool SimBot::inReach(GameScene2* scene, Fish* fish) const {
  if (!fish || !fish->getSprite() || fish->getCaught()) return false;
  return isInShotReach(fish->getSprite()->getPosition(), scene->getContentSize());
}

Fish* SimBot::chooseTarget(GameScene2* scene) {
  FishControler* controller = scene->getFishControler();
  std::vector<Fish*> reach;
  for (const kelp::Ref<Fish>& fish : *controller->getFishes()) {
    if (inReach(scene, fish.get())) reach.push_back(fish.get());
  }
  if (reach.empty()) return nullptr;
  // Tool fish narrow the choice before the aim is applied, so a dearer ordinary fish loses to any
  // tool fish in reach.
  if (useSpecials_) reach = preferTools(std::move(reach));
  switch (aim_) {
    case BotAim::First:
      return reach.front();
    case BotAim::Random:
      // The bounds are inclusive, hence size - 1. The bot draws from its own generator and leaves
      // the game's srand48 sequence untouched.
      return reach[std::uniform_int_distribution<size_t>(0, reach.size() - 1)(random_)];
    case BotAim::Dearest:
      // Among fish of equal price the first in the game's list is taken.
      return *std::max_element(reach.begin(), reach.end(), [&](Fish* a, Fish* b) {
        return controller->getFishPriceById(a->getFishType()) <
               controller->getFishPriceById(b->getFishType());
      });
    case BotAim::Nearest:
      break;
  }
  // Only the nearest aim gets here; the other cases have returned.
  const kelp::Vec2 cannon = scene->getCannonControler()->getCannonPosition();
  return *std::min_element(reach.begin(), reach.end(), [&](Fish* a, Fish* b) {
    return a->getSprite()->getPosition().distance(cannon) < b->getSprite()->getPosition().distance(cannon);
  });
}

std::vector<Fish*> SimBot::preferTools(std::vector<Fish*> reach) {
  std::vector<Fish*> tools;
  std::copy_if(reach.begin(), reach.end(), std::back_inserter(tools),
               [](Fish* fish) { return fish->getFishToolType() != 0; });
  return tools.empty() ? reach : tools;
}

void SimBot::pressPopups(GameScene2* scene, kelp::TouchDispatcher& touches) {
  // The cast relies on this tag belonging to a StageUnlockLayer.
  auto* popup = static_cast<StageUnlockLayer*>(scene->getChildByTag(GameSceneTag::kStageUnlock));
  kelp::Node* background = popup ? popup->getBackground() : nullptr;
  kelp::Node* sail = background ? background->getChildByTag(StageUnlockLayer::kSailButtonTag) : nullptr;
  if (!sail) {
    // The wait counts frames in a row with the button present and starts over when it is gone.
    popupWait_ = 0;
    return;
  }
  // The tap comes on the frame that brings the count to kPopupFrames. If the pop-up is still there
  // afterwards, it is tapped again after another full wait.
  if (++popupWait_ < kPopupFrames) return;
  simTap(touches, kPopupTouch, worldPosition(sail));
  popupWait_ = 0;
}

void SimBot::collectFreeCoins(GameScene2* scene, kelp::TouchDispatcher& touches) {
  Common* common = Common::getInstance();
  // The flag is clear past this point, so finding it set after the tap means that this tap
  // collected the coins.
  if (common->getReceivedHandelCoins()) return;
  kelp::Node* panel = scene->getChildByTag(GameSceneTag::kTopLeftPanel);
  if (!panel) return;
  simTap(touches, kPanelTouch, worldPosition(panel));
  // A pop-up over the panel may have taken the tap; only a collection that happened counts.
  if (common->getReceivedHandelCoins()) ++freeCoinsCollected_;
}
