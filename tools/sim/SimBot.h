#pragma once
// The player of a simulated game: it touches the screen through the engine's touch dispatcher as a
// person would, aiming at fish, collecting the free coins, pressing the stage-unlock pop-up and, with
// the other hand, the HUD.

#include <random>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "fish/Fish.h"
#include "tools/sim/SimHudHand.h"
#include "tools/sim/SimOptions.h"

namespace kelp {
class TouchDispatcher;
}
class GameScene2;

class SimBot {
 public:
  /// Frames a tap stays down: long enough for the scene to see it, shorter than a recoil's second shot.
  static constexpr int kTapFrames = 6;
  /// Frames the bot takes to press the stage-unlock pop-up's button.
  static constexpr int kPopupFrames = 60;
  /// What collecting the free coins pays: half at once, half when its two coins land.
  static constexpr int kFreeCoinsPerCollect = 1000;

  /// `seed` drives the random aim only; the game's own draws are never touched.
  SimBot(const SimOptions& options, unsigned seed);

  /// The bot's touches of frame `frame`, sent before the frame is ticked.
  void play(GameScene2* scene, kelp::TouchDispatcher& touches, long frame);
  /// Lifts the finger.
  void release(kelp::TouchDispatcher& touches);
  /// Times the free coins were collected.
  int freeCoinsCollected() const { return freeCoinsCollected_; }

 private:
  void aimAndShoot(GameScene2* scene, kelp::TouchDispatcher& touches, long frame);
  void holdOnTarget(GameScene2* scene, kelp::TouchDispatcher& touches);
  void pressPopups(GameScene2* scene, kelp::TouchDispatcher& touches);
  void collectFreeCoins(GameScene2* scene, kelp::TouchDispatcher& touches);
  /// A fish in reach chosen by the aim, or null.
  Fish* chooseTarget(GameScene2* scene);
  bool inReach(GameScene2* scene, Fish* fish) const;
  /// The tool fish in reach, which a player using the specials shoots first, or all in reach.
  static std::vector<Fish*> preferTools(std::vector<Fish*> reach);

  BotAim aim_;
  /// 0 for a held touch.
  long tapFrames_;
  bool collect_;
  bool useSpecials_;
  SimHudHand hand_;
  std::mt19937 random_;
  kelp::Ref<Fish> target_;
  bool touching_ = false;
  int popupWait_ = 0;
  int freeCoinsCollected_ = 0;
};
