#pragma once
// What the fish world and the cannon tell the screen they play on. The fishing scene implements it
// and hands itself to both controllers; a world without a screen (a test, a tool) leaves the pointer
// null, and then nothing is shown and nothing is paid.

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {
class Node;
}  // namespace kelp

/// The screen side of a catch, a shot, a big win and the special shots. Not counted: the screen outlives the
/// controllers it is given to, and takes itself back from them before it goes.
class WorldScreen {
 public:
  virtual ~WorldScreen() = default;

  /// `count` coins of a catch appear at `position` on the screen; after `delay` seconds they
  /// fly to the counter when `fly` is true, and `coins` are credited to the player.
  virtual void showCoinsWon(int count, kelp::Point position, float delay, int coins, bool fly) = 0;
  /// The player tried a shot they cannot pay for.
  virtual void showNotEnoughCoins() = 0;
  /// Where bullets and nets are drawn; null lets the cannon draw them on its own parent.
  virtual kelp::Node* getBulletLayer() const = 0;
  /// A big-win tip of tip type `type` for `coins`, made but not yet on screen; when it wants its coin
  /// shower it calls `callback` on `target` with the rounds. Null when the tip cannot be made.
  virtual kelp::Node* makeWinTip(int type, int coins, kelp::Object* target,
                                 kelp::CallFuncOSelector callback) = 0;
  /// The full-screen coin shower of `rounds` rounds: a picture only, nothing is credited.
  virtual void showCoinShower(int rounds) = 0;
  /// The HUD buttons answer presses (true) or not; a special shot or a lightning link that has
  /// finished gives them back.
  virtual void setCanTouchButton(bool canTouch) = 0;
  /// Where the card button `type` (200, 201, 202 for cards 1 to 3) stands, or would stand.
  virtual kelp::Point getCardButtonPos(int type) const = 0;
  /// A won card has reached its button: the buttons show the new counts.
  virtual void refreshCardButtonNums() = 0;
  /// The fish the auto fire follows has died: its marker goes.
  virtual void autoTargetFishDeadAndHideTip() = 0;

 protected:
  WorldScreen() = default;
  WorldScreen(const WorldScreen&) = default;
  WorldScreen& operator=(const WorldScreen&) = default;
};
