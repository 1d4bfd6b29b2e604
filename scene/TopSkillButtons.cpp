/*
 * Runs each timed skill as a cycle on its button: ready, running, recharging, ready. The button's
 * selected state is the ready flag, and the shade's action is the clock, since its end calls the
 * scene, which hands over to skillRunFinished or skillPrepared. use starts the cycle, startSkill
 * switches the effect on, and skillRunFinished switches it off and starts the cooldown. Auto fire
 * can also end early through stopAutoFire, which has to repeat the same clean-up and replace the
 * shade.
 */
#include "scene/TopSkillButtons.h"

#include "combat/CannonControler.h"
#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ProgressTo.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"

namespace {

// The shade starts just short of whole: at a full 100 the radial fill would draw nothing at all.
constexpr float kShadeStartPercentage = 99.999f;
constexpr int kFingerForButton = 53;  // a top button's guide finger has the button's tag plus this

kelp::ControlButton* buttonOf(GameScene2& scene, int tag) {
  return dynamic_cast<kelp::ControlButton*>(scene.getChildByTag(tag));
}

}  // namespace

TopSkillButtons::TopSkillButtons(GameScene2& scene) : scene_(scene) {}

void TopSkillButtons::addTopProgressButton(bool cooling, bool all) {
  const bool hasFast = scene_.getChildByTag(GameSceneTag::kFastFire) != nullptr;
  // Freeze is added last, so its presence stands for the whole set. When only fast fire stands and
  // `all` is asked for, the code goes on and adds the missing ones.
  if ((hasFast && !all) || (all && scene_.getChildByTag(GameSceneTag::kFreeze))) return;
  const float centre = scene_.getWindowSize().width / 2;
  if (!hasFast) addButton(GameSceneTag::kFastFire, "main_btn_fast.png", centre - 105, cooling);
  if (!all) return;
  if (!scene_.getChildByTag(GameSceneTag::kAutoFire)) {
    addButton(GameSceneTag::kAutoFire, "main_btn_auto.png", centre, cooling);
  }
  addButton(GameSceneTag::kFreeze, "main_btn_pause.png", centre + 105, cooling);
}

void TopSkillButtons::addButton(int tag, const char* frame, float x, bool cooling) {
  kelp::ControlButton* button =
      Common::createImageBgBtn(&scene_, frame, tag, kelp::controlSelector(&GameScene2::touchUpInsideAction),
                               &scene_, GameSceneZ::kHud);
  if (!button) return;
  button->setPosition(x, scene_.getWindowSize().height - 60);
  button->setSelected(!cooling);
  if (cooling) createAndRunRadialProgress(button, true, kCooldownSeconds);
  // The finger shows only until the player has pressed this button once, in any game.
  scene_.addGuideFingerWithType(tag + kFingerForButton);
}

void TopSkillButtons::use(kelp::ControlButton* button) {
  const int tag = button->getTag();
  if (button->isSelected()) {
    // Deselected for the whole run and cooldown, so further presses start nothing until
    // skillPrepared selects it again, 25 seconds after the press (5 + 20).
    button->setSelected(false);
    createAndRunRadialProgress(button, false, kRunSeconds);
    startSkill(tag);
  }
  // Outside the check above: a press during the cooldown dismisses the finger too.
  scene_.hideGuideFinger(tag + kFingerForButton);
}

void TopSkillButtons::startSkill(int tag) {
  CannonControler* cannon = scene_.getCannonControler();
  switch (tag) {
    case GameSceneTag::kFreeze:
      scene_.setFreezeTag(GameSceneTag::kFreeze);
      Common::getInstance()->setIsPauseScreen(true);
      if (FishControler* fishes = scene_.getFishControler()) fishes->stopMove(true);
      break;
    case GameSceneTag::kFastFire:
      if (cannon) cannon->setFireSpeed(kFastFireSpeed);
      break;
    case GameSceneTag::kAutoFire:
      scene_.setAutoFireOn(true);
      // The time between shots is the cannon's fire speed as read at this moment.
      if (cannon) scene_.schedule(kelp::scheduleSelector(&GameScene2::autoFire), cannon->getFireSpeed());
      break;
    default:
      break;
  }
}

// The overlay is the timer as well as the picture: taking it off with its actions cancels the end
// call, and whoever does so must end the skill itself.
void TopSkillButtons::createAndRunRadialProgress(kelp::Node* button, bool prepared, float seconds) {
  kelp::Sprite* shade = kelp::Sprite::createWithSpriteFrameName("main_skin.png");
  if (!shade) return;
  kelp::ProgressTimer* overlay = kelp::ProgressTimer::create(shade);
  overlay->setType(kelp::ProgressTimerType::Radial);
  overlay->setMidpoint(kelp::Vec2(0.5f, 0.5f));
  overlay->setReverseDirection(true);
  overlay->setBarChangeRate(kelp::Vec2(0, 1));
  overlay->setPercentage(kShadeStartPercentage);
  const kelp::Size size = button->getContentSize();
  overlay->setPosition(size.width / 2, size.height / 2);
  button->addChild(overlay, 1, kOverlayTag);
  // The flag chooses what the end means: true leads to skillPrepared, false to skillRunFinished,
  // which in turn runs a new shade with true.
  kelp::CallFuncOSelector end = prepared ? kelp::callfuncOSelector(&GameScene2::skillPrepared)
                                         : kelp::callfuncOSelector(&GameScene2::skillRunFinished);
  // The end call comes before the old shade is taken off, so after a run the button briefly
  // carries two overlays with the same tag. The last step therefore passes on the overlay that ran
  // the action instead of looking it up by tag, which could hit the new cooldown shade.
  overlay->runAction(kelp::Sequence::create(
      {kelp::ProgressTo::create(seconds, 0), kelp::CallFuncO::create(&scene_, end, button),
       kelp::CallFuncN::create(&scene_,
                               kelp::callfuncNSelector(&GameScene2::goldMoveActionDoneAndRemoveSelf))}));
}

// Undoes what startSkill did for the same tag; a skill added there needs its case here as well.
void TopSkillButtons::skillRunFinished(kelp::Node* button) {
  switch (button->getTag()) {
    case GameSceneTag::kFreeze:
      if (FishControler* fishes = scene_.getFishControler()) fishes->stopMove(false);
      Common::getInstance()->setIsPauseScreen(false);
      scene_.setFreezeTag(0);
      break;
    case GameSceneTag::kFastFire:
      if (CannonControler* cannon = scene_.getCannonControler()) cannon->setFireSpeed(kNormalFireSpeed);
      break;
    case GameSceneTag::kAutoFire:
      scene_.setAutoFireOn(false);
      scene_.unschedule(kelp::scheduleSelector(&GameScene2::autoFire));
      scene_.autoTargetFishDeadAndHideTip();
      break;
    default:
      break;
  }
  // The button stays deselected here, as only the end of this second shade makes it ready.
  createAndRunRadialProgress(button, true, kCooldownSeconds);
}

void TopSkillButtons::skillPrepared(kelp::Node* button) {
  if (auto* control = dynamic_cast<kelp::ControlButton*>(button)) control->setSelected(true);
}

void TopSkillButtons::stopAutoFire() {
  // Without this check a call during the cooldown would remove its shade and start the twenty
  // seconds afresh.
  if (!scene_.isAutoFireOn()) return;
  scene_.setAutoFireOn(false);
  scene_.unschedule(kelp::scheduleSelector(&GameScene2::autoFire));
  scene_.autoTargetFishDeadAndHideTip();
  // Looked up only after the shooting has stopped, so auto fire ends even when the button is not
  // there.
  kelp::ControlButton* button = buttonOf(scene_, GameSceneTag::kAutoFire);
  if (!button) return;
  // Removed with its actions, the run's shade never reaches its end: the cooldown starts now instead.
  if (kelp::Node* running = button->getChildByTag(kOverlayTag)) running->removeFromParentAndCleanup(true);
  // Stopped 2 seconds into its run, auto fire is ready again 22 seconds after the press instead of
  // 25.
  createAndRunRadialProgress(button, true, kCooldownSeconds);
}
