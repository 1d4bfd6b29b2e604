#pragma once
// The grade upgrade of the fishing scene: the check after every credit, the upgrade tip, the follow-up
// of what the new grade unlocks and the pop-up that moves the game onto a newly unlocked stage.

#include <deque>

class GameHud;
class GameScene2;

/// Performs at most one upgrade per check. Only one upgrade tip shows at a time; the unlocks of
/// upgrades that come while it is up wait, in order, until it closes.
class UpgradeFlow {
 public:
  UpgradeFlow(GameScene2& scene, GameHud& hud);

  /// Refreshes the grade ring and performs one grade upgrade when it is due.
  void check();
  /// The upgrade tip on screen has closed; `unlockType` is the unlock it showed.
  void tipClosed(int unlockType);

 private:
  struct PendingUnlock {
    int grade;
    int unlockType;
  };

  void upgradeTo(int grade, int surplus);
  void showUpgradeTip(int grade, int maxCannon);
  void runPendingUnlocks();
  void followUpUnlock(const PendingUnlock& unlock);
  void showStageUnlockLayer();

  GameScene2& scene_;  // owns this flow and the HUD
  GameHud& hud_;
  std::deque<PendingUnlock> pendingUnlocks_;
};
