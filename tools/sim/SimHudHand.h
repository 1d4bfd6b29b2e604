#pragma once
// The bot's other hand, on the HUD between shots: it taps through a card guide (a player must, the
// guide lets nothing else through) and, when asked, spends the skill cards it holds and presses the top
// skills as soon as they are ready.

namespace kelp {
class TouchDispatcher;
}
class GameScene2;

class SimHudHand {
 public:
  SimHudHand(bool useCards, bool useSkills) : useCards_(useCards), useSkills_(useSkills) {}

  /// The hand's taps of one frame, sent before the frame is ticked.
  void play(GameScene2* scene, kelp::TouchDispatcher& touches);

 private:
  /// True when a guide was on screen and was tapped.
  bool tapThroughGuide(GameScene2* scene, kelp::TouchDispatcher& touches);
  /// True when a card was spent.
  bool useCard(GameScene2* scene, kelp::TouchDispatcher& touches);
  void useSkill(GameScene2* scene, kelp::TouchDispatcher& touches);

  bool useCards_;
  bool useSkills_;
};
