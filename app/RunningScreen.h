#pragma once
// Which of the game's screens the director runs now, as a player outside the game sees it.

class GameScene2;
class StartScene;

/// Finds the screen on the stage: null for either while a cross-fade runs between them.
class RunningScreen {
 public:
  /// The stage select, when it is the running scene.
  static StartScene* stageSelect();
  /// The fishing scene's layer, when its scene is the running one (the layer outlives its scene).
  static GameScene2* game();
};
