#pragma once
// The customer-service dialog of the stage select: a line of text and a call button.

#include "frontend/SwallowsTouchesLayer.h"

class ServiceLayer : public SwallowsTouchesLayer {
 public:
  static constexpr int kCallButtonTag = 1;

  /// Null when the layer cannot be initialised.
  static ServiceLayer* create();
  /// Made by create only; public for the engine's auto-release helper.
  ServiceLayer() = default;

  void setContent() override;
  /// The call button places the call and leaves the dialog open; close closes.
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent) override;
};
