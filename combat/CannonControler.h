#pragma once
// Everything the player shoots with: the cannon sprite, the cannon table, aiming, the cost of a shot,
// the volleys, and the per-frame step that moves bullets, opens nets and settles catches.

#include <string>
#include <vector>

#include "combat/CannonData.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {
class Integer;
class Layer;
class Node;
class Sprite;
}  // namespace kelp

class Bullet;
class Fish;
class FishControler;
class SpecialBulletNode;
class WorldScreen;

/// The cannon and its shots. The fishing scene makes one with itself as the parent layer, hands it the
/// fish controller, calls init, then update every frame and fire2Point for every shot.
class CannonControler : public kelp::Object {
 public:
  /// Big-win tip on the parent layer.
  static constexpr int kTagWinTip = 311;
  /// While the upgrade tip (this tag) is up no big-win tip is shown.
  static constexpr int kTagUpgradeTip = 151;
  static constexpr int kZOrderWinTip = 16;
  /// The cannon label heights are given for cannons 1 to 17.
  static constexpr int kLabelHeights = 17;

  /// Ready, no special shot armed, fire speed 0.08, nothing in flight. `parent` is the layer the
  /// cannon and its tips stand on (the fishing scene).
  explicit CannonControler(kelp::Layer* parent);
  ~CannonControler() override;

  /// The per-frame combat step: bullets rebound or hit, nets catch, special bullets move and settle.
  virtual void update(float dt);
  virtual kelp::Array<Bullet>* getBullets() const { return bullets_.get(); }
  /// Retains the new list and releases the old one.
  virtual void setBullets(kelp::Array<Bullet>* bullets) { bullets_ = bullets; }
  virtual kelp::Array<SpecialBulletNode>* getSpecialBullets() const { return specialBullets_.get(); }
  virtual void setSpecialBullets(kelp::Array<SpecialBulletNode>* bullets) { specialBullets_ = bullets; }
  virtual FishControler* getFishControler() const { return fishControler_.get(); }
  /// Retains the new controller and releases the old one.
  virtual void setFishControler(FishControler* fishControler);
  /// Seconds per recoil half-stroke; also the scene's auto-fire interval.
  virtual float getFireSpeed() const { return fireSpeed_; }
  virtual void setFireSpeed(float seconds) { fireSpeed_ = seconds; }

  /// The screen told about unaffordable shots and big wins, and asked where bullets draw; null tells
  /// nothing, shows no tip and draws bullets on the parent layer.
  void setScreen(WorldScreen* screen) { screen_ = screen; }
  WorldScreen* getScreen() const { return screen_; }

  /// Reads the cannon table and puts cannon `cannonNumber` at the bottom centre at `zOrder`.
  void init(int cannonNumber, int zOrder);
  /// Cannon j's sprite with its multiplier label.
  kelp::Sprite* createCannonSprite(int j);
  /// Adds cannon j's multiplier label inside `cannonSprite` at the cannon's label height.
  void AddCannonMultiplePng(kelp::Sprite* cannonSprite, int j);
  /// Cannon j's frame name.
  std::string getCannonIcon(int j) const;
  int getBulletCountOneShoot() const;
  /// Sets `cost` to the shot's price; false, with the not-enough-coins tip and effect 7, when the
  /// player cannot pay it.
  bool canFire(int& cost);
  /// Switches to cannon j, unrotated and ready, and stores it in the settings.
  void changeCannonToGrade(int j);
  /// Steps the cannon up or down within the grade's range, wrapping around.
  void changeCannon(bool up);
  /// Pays for a shot and fires the current cannon's volley at `target` (world coordinates).
  void fire2Point(const kelp::Point& target);
  /// The end of the recoil.
  void callbackCannonDone();
  void nodeActionDoneAndRemoveSelf(kelp::Node* node);

  /// One draw from the base-coins table of the current cannon.
  int getCannonWinBaseCoins() const;
  /// The coin budget of one net.
  float getWinCoinsThisGrade() const;
  /// The shaped hit test of rectangle `rect` (drawn by `sprite`) against `fish`, `factor` widening the
  /// margin by a share of the rectangle's size.
  bool deleteCollide(const kelp::Rect& rect, kelp::Sprite* sprite, Fish* fish, float factor) const;
  /// Opens a net at `point`, finishes `bullet` and gives the net's catch rectangle.
  kelp::Sprite* showNet(const kelp::Point& point, Bullet* bullet, kelp::Rect& netRect);
  void netShowDone(kelp::Node* net);
  /// The big-win tip of an ordinary catch, when it is worth more than 100 coins.
  void showWinBigCoins(int coins, int spendCoins);
  /// Shows the big-win tip for `ratio` (catch / bullet cost), unless another tip is up.
  void showTipLayer(int ratio, int coins);
  void tipLayerFullScreenGoldsCallback(kelp::Object* value);
  /// Marks a tool fish caught and plays its death.
  void setToolFishDeadAction(Fish* fish);

  /// The tip type for a big-win ratio, or 0 when the ratio earns no tip.
  static int tipTypeForRatio(int ratio);
  /// The catch chance of a tool type per hit, out of 10000; 0 for an ordinary fish.
  static int toolFishCatchChance(int toolType);
  /// The base coins for cannon `cannonNumber` at a draw `x` in [0, 10000).
  static int baseCoinsForDraw(int cannonNumber, double x);

  int getCannonNumber() const { return cannonNumber_; }
  kelp::Sprite* getCannonSprite() const { return cannonSprite_.get(); }
  const kelp::Point& getCannonPosition() const { return cannonPosition_; }
  bool getReady() const { return ready_; }
  const std::vector<CannonData>& getCannonTable() const { return cannonTable_; }

 private:
  const CannonData& cannonData(int j) const;
  const CannonData& currentCannon() const;
  // The node that bullets and nets are drawn on: the screen's bullet layer, or the parent layer.
  kelp::Node* bulletLayer() const;
  // createCannonSprite, or kelp::AssetError when the cannon's frame is missing.
  kelp::Sprite* requireCannonSprite(int j);
  void recoil(float angle);
  void fireFan(const kelp::Point& muzzle, const kelp::Point& target, float degrees, int count, int share);
  void fireParallel(const kelp::Point& muzzle, const kelp::Point& target, float angle, float degrees,
                    int count, int share);
  void fireRebound(const kelp::Point& target, int cost);
  void addBullet(const kelp::Point& start, const kelp::Point& target, float angle, float degrees, int share);

  // A fish of this frame's sweep with its world-to-sprite transform, made once for all bullets.
  struct SweptFish {
    kelp::Ref<Fish> fish;
    kelp::AffineTransform worldToFish;
  };

  // The combat step, piece by piece.
  bool updateBullets();
  void updateSpecialBullets(float dt);
  void hitFishWithBullet(Bullet* bullet, Fish* fish);
  bool bulletHitsFish(Bullet* bullet, const kelp::Point& bulletAt, const kelp::Rect& bulletRect,
                      const SweptFish& swept) const;
  void settleToolFishHit(Fish* fish, Bullet* bullet);
  void catchInNet(kelp::Sprite* net, const kelp::Rect& netRect, Bullet* bullet);
  void settleSpecialHit(SpecialBulletNode* bullet, Fish* fish);
  void killFish(Fish* fish);
  // The fish controller's fish up to the first empty entry, held for the walk.
  std::vector<kelp::Ref<Fish>> liveFishes() const;
  static bool rollChance(int chance);

  kelp::Layer* parent_;
  WorldScreen* screen_ = nullptr;
  kelp::Ref<kelp::Sprite> cannonSprite_;
  kelp::Point cannonPosition_;
  kelp::Ref<kelp::Array<Bullet>> bullets_;
  kelp::Ref<kelp::Array<SpecialBulletNode>> specialBullets_;
  kelp::Ref<FishControler> fishControler_;
  float fireSpeed_ = 0.08f;
  int cannonNumber_ = 1;
  int cannonZOrder_ = 0;
  std::vector<CannonData> cannonTable_;
  kelp::Size screenSize_;
  bool ready_ = true;
  int scatterCoins_ = 0;
  kelp::Point reboundOrigin_;
};
