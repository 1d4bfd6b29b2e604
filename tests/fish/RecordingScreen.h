#pragma once
// A screen that remembers what the fish world and the cannon told it, for tests that run the world
// without a fishing scene.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "fish/WorldScreen.h"

namespace fishtest {

class RecordingScreen : public WorldScreen {
 public:
  struct CoinsWon {
    int count;
    kelp::Point position;
    float delay;
    int coins;
    bool fly;
  };
  struct WinTip {
    int type;
    int coins;
    kelp::Object* target;
    kelp::CallFuncOSelector callback;
  };

  void showCoinsWon(int count, kelp::Point position, float delay, int coins, bool fly) override {
    coinsWon.push_back({count, position, delay, coins, fly});
  }
  void showNotEnoughCoins() override { ++notEnoughCoins; }
  kelp::Node* getBulletLayer() const override { return bulletLayer; }
  /// A plain layer stands in for the tip.
  kelp::Node* makeWinTip(int type, int coins, kelp::Object* target,
                         kelp::CallFuncOSelector callback) override {
    winTips.push_back({type, coins, target, callback});
    return kelp::Layer::create();
  }
  void showCoinShower(int rounds) override { showers.push_back(rounds); }
  void setCanTouchButton(bool canTouch) override { buttonStates.push_back(canTouch); }
  /// Card buttons stand where the scene puts them on a 1136 x 640 screen.
  kelp::Point getCardButtonPos(int type) const override {
    return {1136 - 45, 640 - 30 - static_cast<float>(type - 199) * 120};
  }
  void refreshCardButtonNums() override { ++cardRefreshes; }
  void autoTargetFishDeadAndHideTip() override { ++autoTargetsLost; }

  std::vector<CoinsWon> coinsWon;
  int notEnoughCoins = 0;
  kelp::Node* bulletLayer = nullptr;
  std::vector<WinTip> winTips;
  std::vector<int> showers;
  std::vector<bool> buttonStates;
  int cardRefreshes = 0;
  int autoTargetsLost = 0;
};

}  // namespace fishtest
