#include "tools/sim/SimHudHand.h"

#include "combat/CannonBulletType.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "engine/input/ControlButton.h"
#include "engine/input/TouchDispatcher.h"
#include "scene/GameScene2.h"
#include "scene/GuideLayer.h"
#include "tools/sim/SimTap.h"

namespace {

// The aim finger is touch 1; the HUD hand has a touch of its own so that a held aim stays down.
constexpr int kHudTouch = 4;

}  // namespace

void SimHudHand::play(GameScene2* scene, kelp::TouchDispatcher& touches) {
  if (tapThroughGuide(scene, touches)) return;
  // The buttons refuse every press while a special shot or a link runs.
  if (!scene->getCanTouchButton()) return;
  if (useCards_ && useCard(scene, touches)) return;
  if (useSkills_) useSkill(scene, touches);
}

bool SimHudHand::tapThroughGuide(GameScene2* scene, kelp::TouchDispatcher& touches) {
  auto* guide = dynamic_cast<GuideLayer*>(scene->getChildByTag(GameSceneTag::kCardGuide));
  if (!guide) return false;
  simTap(touches, kHudTouch, scene->getCardButtonPos(guide->getType()));
  return true;
}

bool SimHudHand::useCard(GameScene2* scene, kelp::TouchDispatcher& touches) {
  // A loaded special bullet waits for the next shot; a second card would only replace it.
  if (scene->getCannonControler()->getCannonBulletType() != CannonBulletTypeNormal) return false;
  for (int card = 1; card <= 3; ++card) {
    if (CUser::getInstance()->getUserRightCardCanUseTime(card) > 0) {
      simTap(touches, kHudTouch, scene->getCardButtonPos(kRightCardButton1 + card - 1));
      return true;
    }
  }
  return false;
}

void SimHudHand::useSkill(GameScene2* scene, kelp::TouchDispatcher& touches) {
  for (int tag : {GameSceneTag::kFastFire, GameSceneTag::kAutoFire, GameSceneTag::kFreeze}) {
    auto* button = dynamic_cast<kelp::ControlButton*>(scene->getChildByTag(tag));
    if (button && button->isSelected()) {
      simTap(touches, kHudTouch, button->getPosition());
      return;
    }
  }
}
