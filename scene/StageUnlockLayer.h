#pragma once
// The pop-up that announces a newly unlocked stage and moves the running game onto it when pressed.

#include "frontend/SwallowsTouchesLayer.h"

class GameScene2;

/// Shows the new stage's picture in a frame with a "set sail" button. The scene pauses everything
/// before it opens it; the one press swaps the scene's background and title and resumes the game.
class StageUnlockLayer : public SwallowsTouchesLayer {
 public:
  static constexpr int kSailButtonTag = 1;

  /// Null when the layer cannot be initialised or its dialog and button cannot be made.
  static StageUnlockLayer* create(GameScene2* scene);
  /// Made by create only; public for the engine's auto-release helper.
  explicit StageUnlockLayer(GameScene2* scene) : scene_(scene) {}

  void setContent() override;
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent) override;

 private:
  void addStagePicture();

  GameScene2* scene_;  // the scene owns this pop-up as its child
  bool canPress_ = false;
};
