#include "app/GameBot.h"

#include <utility>
#include <vector>

#include "app/RunningScreen.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/StoreKeys.h"
#include "engine/base/Array.h"
#include "engine/input/ControlButton.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "fish/FishControler.h"
#include "frontend/SignLayer.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"
#include "scene/GuideLayer.h"
#include "scene/LayerSetting.h"
#include "scene/ShotReach.h"
#include "scene/StageUnlockLayer.h"

namespace {

// The shots' finger and the buttons' finger: a button is pressed only while no shot is held.
constexpr int kShotTouch = 1;
constexpr int kButtonTouch = 2;
constexpr int kSecond = 60;
// Grade 12 has fast fire, auto fire and freeze and a choice of cannons and multipliers.
constexpr int kGrade = 12;
constexpr int kCoins = 5000000;
constexpr int kCards = 3;

kelp::TouchDispatcher& touches() {
  return kelp::Context::current().touches();
}

// The in-game menu's button `tag`, or null when the menu is not open.
kelp::Node* menuButton(GameScene2& game, int tag) {
  LayerSetting* menu = game.getSettingLayer();
  if (!menu || !menu->getPanel()->getChildrenCount()) return nullptr;
  for (const auto& holder : menu->getPanel()->getChildren().front()->getChildren()) {
    if (!holder->getChildrenCount()) continue;
    kelp::Node* button = holder->getChildren().front().get();
    if (button->getTag() == tag) return button;
  }
  return nullptr;
}

}  // namespace

void GameBot::prepareProfile(kelp::Store& store) {
  store.setInt(storekey::kUserGrade, kGrade);
  store.setInt(storekey::kUserWinCoinThisGrade, 0);
  store.setInt(storekey::kUserCoin, kCoins);
  store.setInt(storekey::kSceneUnlockIndex, StartScene::kStageCount);
  for (const char* card :
       {storekey::kUserCard1CanUseTime, storekey::kUserCard2CanUseTime, storekey::kUserCard3CanUseTime})
    store.setInt(card, kCards);
  store.flush();
}

GameBot::GameBot(std::uint32_t seed, Lifecycle lifecycle) : random_(seed), lifecycle_(std::move(lifecycle)) {}

void GameBot::beforeStep() {
  if (inBackground_) {
    if (steps_ >= nextAt_) comeBack();
    return;
  }
  if (GameScene2* game = RunningScreen::game()) {
    playGame(*game);
  } else if (StartScene* start = RunningScreen::stageSelect()) {
    playStageSelect(*start);
  }
  // Between the two a cross-fade runs and takes no input.
}

void GameBot::afterStep() {
  ++steps_;
  referee_.check(steps_);
}

void GameBot::finish() {
  release();
  if (inBackground_) comeBack();
  referee_.forgetFish();
}

void GameBot::playStageSelect(StartScene& start) {
  if (inStage_) {
    // Home again: the visit is over, and whatever was held went with the stage.
    inStage_ = menuOpen_ = leaving_ = false;
    hold_ = {};
    wait(kSecond, 2 * kSecond);
  }
  if (steps_ < nextAt_) return;
  if (auto* sign = static_cast<SignLayer*>(start.getChildByTag(StartSceneTag::kSignLayer))) {
    tapOn(sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag));
    return wait(kSecond / 2, kSecond);
  }
  if (!start.getButtonsEnabled() || start.isBusy() || !referee_.stageSelectCounted()) return;
  // Now and then a step to a neighbouring stage first; every stage of the bot's profile is open.
  const int choice = roll(4);
  if (choice < 2) {
    tapOn(start.getChildByTag(choice == 0 ? StartSceneTag::kLeftArrow : StartSceneTag::kRightArrow));
    return wait(kSecond, 2 * kSecond);
  }
  tapOn(start.getChildByTag(StartSceneTag::kWheel));
  wait(kSecond / 2, kSecond);
}

void GameBot::playGame(GameScene2& game) {
  if (!inStage_) {
    inStage_ = true;
    ++stagesEntered_;
    leaveAt_ = steps_ + between(60, 150) * kSecond;
    wait(kSecond, 2 * kSecond);
  }
  if (hold_.down) return holdOn(game);
  if (steps_ < nextAt_) return;
  if (menuOpen_) return useMenu(game);
  if (auto* guide = dynamic_cast<GuideLayer*>(game.getChildByTag(GameSceneTag::kCardGuide))) {
    // A card's first-time guide takes only the tap on its card.
    tap(game.getCardButtonPos(guide->getType()));
    return wait(kSecond / 2, kSecond);
  }
  if (auto* unlock = dynamic_cast<StageUnlockLayer*>(game.getChildByTag(GameSceneTag::kStageUnlock))) {
    // A newly opened stage holds the game until the player sails on.
    if (unlock->getBackground())
      tapOn(unlock->getBackground()->getChildByTag(StageUnlockLayer::kSailButtonTag));
    return wait(kSecond, 2 * kSecond);
  }
  if (game.isBackKeyBlocked() || !game.getCanTouchButton()) {
    // A tip, an upgrade or a special shot still running: shots go on, the buttons wait.
    shootAtFish(game, false);
    return;
  }
  if (steps_ >= leaveAt_) return leaveStage(game);
  act(game);
}

void GameBot::act(GameScene2& game) {
  const int choice = roll(100);
  if (choice < 55) return shootAtFish(game, false);
  if (choice < 67) return shootAtFish(game, true);
  if (choice < 72) {
    tapOn(game.getChildByTag(roll(2) ? GameSceneTag::kCannonUp : GameSceneTag::kCannonDown));
    ++tally_.cannonChanges;
  } else if (choice < 76) {
    tapOn(game.getChildByTag(GameSceneTag::kMultiplierBox));
    ++tally_.multiplierChanges;
  } else if (choice < 84) {
    if (!useCard(game)) return shootAtFish(game, false);
  } else if (choice < 92) {
    if (!useSkill(game)) return shootAtFish(game, false);
  } else if (choice < 97) {
    // The menu opens through its button or the back key, and stays open a little.
    if (roll(2))
      tapOn(game.getChildByTag(GameSceneTag::kSettings));
    else
      touches().dispatchBackKey();
    menuOpen_ = true;
    ++tally_.menus;
    return wait(kSecond / 2, 3 * kSecond);
  } else {
    return goBackground();
  }
  wait(kSecond / 4, kSecond);
}

void GameBot::useMenu(GameScene2& game) {
  const bool open = game.getSettingLayer() && !game.isMenuClosed();
  if (!leaving_) {
    // Closed through its own button; a menu that never opened needs nothing.
    menuOpen_ = false;
    if (open) tapOn(game.getChildByTag(GameSceneTag::kSettings));
  } else if (!open) {
    tapOn(game.getChildByTag(GameSceneTag::kSettings));
  } else if (kelp::Node* home = menuButton(game, LayerSetting::kReturnButtonTag); home && roll(2)) {
    tapOn(home);
  } else {
    touches().dispatchBackKey();
  }
  wait(kSecond / 2, kSecond);
}

void GameBot::holdOn(GameScene2& game) {
  Fish* fish = hold_.fish.get();
  if (hold_.follow && fish && fish->getSprite() && !fish->getCaught()) {
    kelp::Vec2 at = CannonControler::worldPositionOf(fish->getSprite());
    if (isInShotReach(at, game.getWindowSize())) touches().touchMoved(kShotTouch, hold_.at = at);
  }
  if (steps_ >= hold_.until) release();
}

void GameBot::shootAtFish(GameScene2& game, bool follow) {
  Fish* fish = pickFish(game);
  kelp::Size screen = game.getWindowSize();
  // With no fish in reach the shot goes into open water.
  kelp::Vec2 at = fish ? CannonControler::worldPositionOf(fish->getSprite())
                       : kelp::Vec2(static_cast<float>(between(80, static_cast<int>(screen.width) - 80)),
                                    static_cast<float>(between(200, static_cast<int>(screen.height) - 80)));
  touches().touchBegan(kShotTouch, at);
  ++(follow ? tally_.holds : tally_.fishTaps);
  hold_ = {true, steps_ + (follow ? between(kSecond, 4 * kSecond) : between(2, 8)), follow, at, fish};
  wait(4, kSecond / 2);
}

bool GameBot::useCard(GameScene2& game) {
  std::vector<int> cards;
  for (int card = 1; card <= 3; ++card) {
    if (CUser::getInstance()->getUserRightCardCanUseTime(card) > 0) cards.push_back(card);
  }
  if (cards.empty()) return false;
  tap(game.getCardButtonPos(kRightCardButton1 + cards[roll(static_cast<int>(cards.size()))] - 1));
  ++tally_.cards;
  return true;
}

bool GameBot::useSkill(GameScene2& game) {
  std::vector<kelp::Node*> ready;
  for (int tag : {GameSceneTag::kFastFire, GameSceneTag::kAutoFire, GameSceneTag::kFreeze}) {
    auto* skill = dynamic_cast<kelp::ControlButton*>(game.getChildByTag(tag));
    if (skill && skill->isSelected()) ready.push_back(skill);
  }
  if (ready.empty()) return false;
  tapOn(ready[roll(static_cast<int>(ready.size()))]);
  ++tally_.skills;
  return true;
}

void GameBot::leaveStage(GameScene2& game) {
  // Home is two steps either way: the menu opens, then its return button or the back key.
  if (roll(2))
    tapOn(game.getChildByTag(GameSceneTag::kSettings));
  else
    touches().dispatchBackKey();
  menuOpen_ = leaving_ = true;
  ++tally_.homes;
  wait(kSecond / 2, 2 * kSecond);
}

void GameBot::goBackground() {
  // As the shell does: the touches still down end before the program hears of it.
  release();
  touches().cancelAllTouches();
  inBackground_ = true;
  ++tally_.backgrounds;
  if (lifecycle_.background) lifecycle_.background();
  wait(kSecond / 2, 5 * kSecond);
}

void GameBot::comeBack() {
  inBackground_ = false;
  if (lifecycle_.foreground) lifecycle_.foreground();
  wait(kSecond / 2, kSecond);
}

void GameBot::tap(kelp::Vec2 point) {
  touches().touchBegan(kButtonTouch, point);
  touches().touchEnded(kButtonTouch, point);
}

void GameBot::tapOn(const kelp::Node* node) {
  if (!node) return;
  kelp::Size size = node->getContentSize();
  tap(node->convertToWorldSpace(kelp::Vec2(size.width / 2, size.height / 2)));
}

void GameBot::release() {
  if (hold_.down) touches().touchEnded(kShotTouch, hold_.at);
  hold_ = {};
}

Fish* GameBot::pickFish(GameScene2& game) {
  std::vector<Fish*> inWater;
  for (const kelp::Ref<Fish>& ref : *game.getFishControler()->getFishes()) {
    Fish* fish = ref.get();
    if (fish && fish->getSprite() && !fish->getCaught() &&
        isInShotReach(CannonControler::worldPositionOf(fish->getSprite()), game.getWindowSize()))
      inWater.push_back(fish);
  }
  return inWater.empty() ? nullptr : inWater[roll(static_cast<int>(inWater.size()))];
}
