/*
 * Audits a running game from the numbers it exposes, without changing the game. Each call of check
 * first compares the purse and the grade progress with the books, then looks at the screen that is
 * up: in a stage it times fish and pauses, on the stage select it takes a census of live objects.
 * During a change between the two, only the books are checked. The first call fixes the starting
 * figures, so all sums count from there. Broken rules collect as text for the caller to read;
 * nothing here stops the run.
 */
#include "app/BotReferee.h"

#include <string>

#include "app/RunningScreen.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Array.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

namespace {

constexpr int kStuckFrames = BotReferee::kStuckSeconds * 60;

// A pop-up of the stage select (the sign-in, the leave dialog) changes what lives; so does a press
// still being carried out.
bool settled(StartScene& start) {
  return start.getButtonsEnabled() && !start.isBusy() && !start.getChildByTag(StartSceneTag::kSignLayer) &&
         !start.getChildByTag(StartSceneTag::kLeaveLayer);
}

// The engine's caches of textures, frames and animations fill as screens ask for them and keep what
// they hold; everything else must come and go with the screens.
std::size_t objectsOutsideCaches() {
  // Each cache entry is subtracted as one live object, so a texture first loaded on a later visit
  // raises both sides and leaves the result unchanged.
  kelp::Context& context = kelp::Context::current();
  return kelp::Object::liveCount() - context.textures().count() - context.spriteFrames().count() -
         context.animations().count();
}

}  // namespace

long long BotReferee::coinsSpent() const {
  return CUser::getInstance()->getCoinsSpent() - startSpent_;
}

long long BotReferee::coinsCredited() const {
  return CUser::getInstance()->getCoinsCredited() - startCredited_;
}

void BotReferee::check(std::uint64_t step) {
  checkBooks(step);
  if (GameScene2* game = RunningScreen::game()) {
    inGame_ = true;
    counted_ = false;
    settledFrames_ = 0;
    watchFish(*game, step);
  } else if (StartScene* start = RunningScreen::stageSelect()) {
    // Clearing belongs to the same condition through the comma. The watch list holds references to
    // fish, which would otherwise keep them alive into the census below.
    if (inGame_) ++scenesEnded_, watched_.clear();
    inGame_ = false;
    heldFrames_ = 0;
    countObjects(*start, step);
  }
}

void BotReferee::fault(std::uint64_t step, const std::string& what) {
  if (faults_.size() < kMaxFaults) faults_.push_back("step " + std::to_string(step) + ": " + what);
}

void BotReferee::checkBooks(std::uint64_t step) {
  CUser* user = CUser::getInstance();
  if (!started_) {
    started_ = true;
    startCoins_ = user->getUserCoins();
    startSpent_ = user->getCoinsSpent();
    startCredited_ = user->getCoinsCredited();
    startGrade_ = user->getUserGrade();
    startWin_ = user->getWinCoinsThisGrade();
  }
  // With 5000000 at the start, 300 spent and 120 credited since, the purse must hold exactly
  // 4999820.
  const long long expected = startCoins_ - coinsSpent() + coinsCredited();
  if (user->getUserCoins() != expected)
    fault(step,
          "coins " + std::to_string(user->getUserCoins()) + ", the books say " + std::to_string(expected));
  // Every paid shot also counts toward the next grade, and each upgrade took its need out of that.
  long long progress = user->getWinCoinsThisGrade() - startWin_;
  // If grade 13 needed 1000 and the count went from 0 to 50 after the upgrade from 12, progress is
  // 50 + 1000 = 1050. Without an upgrade the loop adds nothing.
  for (int grade = startGrade_ + 1; grade <= user->getUserGrade(); ++grade)
    progress += Common::getInstance()->getUpgradeNeedWinCoins(grade);
  if (progress != coinsSpent())
    fault(step, "shots cost " + std::to_string(coinsSpent()) + ", the grade progress counted " +
                    std::to_string(progress));
}

void BotReferee::watchFish(GameScene2& game, std::uint64_t step) {
  // Only frames the game really ran count: none in the background, none while the menu holds it.
  const std::uint64_t frame = kelp::Context::current().director().getTotalFrames();
  const bool ticked = frame != lastGameFrame_;
  const bool ran = ticked && !game.areFishAnimationsPaused();
  lastGameFrame_ = frame;
  // A frame that ran resets the count, a paused one adds to it, and a step without a new frame
  // leaves it as it was.
  heldFrames_ = ran ? 0 : heldFrames_ + (ticked ? 1 : 0);
  if (heldFrames_ == kHeldSeconds * 60) fault(step, "the game has been held still for a minute");
  std::map<Fish*, Watch> now;
  for (const kelp::Ref<Fish>& ref : *game.getFishControler()->getFishes()) {
    Fish* fish = ref.get();
    if (!fish) continue;
    auto found = watched_.find(fish);
    // A fish seen before carries its counts over; a new one starts from zero.
    Watch watch = found != watched_.end() && found->second.fish == ref ? found->second : Watch{ref};
    kelp::Speed* path = fish->getPathAction();
    // A running freeze, or a fish without a path action, never counts as still.
    const bool still = path && path->getSpeed() == 0 && game.getFreezeTag() == 0;
    if (ran) {
      watch.caughtFrames = fish->getCaught() ? watch.caughtFrames + 1 : 0;
      watch.stillFrames = still ? watch.stillFrames + 1 : 0;
    }
    if (watch.caughtFrames == kStuckFrames)
      fault(step, "a fish of type " + std::to_string(fish->getFishType()) + " stays caught");
    if (watch.stillFrames == kStuckFrames)
      fault(step, "a fish of type " + std::to_string(fish->getFishType()) + " stays frozen");
    now.emplace(fish, std::move(watch));
  }
  // Fish that left the list drop out here, and the references held on them go too.
  watched_ = std::move(now);
}

void BotReferee::countObjects(StartScene& start, std::uint64_t step) {
  if (counted_) return;
  // The frames must be consecutive: one pop-up or press starts the count again.
  settledFrames_ = settled(start) ? settledFrames_ + 1 : 0;
  if (settledFrames_ < kSettleFrames) return;
  // Set even when no stage has ended yet, because the bot waits for this flag before it leaves the
  // screen.
  counted_ = true;
  if (scenesEnded_ == 0) return;
  const Census now{objectsOutsideCaches(), kelp::Node::liveCount(), scenesEnded_};
  // emplace keeps an existing entry, so later visits are measured against the first one and slow
  // growth still adds up.
  auto [baseline, first] = baselines_.emplace(start.getShownStage(), now);
  if (first) return;
  const Census& then = baseline->second;
  if (now.objects != then.objects || now.nodes != then.nodes)
    fault(step, "back on the stage select after stage " + std::to_string(scenesEnded_) + ": " +
                    std::to_string(now.objects) + " objects outside the caches and " +
                    std::to_string(now.nodes) + " nodes live, " + std::to_string(then.objects) + " and " +
                    std::to_string(then.nodes) + " after stage " + std::to_string(then.afterStage));
}
