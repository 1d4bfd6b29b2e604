#pragma once
// The special shot that a skill card arms: the charge-up marker on the cannon, the laser that sweeps
// with the cannon for three seconds (and its finger hint), and the launch of the scatter and line
// bullets with the two bursts of a scatter shot.

#include "engine/base/Geometry.h"

namespace kelp {
class Node;
class Sprite;
}  // namespace kelp

class CannonControler;

/// The special-shot side of the cannon controller, which owns it and forwards to it.
class SpecialShot {
 public:
  /// The marker on the cannon sprite.
  static constexpr int kTagMarker = 301;
  /// The laser on the parent layer, or the muzzle flash on the cannon sprite.
  static constexpr int kTagFlash = 302;
  /// The finger hint on the parent layer.
  static constexpr int kTagFinger = 303;
  static constexpr const char* kLaserFrame = "ef_s_s_13.png";
  static constexpr const char* kMuzzleFlashFrame = "ef_f01.png";
  static constexpr float kLaserSeconds = 3;

  explicit SpecialShot(CannonControler& cannon) : cannon_(cannon) {}

  /// Stores the CannonBulletType of the next shot, shows the marker and forgets the laser's coins.
  void arm(int type);
  int getType() const { return type_; }
  /// Puts a new charge-up marker on the cannon sprite, replacing one already there.
  void showCannonPrepareAnimation();
  /// The special shot at `target` (world coordinates), the cannon already turned to it.
  void fire(const kelp::Point& target);
  /// The laser's hit test: `fishSprite` lies on the beam.
  static bool laserDeleteCollide(kelp::Sprite* laser, kelp::Sprite* fishSprite);
  void laserBulletActionDone(kelp::Node* laser);
  void dispersedOriganBulletNodeCallBack(kelp::Node* bullet);
  void dispersedBulletNodeCallBack(kelp::Node* bullet);
  /// A new combat step: the scatter's pop may sound again.
  void newStep() { popPlayed_ = false; }
  int getLaserCoins() const { return laserCoins_; }

 private:
  void showFingerHint();
  void startLaser();
  void showMuzzleFlash(const kelp::Point& at);
  void sweepLaser();
  void launchScatter(const kelp::Point& target);
  void launchLine(const kelp::Point& target);
  // Eight bursts in one frame are one sound.
  void playPop();

  CannonControler& cannon_;
  int type_ = 0;
  int laserCoins_ = 0;
  bool popPlayed_ = false;
};
