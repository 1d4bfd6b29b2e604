#pragma once
// What a tool fish does when it is caught: a burst of scatter bullets, a lightning link, a skill card
// that flies to its button, or a pay-out of the coins it carries.

namespace kelp {
class Node;
}  // namespace kelp

class CannonControler;
class Fish;

/// The tool-fish side of the cannon controller, which owns it and forwards to it.
class ToolFishEffects {
 public:
  /// The won card flies to its button at this many units per second.
  static constexpr float kCardSpeed = 700;
  static constexpr int kZOrderCard = 15;
  /// The card button of card n is this plus the tool type of its fish (n + 3).
  static constexpr int kCardButtonForToolType = 196;

  explicit ToolFishEffects(CannonControler& cannon) : cannon_(cannon) {}

  /// Marks the fish caught and sets off its tool's effect; a fish without a known tool just dies.
  void setToolFishDeadAction(Fish* fish);
  void jinbiToolFishDeadAnimaion(Fish* fish);
  void paopaoToolFishDeadAnimation(Fish* fish);
  /// One more use of the fish's card, whose picture flies from the fish to the card's button.
  void cardToolFishDeadAndShowCard(Fish* fish);
  void cardSpriteMoveActionDone(kelp::Node* card);

 private:
  CannonControler& cannon_;
};
