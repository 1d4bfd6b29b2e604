#pragma once
// The skill-card buttons at the fishing scene's right edge: each use of a card loads the cannon with
// that card's special bullet.

#include "engine/base/Geometry.h"

namespace kelp {
class ControlButton;
class Node;
}  // namespace kelp

class GameScene2;

/// A card button stands from the moment the player first holds its card (count not -1) to the end of
/// the scene. It shows the cards left and pulses while there are any; with none left it shows the
/// empty card.
class RightCardButtons {
 public:
  /// Children of a card button.
  static constexpr int kCountLabelTag = 123;
  /// The tag of a card button's pulse, to know whether it runs.
  static constexpr int kPulseActionTag = 124;

  explicit RightCardButtons(GameScene2& scene);

  /// Makes the button of card button type `type`, with its guide (the first time) or its finger;
  /// refreshes every button when it exists already.
  void addRightCardButton(int type, bool withGuide);
  /// One card button showing the count of its card; null when its frame is missing.
  kelp::ControlButton* createCardBtn(int type);
  /// Brings every card button up to date with the counts, making the buttons of newly won cards.
  void refreshCardButtonNums();
  /// Spends a card of type `n` and arms its special bullet; the HUD buttons wait until it is over.
  void specialBulletCardAction(int n);
  /// The button's own position, or where the button of `type` will stand.
  kelp::Point getCardButtonPos(int type) const;
  /// The pulse: forever, up to 1.2 in half a second and back.
  static void runActionScaleRepeat(kelp::Node* node);

 private:
  void refreshButton(kelp::ControlButton* button, int card, int count);
  /// Where the button of `type` stands at the right edge.
  kelp::Point standingPosition(int type) const;

  GameScene2& scene_;  // owns these buttons
};
