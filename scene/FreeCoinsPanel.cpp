/*
 * Moves the free-coins panel between two states: ready, with its collect face shown, and counting
 * down, disabled with the time on its plate. The seconds are held in seconds_ and copied to
 * Common, whose received flag and remaining time let restore() resume a countdown. collect()
 * starts one, and countDown() takes a second off per call until it makes the panel ready again.
 */
#include "scene/FreeCoinsPanel.h"

#include "core/CUser.h"
#include "core/Common.h"
#include "core/DigitLable.h"
#include "engine/input/ControlButton.h"
#include "scene/GameHud.h"
#include "scene/GameScene2.h"

namespace {

constexpr int kCountdownDigitsTag = 100;  // child of the countdown plate
constexpr int kFreeCoins = 500;
constexpr int kFreeCoinsSeconds = 300;

void showCollectFace(kelp::Node* panel, bool shown) {
  if (kelp::Node* face = panel->getChildByTag(GameHud::kCollectFaceTag)) face->setVisible(shown);
}

}  // namespace

FreeCoinsPanel::FreeCoinsPanel(GameScene2& scene) : scene_(scene) {}

void FreeCoinsPanel::restore(kelp::Node* panel) {
  Common* common = Common::getInstance();
  // Both conditions are needed: a set flag with no time left counts as ready, so the panel is not
  // locked with nothing to count.
  bool counting = common->getReceivedHandelCoins() && common->getHandelCoinsLostTime() > 0;
  showCollectFace(panel, !counting);
  if (!counting) return;
  static_cast<kelp::ControlButton*>(panel)->setEnabled(false);
  seconds_ = common->getHandelCoinsLostTime();
  showSecondsLeft();
  startCountdown();
}

void FreeCoinsPanel::collect(kelp::Node* panel) {
  scene_.showGoldAnimation(2, panel->getPosition(), 1.0f, kFreeCoins, true);
  showCollectFace(panel, false);
  static_cast<kelp::ControlButton*>(panel)->setEnabled(false);
  Common::getInstance()->setReceivedHandelCoins(true);
  Common::getInstance()->setHandelCoinsLostTime(kFreeCoinsSeconds);
  seconds_ = kFreeCoinsSeconds;
  // The plate still reads the 00:01 it stopped at; without this it shows that for a whole second.
  showSecondsLeft();
  // The panel pays twice: once at once, once more when the two coins land.
  CUser::getInstance()->addUserCoins(kFreeCoins);
  scene_.changeGoldDigitLabel();
  startCountdown();
}

void FreeCoinsPanel::startCountdown() {
  scene_.schedule(kelp::scheduleSelector(&GameScene2::scheduleLostTime), 1);
}

void FreeCoinsPanel::showSecondsLeft() {
  kelp::Node* panel = scene_.getChildByTag(GameSceneTag::kTopLeftPanel);
  kelp::Node* plate = panel ? panel->getChildByTag(GameHud::kCountdownPlateTag) : nullptr;
  if (!plate) return;
  auto* digits = static_cast<DigitLable*>(plate->getChildByTag(kCountdownDigitsTag));
  if (!digits) {
    digits = DigitLable::create(Common::getInstance()->getNumberTexture());
    if (!digits) return;
    plate->addChild(digits, 0, kCountdownDigitsTag);
  }
  // 300 seconds split into 5 and 0, 61 into 1 and 1, 59 into 0 and 59.
  digits->setSpecialDigitLostTime(0, seconds_ / 60, seconds_ % 60, "t");
  // The digits are centred on x = 99 of the plate.
  digits->setPosition(digits->getWidth() * 0.5f + 99, 30);
}

void FreeCoinsPanel::countDown() {
  --seconds_;
  // Stored on each call, zero included, so that restore() finds the current value.
  Common::getInstance()->setHandelCoinsLostTime(seconds_);
  if (seconds_ > 0) {
    showSecondsLeft();
    return;
  }
  // Reached when 1 drops to 0. Without this stop the timer would go on firing after the countdown
  // has ended. The received flag is cleared below even if the panel is not in the scene.
  scene_.unschedule(kelp::scheduleSelector(&GameScene2::scheduleLostTime));
  if (auto* panel = static_cast<kelp::ControlButton*>(scene_.getChildByTag(GameSceneTag::kTopLeftPanel))) {
    showCollectFace(panel, true);
    panel->setEnabled(true);
  }
  Common::getInstance()->setReceivedHandelCoins(false);
}
