#pragma once
// Everything the player shoots with: the cannon sprite, the cannon table, aiming, the cost of a shot,
// the volleys, the per-frame step that moves bullets, opens nets and settles catches, and the special
// shots, tool fish and lightning links, whose work is done by helpers this controller owns.

#include <memory>
#include <string>
#include <vector>

#include "combat/CannonBulletType.h"
#include "combat/CannonData.h"
#include "combat/CatchRules.h"
#include "combat/LinkLightning.h"
#include "combat/SpecialShot.h"
#include "combat/ToolFishEffects.h"
#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {
class Integer;
class Layer;
class Node;
class Sprite;
class SpriteBatchNode;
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
  /// The line layer, where the blue lightning draws, stands under the fish on the parent layer.
  static constexpr int kZOrderLineLayer = 9;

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
  /// How many nets have opened since the controller was made (the browser's debug entry reads it).
  int getNetsOpened() const { return netsOpened_; }
  void netShowDone(kelp::Node* net);
  /// The big-win tip of an ordinary catch, when it is worth more than 100 coins.
  void showWinBigCoins(int coins, int spendCoins);
  /// Shows the big-win tip for `ratio` (catch / bullet cost), unless another tip is up.
  void showTipLayer(int ratio, int coins);
  void tipLayerFullScreenGoldsCallback(kelp::Object* value);
  /// Kills a caught fish: its death plays and pays, and the auto fire loses it as its target.
  void killFish(Fish* fish);
  /// The auto target died: the screen hides its marker.
  void autoTargetFishDead();

  // --- Special shots ---

  /// Arms the next shot with a CannonBulletType: the charge-up marker shows, the coins of the last
  /// special shot are forgotten and the cannon holds fire for half a second.
  void setCannonBulletType(int type);
  int getCannonBulletType() const { return specialShot_->getType(); }
  void showCannonPrepareAnimation() { specialShot_->showCannonPrepareAnimation(); }
  bool laserDeleteCollide(kelp::Sprite* laser, kelp::Sprite* fishSprite) const {
    return SpecialShot::laserDeleteCollide(laser, fishSprite);
  }
  /// The end of the laser's three seconds.
  void laserBulletActionDone(kelp::Node* laser) { specialShot_->laserBulletActionDone(laser); }
  /// An origin scatter bullet burst, or a bubble fish died: eight scatter bullets fly from it.
  void dispersedOriganBulletNodeCallBack(kelp::Node* bullet) {
    specialShot_->dispersedOriganBulletNodeCallBack(bullet);
  }
  /// One of the eight burst: eight sub-bullets fly from it.
  void dispersedBulletNodeCallBack(kelp::Node* bullet) { specialShot_->dispersedBulletNodeCallBack(bullet); }
  /// A line bullet left the screen without a hit.
  void lineBulletMoveOutScreen();
  /// A line bullet hit `fish` (a Fish): a golden link over the whole screen starts from it.
  void lineBulletMoveActionDone(kelp::Object* fish);

  // --- Tool fish and lightning links ---

  /// Marks a tool fish caught and sets off the effect of its tool type.
  void setToolFishDeadAction(Fish* fish) { toolFish_->setToolFishDeadAction(fish); }
  void jinbiToolFishDeadAnimaion(Fish* fish) { toolFish_->jinbiToolFishDeadAnimaion(fish); }
  void paopaoToolFishDeadAnimation(Fish* fish) { toolFish_->paopaoToolFishDeadAnimation(fish); }
  void shandianJinToolFishDeadAnimation(Fish* fish) { lineBulletMoveActionDone(fish, true, false); }
  void shandianLanToolFishDeadAnimation(Fish* fish) { lineBulletMoveActionDone(fish, false, false); }
  void cardToolFishDeadAndShowCard(Fish* fish) { toolFish_->cardToolFishDeadAndShowCard(fish); }
  /// The won card reached its button.
  void cardSpriteMoveActionDone(kelp::Node* card) { toolFish_->cardSpriteMoveActionDone(card); }
  /// Starts a golden or blue link from `fish`; a link still running ends first.
  void lineBulletMoveActionDone(Fish* fish, bool golden, bool wholeScreen) {
    link_->lineBulletMoveActionDone(fish, golden, wholeScreen);
  }
  void chooseBulletLinkDots(bool golden, bool wholeScreen) {
    link_->chooseBulletLinkDots(golden, wholeScreen);
  }
  /// One hop of the golden chain.
  void startToLineWithYellowType() { link_->startToLineWithYellowType(); }
  void startToLineWithBlueType() { link_->startToLineWithBlueType(); }
  /// The link ends: its fish die, its lightning goes, the tip shows, the buttons come back.
  void linkAllDotsDone() { link_->linkAllDotsDone(); }
  const LinkLightning& getLink() const { return *link_; }
  /// The batch drawn with the blue-line shader, where the blue lightning's rays go.
  kelp::SpriteBatchNode* getLineLayer() const { return link_->getLineLayer(); }

  /// The tip type for a big-win ratio, or 0 when the ratio earns no tip.
  static int tipTypeForRatio(int ratio) { return CatchRules::tipTypeForRatio(ratio); }
  /// The catch chance of a tool type per hit, out of 10000; 0 for an ordinary fish.
  static int toolFishCatchChance(int toolType) { return CatchRules::toolFishCatchChance(toolType); }
  /// The base coins for cannon `cannonNumber` at a draw `x` in [0, 10000).
  static int baseCoinsForDraw(int cannonNumber, double x) {
    return CatchRules::baseCoinsForDraw(cannonNumber, x);
  }
  /// The tip ratio that closes a laser or a link worth `coins`: 5, 8, 11 or 14.
  static int closingTipRatio(int coins) { return CatchRules::closingTipRatio(coins); }
  /// A node's position in world coordinates; a node taken off the screen keeps its last position.
  static kelp::Point worldPositionOf(const kelp::Node* node);

  int getCannonNumber() const { return cannonNumber_; }
  kelp::Sprite* getCannonSprite() const { return cannonSprite_.get(); }
  const kelp::Point& getCannonPosition() const { return cannonPosition_; }
  bool getReady() const { return ready_; }
  const std::vector<CannonData>& getCannonTable() const { return cannonTable_; }
  kelp::Layer* getParentLayer() const { return parent_; }
  int getCannonZOrder() const { return cannonZOrder_; }
  const kelp::Size& getScreenSize() const { return screenSize_; }
  int getScatterCoins() const { return scatterCoins_; }
  /// The node that bullets and nets are drawn on: the screen's bullet layer, or the parent layer.
  kelp::Node* bulletLayer() const;
  /// The fish controller's fish up to the first empty entry, held for the walk.
  std::vector<kelp::Ref<Fish>> liveFishes() const;
  /// Puts a special bullet in flight: on the bullet layer and in the special list.
  void addSpecialBullet(SpecialBulletNode* bullet);

 private:
  const CannonData& cannonData(int j) const;
  const CannonData& currentCannon() const;
  // createCannonSprite, or kelp::AssetError when the cannon's frame is missing.
  kelp::Sprite* requireCannonSprite(int j);
  void recoil(float angle);
  void fireFan(const kelp::Point& muzzle, const kelp::Point& target, float degrees, int count, int share);
  void fireParallel(const kelp::Point& muzzle, const kelp::Point& target, float angle, float degrees,
                    int count, int share);
  void fireRebound(const kelp::Point& target, int cost);
  void addBullet(const kelp::Point& start, const kelp::Point& target, float angle, float degrees, int share);

  // The combat step, piece by piece.
  bool updateBullets();
  void updateSpecialBullets(float dt);
  void hitFishWithBullet(Bullet* bullet, Fish* fish);
  // `local` is the bullet in the fish sprite's space.
  bool bulletHitsFish(Bullet* bullet, const kelp::Point& local, const kelp::Rect& bulletRect,
                      Fish* fish) const;
  void settleToolFishHit(Fish* fish, Bullet* bullet);
  void catchInNet(kelp::Sprite* net, const kelp::Rect& netRect, Bullet* bullet);
  void settleSpecialHit(SpecialBulletNode* bullet, Fish* fish);
  // The first card-3 drop: true (and the fish drops the card) while the player has never held card 3
  // and has played enough of the grade.
  bool dropFirstCard3(Fish* fish);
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
  std::unique_ptr<SpecialShot> specialShot_;
  std::unique_ptr<LinkLightning> link_;
  std::unique_ptr<ToolFishEffects> toolFish_;
  int netsOpened_ = 0;
};
