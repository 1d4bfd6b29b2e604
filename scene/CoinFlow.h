#pragma once
// The coins of the fishing scene on their way to the counter: the coins of a catch, the floating label
// that announces each credit, the full-screen shower and the tip of a shot the player cannot pay.

#include "engine/base/Geometry.h"

namespace kelp {
class Node;
class Sprite;
}  // namespace kelp

class GameScene2;

/// Credits arrive through the scene's call-backs (GameScene2::goldMoveEndAndChangeValue and
/// goldMoveActionDoneAndRemoveSelf), which land here. Only one floating label shows at a time; credits
/// made while it rises wait as pending gold for the next one.
class CoinFlow {
 public:
  explicit CoinFlow(GameScene2& scene);

  /// Shows `count` coins at `position` that fly (or not) to the counter after `delay` and credit `coins`.
  void showGoldAnimation(int count, kelp::Vec2 position, float delay, int coins, bool fly);
  /// Credits `coins` and shows the floating label, then checks for an upgrade.
  void credit(int coins);
  /// Removes a finished coin or label, then shows any pending floating label.
  void finished(kelp::Node* node);
  /// The full-screen coin shower of `count` rounds; a picture only.
  void showFullScreenGolds(int count);
  /// The reaction to a shot the player cannot pay.
  void showNoEnoughGoldTip();

  int getPendingGold() const { return pendingGold_; }

 private:
  /// Where coin `i` of `count` lands around a catch at `position` (draws random numbers for big catches).
  static kelp::Vec2 placeCatchCoin(kelp::Sprite* coin, int i, int count, kelp::Vec2 position);
  void showFloatingCoinLabel();

  GameScene2& scene_;  // owns this flow
  int pendingGold_ = 0;
};
