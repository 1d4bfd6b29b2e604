#pragma once
// The sound settings dialog: a music switch and a sound-effects switch.

#include "frontend/SwallowsTouchesLayer.h"

#include "engine/base/Object.h"

namespace kelp {
class ControlButton;
class SpriteFrame;
}  // namespace kelp

/// Names of the two switches; the values are also their tags.
enum SettingChildNodeTag {
  kSettingMusic = 1,
  kSettingSound = 2,
};

/// Each switch takes effect and is stored (flushed) the moment it is pressed.
class SettingLayer : public SwallowsTouchesLayer {
 public:
  /// Null when the layer cannot be initialised.
  static SettingLayer* create();
  /// Made by create only; public for the engine's auto-release helper.
  SettingLayer() = default;
  /// Drops the dialog's sheet from the frame cache.
  ~SettingLayer() override;

  void setContent() override;
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent) override;

  /// A switch showing the stored state of the setting `tag` names, added to the dialog at `position`.
  kelp::ControlButton* createButtonWithTag(int tag, const kelp::Vec2& position);
  /// Flips, stores and applies the switch's setting, then shows its new face.
  void changeButtonBgFrame(kelp::ControlButton* button);

 private:
  // Held from the start: the sheet may leave the frame cache before the dialog does.
  kelp::Ref<kelp::SpriteFrame> onFace_;
  kelp::Ref<kelp::SpriteFrame> offFace_;
};
