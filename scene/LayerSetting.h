#pragma once
// The in-game menu: the game freezes under a veil and a narrow bar slides in from the right with
// help, sound settings and home.

#include "engine/input/ControlButton.h"
#include "engine/scene/LayerColor.h"

class GameScene2;

/// Opened and closed by GameScene2 (showSettingLayer, closeSettingLayer). While it exists the scene is
/// frozen and the menu sees every touch first; a touch outside its buttons closes it, except one on the
/// settings button, which closes it itself.
class LayerSetting : public kelp::LayerColor {
 public:
  static constexpr int kHelpButtonTag = 104;
  static constexpr int kSettingButtonTag = 103;
  static constexpr int kReturnButtonTag = 101;
  static constexpr int kIconTag = 100;  // child of a menu button
  static constexpr float kBarWidth = 118;

  /// A menu over `scene`, entering with a slide when `slideIn`; null when it cannot be initialised.
  static LayerSetting* createLayer(GameScene2* scene, bool slideIn);
  /// Made by createLayer only; public for the engine's auto-release helper.
  LayerSetting(GameScene2* scene, bool slideIn) : scene_(scene), slideIn_(slideIn) {}

  void onEnter() override;
  /// Gone from the scene: the game goes on and the scene forgets the menu.
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool touchBegan(kelp::Touch* touch) override;

  void closeSettingLayer();
  /// Slides the bar out, then removes the menu; a second call changes nothing.
  void closeLayer();
  /// The action of the three menu buttons.
  void touchUpInsideAction(kelp::Object* sender, kelp::ControlEvent controlEvent);

  /// The node that slides, carrying the bar.
  kelp::Node* getPanel() const { return panel_; }

 private:
  bool build();
  void addMenuButton(kelp::Node* bar, int tag, const char* iconFrame, float y);
  bool isOnSettingsButton(const kelp::Vec2& point) const;
  void slideOutDone();

  int touchPriority_ = 0;
  GameScene2* scene_;  // the menu is the scene's child
  kelp::Node* panel_ = nullptr;
  bool slideIn_;
  bool closing_ = false;
};
