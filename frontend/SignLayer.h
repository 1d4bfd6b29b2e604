#pragma once
// The daily sign-in pop-up: the seven days of the ladder, today's reward to collect.

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "frontend/SwallowsTouchesLayer.h"

/// Shows the ladder with the days before today stamped, today as the one button and the days after
/// plain. It has no close button: collecting stamps today, hands the reward code to the closed callback
/// and closes.
class SignLayer : public SwallowsTouchesLayer {
 public:
  static constexpr int kDays = 7;
  /// Tag of today's button.
  static constexpr int kTodayButtonTag = 1;

  /// The reward code of ladder day 1 to 7: above 99 a number of coins, else a card (tens digit the type,
  /// units digit the count). 0 outside the ladder.
  static int rewardForDay(int day);

  /// A pop-up for ladder day `day`; null when it cannot be initialised.
  static SignLayer* createWithDay(int day);
  /// Made by createWithDay only; public for the engine's auto-release helper.
  SignLayer() = default;
  /// Drops the pop-up's sheet from the frame cache.
  ~SignLayer() override;

  /// Called, once collected, with a kelp::Integer holding the reward code.
  void setClosedCallback(kelp::Object* target, kelp::CallFuncOSelector callback);
  int getDay() const { return day_; }

  void setContent() override;
  /// Collects today's reward: the button goes still and the stamp flies onto it.
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent controlEvent) override;
  /// The stamp grows in at the dialog's centre and settles on `point`.
  void showSignAnimation(const kelp::Vec2& point);
  /// Reports the reward and closes.
  void signAnimationDone();

 private:
  void addCell(int day, const kelp::Vec2& gap);

  int day_ = 0;
  kelp::Object* closedTarget_ = nullptr;  // the scene that opened the pop-up; it outlives it
  kelp::CallFuncOSelector closedCallback_ = nullptr;
};
