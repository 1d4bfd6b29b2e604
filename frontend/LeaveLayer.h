#pragma once
// The dialog the back key opens on the stage select: keep playing, or quit the game.

#include "frontend/SwallowsTouchesLayer.h"

class LeaveLayer : public SwallowsTouchesLayer {
 public:
  static constexpr int kContinueButtonTag = 1;
  static constexpr int kLeaveButtonTag = 2;

  /// Null when the layer cannot be initialised.
  static LeaveLayer* create();
  /// Made by create only; public for the engine's auto-release helper.
  LeaveLayer() = default;

  void setContent() override;
  /// Continue and close shut the dialog; leave ends the program.
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent) override;
};
