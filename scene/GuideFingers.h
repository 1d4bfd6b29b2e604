#pragma once
// First-time help of the fishing scene: the bobbing fingers beside the top buttons and the card
// buttons, and the card guide that opens round a card.

namespace kelp {
class Sprite;
}

class GameScene2;

/// A top button's finger (157 to 159, the button's tag plus 53) shows until that button is first
/// pressed, and never again in any game. A card's finger (160 to 162, the card button's tag minus 40)
/// shows while the player holds that card. No finger is added while the card guide is up.
class GuideFingers {
 public:
  static constexpr int kFirstTopFinger = 157;
  static constexpr int kLastTopFinger = 159;
  static constexpr int kFirstCardFinger = 160;
  static constexpr int kLastCardFinger = 162;

  explicit GuideFingers(GameScene2& scene);

  /// Adds or shows the finger `tag`.
  void addGuideFingerWithType(int tag);
  /// Shows a card finger while its card count is above 0, else hides it.
  void showGuideFinger(int tag);
  /// Dismisses a top-button finger for good, or hides a card finger.
  void hideGuideFinger(int tag);
  /// Opens the guide of the card button `type` unless a guide is up already.
  void showGuideLayerWithType(int type);
  /// The player tapped the card through its guide (card button `type`): the card is used.
  void guideLayerCloseCallback(int type);

  /// True once the guide of the card button `type` has been tapped through, in any game.
  static bool cardGuideShown(int type);

 private:
  void addTopFinger(int tag);
  void addCardFinger(int tag);
  kelp::Sprite* makeFinger() const;

  GameScene2& scene_;  // owns the fingers and the guide
};
