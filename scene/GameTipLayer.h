#pragma once
// The short, self-closing announcement: a title springing up with an amount on it, optionally a coin
// shower, and for a grade upgrade a rotating light and the icon of what the new grade unlocks.

#include <string>

#include "engine/base/Object.h"
#include "frontend/SwallowsTouchesLayer.h"

namespace kelp {
class Sprite;
class SpriteBatchNode;
}  // namespace kelp

/// The content kinds of a tip.
enum TipLayerType {
  kTipLayerUpgrade = 0,
  kTipLayerReward1 = 5,
  kTipLayerReward2 = 8,
  kTipLayerReward3 = 11,
  kTipLayerReward4 = 14,
};

/// What an upgrade unlocked; handed back to the owner when the tip closes.
enum UnlockType {
  kUnlockNothing = 0,
  kUnlockTopButtons = 1,
  kUnlockCannon = 2,
  kUnlockCard1 = 3,
  kUnlockCard2 = 4,
  kUnlockCard3 = 5,
};

class GameTipLayer : public SwallowsTouchesLayer {
 public:
  /// A tip that dims the screen but lets play go on beneath it.
  static GameTipLayer* createWithOpacity(int opacity);
  /// A tip that captures every touch at `priority` while it is shown.
  static GameTipLayer* createWithOpacityAndTouchPriority(int opacity, int priority);

  /// Made by the factories only; public for the engine's auto-release helper.
  GameTipLayer() = default;
  ~GameTipLayer() override;

  /// Fills and starts the tip: title of `type` with `value` on it, then its shower.
  void setContentWithType(int type, int value);
  /// The upgrade tip; the icon is a frame name or a sprite (kept referenced).
  void setContentWithUpgradeType(int value, int unlockType, const std::string& iconFrameName);
  void setContentWithUpgradeType(int value, int unlockType, kelp::Sprite* iconSprite);
  /// Called on close with a kelp::Integer holding the unlock type.
  void setRemoveSelfCallback(kelp::Object* target, kelp::CallFuncOSelector callback);
  /// Called instead of the tip's own shower with a kelp::Integer holding the number of rounds.
  void setFullScreenGoldsCallback(kelp::Object* target, kelp::CallFuncOSelector callback);
  void removeSelf() override;
  /// The content is made by setContentWithType.
  void setContent() override {}

  int getUnlockType() const { return unlockType_; }
  /// The rounds of the coin shower of a tip type.
  static int showerRounds(int type);

 private:
  void showLight();
  void showIcon();
  void showBanner(kelp::Node* icon);
  void showWord(kelp::Node* icon, float bannerWidth);
  void wordShrunk(kelp::Node* word);
  void echoDone(kelp::Node* echo);
  void shrinkAndRemove(int tag);
  void removeSelfAction();
  void showFullScreenGolds(int type);
  void coinDone(kelp::Node* coin);
  bool hasIcon() const;

  std::string iconFrameName_;
  int unlockType_ = 0;
  kelp::Object* callbackTarget_ = nullptr;
  kelp::CallFuncOSelector closeCallback_ = nullptr;
  kelp::CallFuncOSelector fullScreenGoldsCallback_ = nullptr;
  kelp::SpriteBatchNode* goldBatchNode_ = nullptr;
  kelp::Ref<kelp::Sprite> iconSprite_;
  bool swallowsTouches_ = false;
};
