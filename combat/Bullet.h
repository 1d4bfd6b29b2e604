#pragma once
// One ordinary shot of the cannon: a sprite flying straight at a fixed speed that rebounds from the
// screen border up to four times, and what the catch logic needs to know about it.

#include <string>

#include "engine/base/Geometry.h"
#include "fish/Moving.h"

/// An ordinary bullet. Its sprite is retained through Moving; the cannon's bullet list holds the bullet.
class Bullet : public Moving {
 public:
  /// Rebounds a bullet makes before the next exit removes it.
  static constexpr int kMaxRebounds = 4;
  /// 800 units per second.
  static constexpr float kSecondsPerUnit = 0.00125f;

  /// A bullet with the initial values and no sprite, auto-released.
  static Bullet* create();
  /// create(), setStartPoint(start), then initBulletSprite with the same arguments.
  static Bullet* createWithPosition(const kelp::Point& start, const kelp::Point& target,
                                    const std::string& frameName, float angleRadians, float angleDegrees);

  Bullet();

  virtual kelp::Point getStartPoint() const { return startPoint_; }
  virtual void setStartPoint(const kelp::Point& point) { startPoint_ = point; }
  virtual bool getCaught() const { return caught_; }
  virtual void setCaught(bool caught) { caught_ = caught; }
  virtual bool getRemoved() const { return removed_; }
  virtual void setRemoved(bool removed) { removed_ = removed; }
  virtual int getSpendCoins() const { return spendCoins_; }
  virtual void setSpendCoins(int coins) { spendCoins_ = coins; }

  /// Gives the bullet its sprite from the sheet frame and sends it off along the angle (the target is
  /// not used: the angle alone decides the flight).
  void initBulletSprite(const kelp::Point& start, const kelp::Point& target, const std::string& frameName,
                        float angleRadians, float angleDegrees);
  /// The unscaled content rectangle centred on the sprite's position, whatever its rotation.
  kelp::Rect geBulletRect() const;
  /// The bullet opened a net: its sprite leaves the screen and the combat step drops it.
  void stopAction();
  /// Rebounds from the screen border (c0 bottom-left, c1 top-left, c2 bottom-right, c3 top-right), or
  /// removes the bullet once it has rebounded four times.
  void doBulletBounce(const kelp::Point& c0, const kelp::Point& c1, const kelp::Point& c2,
                      const kelp::Point& c3);

 private:
  // Starts a straight leg of the travel distance along `vector` from the sprite's position.
  void runLeg(const kelp::Point& vector);
  void removeSprite();

  kelp::Point startPoint_;
  bool caught_ = false;
  bool removed_ = false;
  int spendCoins_ = 1;
  float travelDistance_ = 0;
  float secondsPerUnit_ = kSecondsPerUnit;
  int reboundCount_ = 0;
};
