#pragma once
// Turns the real time between two drawn frames into whole fixed steps of the game.

namespace kelp {

/// The game always advances by 1/60 s, so a seed and the input replay exactly. Real time is
/// collected until it makes whole steps; a stall (a slow frame, a return from the background) runs
/// at most kMaxCatchUpSteps steps and drops the rest, so it does not snowball.
class FixedStepClock {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr int kMaxCatchUpSteps = 5;

  /// Adds `seconds` of real time; the number of steps to run now.
  int advance(double seconds);
  /// How long after the last advance the next step is due. A loop with no step to run waits this
  /// long instead of drawing the same picture again.
  double secondsUntilNextStep() const;

 private:
  double accumulated_ = 0;
};

}  // namespace kelp
