#pragma once
// The fishing scene's head-up display: the cannon bar, the multiplier and coin boxes, the top-left panel
// with the stage title and the grade, and the settings button.

#include "engine/base/Geometry.h"

namespace kelp {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace kelp

class DigitLable;
class GameScene2;

/// Builds the HUD onto the scene layer, piece by piece in the scene's order, and keeps the pieces that
/// change during play. Its buttons report to the scene's one button dispatcher.
class GameHud {
 public:
  // Children of the top-left panel.
  static constexpr int kCountdownPlateTag = 100;
  static constexpr int kCollectFaceTag = 101;

  explicit GameHud(GameScene2& scene);

  /// The batch node of the scene sheet that the HUD pieces draw through.
  void addSceneBatch();
  void addCannonBar();
  /// The multiplier box and its label.
  void addMultiplierBox();
  /// The coin box, the coin counter and the place where flying coins end.
  void addCoinBox();
  /// The top-left panel with the stage title, the countdown plate and the collect face; returned so
  /// that the free coins and the grade display can settle in it.
  kelp::Node* addTopLeftPanel();
  /// The grade badge in the panel: its progress ring and the grade label.
  void addGradeDisplay(kelp::Node* panel);
  void addSettingsButton();

  /// Shows the player's coins on the counter, keeping its left end in place.
  void showCoins();
  void showMultiplier();
  void showGrade();
  /// Makes the grade progress ring on `parent`.
  void createGradeRing(kelp::Node* parent);
  void setGradeProgress(float percentage);
  /// The ring's share of `win` coins toward the grade after `grade`; full at the top grade.
  static float gradeProgressPercentage(int win, int grade);
  /// Puts the current stage's title where the old one was.
  void replaceStageTitle();

  DigitLable* getCoinLabel() const { return coinLabel_; }
  kelp::ProgressTimer* getGradeProgress() const { return gradeProgress_; }
  kelp::Vec2 getCoinTarget() const { return coinTarget_; }

 private:
  GameScene2& scene_;  // owns this HUD
  kelp::Vec2 coinTarget_;
  DigitLable* coinLabel_ = nullptr;
  DigitLable* multiplierLabel_ = nullptr;
  DigitLable* gradeLabel_ = nullptr;
  kelp::ProgressTimer* gradeProgress_ = nullptr;
  kelp::Sprite* stageTitle_ = nullptr;
};
