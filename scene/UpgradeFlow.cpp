#include "scene/UpgradeFlow.h"

#include <string>

#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "engine/nodes/Sprite.h"
#include "fish/FishControler.h"
#include "scene/GameHud.h"
#include "scene/GameScene2.h"
#include "scene/GameTipLayer.h"
#include "scene/StageUnlockLayer.h"

UpgradeFlow::UpgradeFlow(GameScene2& scene, GameHud& hud) : scene_(scene), hud_(hud) {}

void UpgradeFlow::check() {
  Common* common = Common::getInstance();
  CUser* user = CUser::getInstance();
  int grade = user->getUserGrade();
  if (grade >= common->getMaxGrade()) {
    hud_.setGradeProgress(100);
    return;
  }
  int win = user->getWinCoinsThisGrade();
  int need = common->getUpgradeNeedWinCoins(grade + 1);
  if (win < need) {
    hud_.setGradeProgress(GameHud::gradeProgressPercentage(win, grade));
    return;
  }
  upgradeTo(grade + 1, win - need);
}

void UpgradeFlow::upgradeTo(int grade, int surplus) {
  Common* common = Common::getInstance();
  int maxCannon = common->getUserGradeMaxCannon(grade);
  CUser::getInstance()->setUserGrade(grade, surplus);
  // The coins won on the way to the new grade are saved with it.
  common->writeAllDataToSd();
  showUpgradeTip(grade, maxCannon);
  hud_.showGrade();
  hud_.setGradeProgress(GameHud::gradeProgressPercentage(surplus, grade));
  if (CannonControler* cannon = scene_.getCannonControler()) cannon->changeCannonToGrade(maxCannon);
  common->setUserBei(common->getMaxBeiUserBei());
  hud_.showMultiplier();
  if (FishControler* fishes = scene_.getFishControler()) fishes->showTideForUpgrade();
}

void UpgradeFlow::showUpgradeTip(int grade, int maxCannon) {
  Common* common = Common::getInstance();
  int cannon = 0, function = 0, card = 0, stage = 0;
  common->getUserGradeUnlockData(grade, cannon, function, card, stage);
  bool unlocks = cannon != 0 || function != 0 || card != 0;
  int unlockType = kUnlockNothing;
  kelp::Sprite* iconSprite = nullptr;
  std::string iconFrame;
  if (cannon != 0) {
    unlockType = kUnlockCannon;
    if (CannonControler* controler = scene_.getCannonControler())
      iconSprite = controler->createCannonSprite(maxCannon);
  } else if (card != 0) {
    unlockType = card;
    if (const char* frame = Common::getCardFileName(card)) iconFrame = frame;
  } else if (function != 0) {
    unlockType = kUnlockTopButtons;
    iconFrame = grade == 5 ? "main_btn_fast.png" : "main_btn_pause.png";
  }
  // The new stage is chosen at once; its look arrives through the stage-unlock pop-up.
  if (stage != 0) {
    common->setCurSceneIndex(stage);
    common->setSceneUnlockMaxIndex(stage);
  }
  if (unlocks) pendingUnlocks_.push_back({grade, unlockType});
  kelp::CallFuncOSelector closed = kelp::callfuncOSelector(&GameScene2::upgradeTipLayerCloseCallback);
  if (kelp::Node* shown = scene_.getChildByTag(GameSceneTag::kUpgradeTip)) {
    // The tip on screen runs this unlock when it closes, even if it had none of its own, so that the
    // card or button is not lost.
    auto* tip = dynamic_cast<GameTipLayer*>(shown);
    if (unlocks && tip) tip->setRemoveSelfCallback(&scene_, closed);
    return;
  }
  GameTipLayer* tip = GameTipLayer::createWithOpacityAndTouchPriority(100, -2);
  if (!tip) {
    runPendingUnlocks();
    return;
  }
  int reward = common->getUpgradeReward(grade);
  if (iconSprite) {
    tip->setContentWithUpgradeType(reward, unlockType, iconSprite);
  } else {
    tip->setContentWithUpgradeType(reward, unlockType, iconFrame);
  }
  if (unlocks) tip->setRemoveSelfCallback(&scene_, closed);
  scene_.addChild(tip, GameSceneZ::kUpgradeTip, GameSceneTag::kUpgradeTip);
  Common::playEffect(9);
}

void UpgradeFlow::tipClosed(int unlockType) {
  // A call that no upgrade of this scene queued follows up its own unlock at the present grade.
  if (pendingUnlocks_.empty()) pendingUnlocks_.push_back({CUser::getInstance()->getUserGrade(), unlockType});
  runPendingUnlocks();
}

void UpgradeFlow::runPendingUnlocks() {
  while (!pendingUnlocks_.empty()) {
    PendingUnlock unlock = pendingUnlocks_.front();
    pendingUnlocks_.pop_front();
    followUpUnlock(unlock);
  }
}

void UpgradeFlow::followUpUnlock(const PendingUnlock& unlock) {
  if (unlock.unlockType == kUnlockNothing) return;
  // Grade 5 brings fast fire, the next function upgrade auto fire and freeze; each new button comes
  // with its guide finger.
  if (unlock.unlockType == kUnlockTopButtons) scene_.addTopProgressButton(false, unlock.grade != 5);
  if (unlock.unlockType >= kUnlockCard1 && unlock.unlockType <= kUnlockCard3) {
    CUser::getInstance()->setUserRightCardCanUseTime(unlock.unlockType - 2, +1);
    // The card's first win opens its guide.
    scene_.addRightCardButton(unlock.unlockType + 197, true);
  }
  // The grade is that of the upgrade itself: a later upgrade may have come while its tip was up.
  if (Common::getInstance()->getUserGradeUnlockScene(unlock.grade) != 0) showStageUnlockLayer();
}

void UpgradeFlow::showStageUnlockLayer() {
  if (scene_.getChildByTag(GameSceneTag::kStageUnlock)) return;
  // A pop-up that cannot be built is skipped: pausing for it would stop the game for good.
  StageUnlockLayer* popup = StageUnlockLayer::create(&scene_);
  if (!popup) return;
  scene_.pauseAllFishAnimations();
  scene_.addChild(popup, GameSceneZ::kUpgradeTip, GameSceneTag::kStageUnlock);
}
