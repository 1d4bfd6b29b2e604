#pragma once
// The timed skills of the fishing scene's top bar: fast fire, auto fire and freeze. Each runs for five
// seconds and then recharges for twenty, and a radial shade shrinking over its button shows both.

namespace kelp {
class ControlButton;
class Node;
}  // namespace kelp

class GameScene2;

/// A top button is ready exactly while it is selected. The ends of a run and of a cooldown arrive
/// through the scene's call-backs (GameScene2::skillRunFinished and skillPrepared), which land here.
class TopSkillButtons {
 public:
  /// The radial shade on a button whose skill or cooldown runs.
  static constexpr int kOverlayTag = 125;
  static constexpr float kRunSeconds = 5;
  static constexpr float kCooldownSeconds = 20;
  static constexpr float kFastFireSpeed = 0.03f;
  static constexpr float kNormalFireSpeed = 0.08f;

  explicit TopSkillButtons(GameScene2& scene);

  /// Adds the fast-fire button, and with `all` the auto-fire and freeze buttons too, each ready, or
  /// recharging when `cooling`. Buttons that exist stay as they are.
  void addTopProgressButton(bool cooling, bool all);
  /// A press on a top button: starts its skill when it is ready; its guide finger goes for good.
  void use(kelp::ControlButton* button);
  /// Runs the shade over `button` for `seconds`, then ends the cooldown (`prepared`) or the run.
  void createAndRunRadialProgress(kelp::Node* button, bool prepared, float seconds);
  /// Five seconds after the press: the skill stops and the cooldown starts.
  void skillRunFinished(kelp::Node* button);
  /// The cooldown is over: the button is ready again.
  void skillPrepared(kelp::Node* button);
  /// Ends auto fire before its time (the coins ran out) and starts its cooldown at once; nothing
  /// while auto fire is off.
  void stopAutoFire();

 private:
  void addButton(int tag, const char* frame, float x, bool cooling);
  void startSkill(int tag);

  GameScene2& scene_;  // owns these skills
};
