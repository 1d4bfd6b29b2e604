#pragma once
// Turns the real time between loop turns into fixed steps for the window's frame loop.

namespace kelp {

/// Counts the fixed steps that real time makes due. A turn of the loop with no step due draws
/// nothing and waits secondsUntilNextStep(), so a loop that vsync does not hold does not spin.
class FramePacer {
 public:
  /// Steps of `step` seconds; at most `maxCatchUp` per turn, so a stall does not snowball.
  FramePacer(double step, int maxCatchUp);

  /// Adds `seconds` of real time; the number of steps due now. After a stall longer than the
  /// catch-up allows, the rest of the stall is dropped rather than carried forward.
  int advance(double seconds);
  /// How long until the next step is due, from the last advance.
  double secondsUntilNextStep() const;

 private:
  double step_;
  int maxCatchUp_;
  double accumulated_ = 0;
};

}  // namespace kelp
