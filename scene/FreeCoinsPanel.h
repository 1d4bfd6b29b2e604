#pragma once
// The free coins of the fishing scene's top-left panel: collected with a press, then counted down for
// five minutes before the panel can be pressed again.

namespace kelp {
class Node;
}

class GameScene2;

/// Runs the collect face and the countdown of the top-left panel. The countdown ticks on the scene's
/// timer (GameScene2::scheduleLostTime), which lands here.
class FreeCoinsPanel {
 public:
  explicit FreeCoinsPanel(GameScene2& scene);

  /// Picks up a countdown left running by an earlier game.
  void restore(kelp::Node* panel);
  /// Pays the free coins and starts the countdown.
  void collect(kelp::Node* panel);
  /// Shows the seconds left as mm:ss on the panel's countdown plate.
  void showSecondsLeft();
  /// One second of the countdown; at 0 the panel takes presses again.
  void countDown();

  int getSeconds() const { return seconds_; }

 private:
  void startCountdown();

  GameScene2& scene_;  // owns this panel's logic
  int seconds_ = 0;
};
