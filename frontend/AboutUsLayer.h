#pragma once
// The about dialog of the in-game menu: who made the game and how to reach us.

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "frontend/SwallowsTouchesLayer.h"

class AboutUsLayer : public SwallowsTouchesLayer {
 public:
  /// The dialog's seven lines; the sixth, the contact line, stands beside the call button.
  static const std::array<const char*, 7> contents;

  /// Null when the layer cannot be initialised.
  static AboutUsLayer* create();
  /// Made by create only; public for the engine's auto-release helper.
  AboutUsLayer() = default;

  void setContent() override;
  /// The close button closes; the call button places the customer-service call.
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent) override;

  /// A left-aligned line of `text` whose left middle is at `position` on the dialog; its height, 0 when
  /// no font opens.
  float createLabel(const char* text, float fontSize, const kelp::Vec2& position,
                    const kelp::Color3B& colour);
};
