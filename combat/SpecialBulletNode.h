#pragma once
// The family of bullets that move themselves every frame, bounce inside the screen, test their own
// collisions with fish and burst.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/nodes/Sprite.h"

class Fish;

/// A self-moving bullet sprite. The combat step calls move(dt), asks collideWithFish for a hit and
/// removes the bullet once it reports getCanRemove.
class SpecialBulletNode : public kelp::Sprite {
 public:
  /// A velocity component slower than this is pushed back up to it, so no bullet crawls along a wall.
  static constexpr float kMinSpeed = 50;

  /// Moves by velocity × dt, bounces off the screen border and keeps both velocity components up to
  /// the minimum speed. Does nothing once the lives are used up.
  virtual void move(float dt);
  /// True when the bullet hits `fish`; the base hits nothing.
  virtual bool collideWithFish(Fish* fish);
  /// The burst; the base has none.
  virtual void runBombAnimation() {}

  virtual bool getCanRemove() const { return canRemove_; }
  virtual void setCanRemove(bool canRemove) { canRemove_ = canRemove; }
  virtual bool getCanCatchFish() const { return canCatchFish_; }
  virtual void setCanCatchFish(bool canCatch) { canCatchFish_ = canCatch; }
  virtual bool getReboundType() const { return reboundType_; }
  virtual void setReboundType(bool rebound) { reboundType_ = rebound; }
  virtual bool getHadBomb() const { return hadBomb_; }
  virtual void setHadBomb(bool hadBomb) { hadBomb_ = hadBomb; }
  virtual int getSpendCoins() const { return spendCoins_; }
  virtual void setSpendCoins(int coins) { spendCoins_ = coins; }
  virtual int getSpeciaType() const { return speciaType_; }
  virtual void setSpeciaType(int type) { speciaType_ = type; }

  /// The end of a burst: the combat step may remove the bullet.
  void bombAnimationDone();
  /// The sprite from a sheet frame; records the screen size.
  bool initWithFileName(const std::string& frameName);

  int getLives() const { return lives_; }
  void setLives(int lives) { lives_ = lives; }
  void setCountsWalls(bool counts) { countsWalls_ = counts; }
  const kelp::Vec2& getVelocity() const { return velocity_; }
  void setVelocity(const kelp::Vec2& velocity) { velocity_ = velocity; }

 protected:
  /// The shared part of every collision test: lives left, a fish that is not the last one hit, and the
  /// bullet inside the middle 60 percent of the fish's bounding box. A hit makes it the last fish.
  bool touchesFish(Fish* fish);
  const kelp::Size& screenSize() const { return screenSize_; }
  /// The fish hit last; only to hand on at once, since it may be gone by a later frame.
  Fish* getLastFish() const { return lastFish_; }

 private:
  // Keeps the bullet inside [0, limit] on one axis; true when it bounced.
  bool bounceAxis(float& position, float& velocity, float limit);
  void bouncedOffWall();

  bool canRemove_ = false;
  bool canCatchFish_ = false;
  bool reboundType_ = false;
  bool hadBomb_ = false;
  int spendCoins_ = 1;
  int speciaType_ = 0;
  int lives_ = 0;
  bool countsWalls_ = false;
  kelp::Vec2 velocity_;
  kelp::Size screenSize_;
  // Only compared with the next fish, never followed: the fish may be gone by then.
  Fish* lastFish_ = nullptr;
};
