/*
 * Turns a target point into a paid volley and settles, frame by frame, what the shots hit. init
 * must run first, since it loads the cannon table and the resting position that every later shot
 * is measured from. fire2Point then charges the player and fills two lists, one of ordinary
 * bullets and one of special bullets, which update walks. A hit by an ordinary bullet opens a net,
 * and the net, a chance roll or a first card drop decides which fish go to the fish controller or
 * the tool-fish helper. The ready flag links firing, recoil, arming and cannon changes: while it
 * is false no shot starts.
 */
#include "combat/CannonControler.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "combat/Bullet.h"
#include "combat/CatchRules.h"
#include "combat/FishSweep.h"
#include "combat/ReboundBulletNode.h"
#include "combat/SpecialBulletNode.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/WorldScreen.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr const char* kCannonTableFile = "config/cannon.csv";

// Indexed by cannon number minus one, so cannon 1 uses 21 and cannon 17 uses 42.
constexpr int kLabelY[CannonControler::kLabelHeights] = {21, 26, 30, 33, 40, 33, 34, 34, 42,
                                                         26, 33, 24, 26, 20, 32, 28, 42};

// Sound effects by number.
constexpr int kEffectChangeCannon = 5;
constexpr int kEffectNoCoins = 7;
constexpr int kEffectFire = 17;

constexpr float kRecoilDistance = 10;
// Sideways distance between neighbouring bullets of a parallel volley, measured across the aim
// line.
constexpr float kParallelStep = 20;
constexpr float kFanStepDegrees = 20;
constexpr int kReboundVolley = 5;
constexpr float kReboundSpreadDegrees = 9;
constexpr float kReboundSpeed = 400;
constexpr float kReboundOriginRise = 30;

constexpr float kNetStartScale = 0.1f;
// Growing and staying add up to the net's half second on screen, which is also one full turn of a
// spinning net.
constexpr float kNetGrowSeconds = 0.2f;
constexpr float kNetStaySeconds = 0.3f;
constexpr float kSpinSeconds = 0.5f;
constexpr const char* kSpinningBullet = "ef_s_s_03.png";
constexpr const char* kOrbBullet = "ef_s_s_11.png";

constexpr int kSharkType = 18;
constexpr int kCatchCoinsForTip = 100;
constexpr int kScatterCoinsForTip = 200;
constexpr int kScatterTipRatio = 11;
// Grade progress above which a player who never held card 3 is given it by the next fish hit.
constexpr int kCard3DropProgress = 49;
constexpr int kCard3ToolType = 6;
constexpr float kArmingSeconds = 0.5f;

// The big-win ratio divides by a bullet's share of the shot; a shot cheaper than its bullet count
// leaves shares of 0, which count as 1.
int ratioOf(int coins, int spendCoins) {
  // Whole-number division: 250 coins won by a share of 20 give a ratio of 12.
  return coins / std::max(spendCoins, 1);
}

bool isPaused() {
  return Common::getInstance()->getIsPauseScreen();
}

}  // namespace

// The three helpers receive a reference to this controller and are owned by it, so they cannot
// outlive it.
CannonControler::CannonControler(kelp::Layer* parent)
    : parent_(parent),
      bullets_(kelp::Array<Bullet>::create()),
      specialBullets_(kelp::Array<SpecialBulletNode>::create()),
      specialShot_(std::make_unique<SpecialShot>(*this)),
      link_(std::make_unique<LinkLightning>(*this)),
      toolFish_(std::make_unique<ToolFishEffects>(*this)) {}

CannonControler::~CannonControler() = default;

void CannonControler::setFishControler(FishControler* fishControler) {
  fishControler_ = fishControler;
}

// The order matters: the table is read before the sprite is made, because the frame name comes
// from it, and the sprite joins the parent before its world position is taken. Calling init again
// rebuilds the table from empty instead of appending to it.
void CannonControler::init(int cannonNumber, int zOrder) {
  cannonNumber_ = cannonNumber;
  cannonZOrder_ = zOrder;
  screenSize_ = kelp::Context::current().director().getWinSize();
  const CSVTable table = ConfigInfo::getInstance()->getCannonConfig();
  cannonTable_.clear();
  for (std::size_t row = 0; row < table.size(); ++row) {
    cannonTable_.push_back(CannonData::fromRow(table, kCannonTableFile, row));
  }
  cannonSprite_ = requireCannonSprite(cannonNumber);
  // The pivot sits a fifth of the way up the sprite. Placing it at a fifth of the sprite's height
  // puts the upright cannon's lower edge exactly on the bottom of the screen, and aiming turns the
  // cannon about that point.
  cannonSprite_->setAnchorPoint({0.5f, 0.2f});
  cannonSprite_->setPosition(screenSize_.width * 0.5f, cannonSprite_->getContentSize().height * 0.2f);
  parent_->addChild(cannonSprite_.get(), zOrder);
  // Firing and recoil both use this stored point rather than the sprite's current position, which
  // is displaced while the cannon recoils.
  cannonPosition_ = worldPositionOf(cannonSprite_.get());
  reboundOrigin_ = cannonPosition_ + kelp::Point(0, kReboundOriginRise);
  link_->createLineLayer(parent_);
}

// A node's position is expressed in its parent's space, so the parent does the conversion. With no
// parent there is nothing to convert through and the raw position is returned.
kelp::Point CannonControler::worldPositionOf(const kelp::Node* node) {
  const kelp::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Cannon numbers start at 1 and table rows at 0: cannon 3 reads row 2, and a number of 0 reads row
// 0, like cannon 1.
const CannonData& CannonControler::cannonData(int j) const {
  // The grade rules keep the number inside the table; clamping keeps a stray number from reading past it.
  const int index = std::clamp(j, 1, static_cast<int>(cannonTable_.size())) - 1;
  return cannonTable_.at(index);
}

const CannonData& CannonControler::currentCannon() const {
  return cannonData(cannonNumber_);
}

// Returns null when the cannon's frame is not found, which requireCannonSprite turns into an
// error. A missing label frame is tolerated, and the cannon simply appears without it.
kelp::Sprite* CannonControler::createCannonSprite(int j) {
  kelp::Sprite* sprite = kelp::Sprite::createWithSpriteFrameName(cannonData(j).cannonFrame);
  if (sprite) AddCannonMultiplePng(sprite, j);
  return sprite;
}

kelp::Sprite* CannonControler::requireCannonSprite(int j) {
  kelp::Sprite* sprite = createCannonSprite(j);
  // Without its cannon the scene cannot be played: stop with the frame's name rather than crash.
  if (!sprite) throw kelp::AssetError("the cannon frame " + cannonData(j).cannonFrame + " is not loaded");
  return sprite;
}

void CannonControler::AddCannonMultiplePng(kelp::Sprite* cannonSprite, int j) {
  kelp::Sprite* label = kelp::Sprite::createWithSpriteFrameName(cannonData(j).multipleFrame);
  if (!label) return;
  const int height = kLabelY[std::clamp(j, 1, kLabelHeights) - 1];
  label->setPosition(cannonSprite->getContentSize().width * 0.5f, static_cast<float>(height));
  cannonSprite->addChild(label);
}

std::string CannonControler::getCannonIcon(int j) const {
  return cannonData(j).cannonFrame;
}

int CannonControler::getBulletCountOneShoot() const {
  return currentCannon().bulletsPerShot;
}

// Only checks and reports; fire2Point does the spending. The cost is filled in on refusal too, and
// having exactly the price is enough.
bool CannonControler::canFire(int& cost) {
  cost = currentCannon().baseCost * Common::getInstance()->getCurUserBei();
  if (CUser::getInstance()->getUserCoins() >= cost) return true;
  if (screen_) screen_->showNotEnoughCoins();
  Common::playEffect(kEffectNoCoins);
  return false;
}

// The position is read before the old sprite is dropped, so the new one stands in the same place.
// Ready is set directly because a recoil or arming sequence running on the old sprite was what
// would have set it, and that sprite is gone. The number is stored only after the new sprite
// exists.
void CannonControler::changeCannonToGrade(int j) {
  const kelp::Point position = cannonSprite_->getPosition();
  cannonSprite_->removeFromParentAndCleanup(true);
  cannonSprite_ = requireCannonSprite(j);
  cannonSprite_->setAnchorPoint({0.5f, 0.2f});
  cannonSprite_->setPosition(position);
  parent_->addChild(cannonSprite_.get(), cannonZOrder_);
  cannonNumber_ = j;
  ready_ = true;
  // A special shot armed on the old cannon stays armed, and marked, on the new one.
  if (getCannonBulletType() != CannonBulletTypeNormal && !parent_->getChildByTag(SpecialShot::kTagFlash)) {
    // Reached only when no child of the parent carries the flash tag, so a marker that is still up
    // is not doubled.
    showCannonPrepareAnimation();
  }
  Common::getInstance()->setUserCannonToSetting(j);
}

// Steps by one and wraps at the ends of the range. With a range of 3 to 7, going up from 7 gives 8
// and lands on 3, while going down from 3 gives 2 and lands on 7.
void CannonControler::changeCannon(bool up) {
  Common::playEffect(kEffectChangeCannon);
  int lowest = 0;
  int highest = 0;
  Common::getInstance()->getCurUserGradeCannonRange(lowest, highest);
  int next = cannonNumber_ + (up ? 1 : -1);
  if (next > highest) next = lowest;
  if (next < lowest) next = highest;
  // Switching stores the new number in the settings.
  changeCannonToGrade(next);
}

// Nothing is charged while the cannon is not ready, and an unaffordable shot returns before the
// cannon turns or recoils. An ordinary shot is paid for in full before its bullets are made.
void CannonControler::fire2Point(const kelp::Point& target) {
  if (!ready_) return;
  const int special = getCannonBulletType();
  int cost = 0;
  // A special shot is the card's: it costs nothing.
  if (special == CannonBulletTypeNormal) {
    if (!canFire(cost)) return;
    CUser::getInstance()->spendUserCoins(cost);
    CUser::getInstance()->addUpgradeWinCoins(cost);
  }

  const float angle = std::atan2(target.y - cannonPosition_.y, target.x - cannonPosition_.x);
  const float degrees = angle / kPi * 180;
  // The aim angle runs from the rightward axis, while the sprite is drawn pointing up. A target
  // straight above has 90 degrees and leaves the sprite at rotation 0; one directly to the right
  // gives 90.
  cannonSprite_->setRotation(90 - degrees);
  // The laser sweeps with every touch: it never recoils.
  if (special != CannonBulletTypeLaser) recoil(angle);
  if (special != CannonBulletTypeNormal) {
    specialShot_->fire(target);
    return;
  }

  const float height = cannonSprite_->getContentSize().height;
  // Bullets start one sprite height from the pivot along the aim line, not at the pivot itself.
  const kelp::Point muzzle = cannonPosition_ + kelp::Point(std::cos(angle), std::sin(angle)) * height;
  const int count = getBulletCountOneShoot();
  // The share does not affect the price already paid; it is the divisor for the big-win ratio.
  // Division drops the remainder: a cost of 10 over 3 bullets gives shares of 3. A count of 0
  // keeps the whole cost and avoids dividing by zero.
  const int share = count > 0 ? cost / count : cost;
  switch (cannonNumber_) {
    case 3:
    case 6:
      fireParallel(muzzle, target, angle, degrees, count, share);
      break;
    case 11:
    case 16:
      fireRebound(target, cost);
      break;
    default:
      fireFan(muzzle, target, degrees, count, share);
  }
}

// Blocks firing until both strokes end. At the default speed of 0.08 that is 0.16 seconds, after
// which callbackCannonDone makes the cannon ready again.
void CannonControler::recoil(float angle) {
  ready_ = false;
  const kelp::Point back = cannonPosition_ - kelp::Point(std::cos(angle), std::sin(angle)) * kRecoilDistance;
  cannonSprite_->runAction(kelp::Sequence::create(
      {kelp::MoveTo::create(fireSpeed_, back), kelp::MoveTo::create(fireSpeed_, cannonPosition_),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&CannonControler::callbackCannonDone))}));
  Common::playEffect(kEffectFire);
}

// Spreads the bullets evenly around the aim. A count of 3 gives a half of 1 and headings 20
// degrees to either side plus the aim itself; a count of 1 flies straight along the aim.
void CannonControler::fireFan(const kelp::Point& muzzle, const kelp::Point& target, float degrees, int count,
                              int share) {
  const int half = count / 2;
  for (int i = -half; i <= half; ++i) {
    const float heading = degrees + kFanStepDegrees * static_cast<float>(i);
    addBullet(muzzle, target, heading * kRadiansPerDegree, heading, share);
  }
}

// All bullets share one heading and differ only in where they start. A count of 2 gives steps of
// -20 and 20; a count of 3 adds the aim line between them.
void CannonControler::fireParallel(const kelp::Point& muzzle, const kelp::Point& target, float angle,
                                   float degrees, int count, int share) {
  const int half = count / 2;
  for (int i = -half; i <= half; ++i) {
    // An even volley leaves the aim line itself free.
    if (i == 0 && count % 2 == 0) continue;
    const float step = kParallelStep * static_cast<float>(i);
    // The offset is perpendicular to the aim. Aiming straight up, the sine is 1 and the cosine 0,
    // so a step of 20 moves the bullet 20 units to the right. The target shifts equally, which
    // keeps the paths parallel.
    const kelp::Point offset(step * std::sin(angle), -step * std::cos(angle));
    addBullet(muzzle + offset, target + offset, angle, degrees, share);
  }
}

// Here the angle is measured from straight up, because x is passed to atan2 before y; that is why
// the velocity takes its x from the sine and its y from the cosine. The five headings lie 18 and 9
// degrees to either side of the aim, plus the aim itself. The volley size is fixed and does not
// come from the table.
void CannonControler::fireRebound(const kelp::Point& target, int cost) {
  const float base =
      std::atan2(target.x - reboundOrigin_.x, target.y - reboundOrigin_.y) * kDegreesPerRadian -
      2 * kReboundSpreadDegrees;
  for (int i = 0; i < kReboundVolley; ++i) {
    // The remainder runs from 0 to 4, so the collide time is a random whole number from 2 to 6,
    // drawn separately for each bullet.
    ReboundBulletNode* bullet = ReboundBulletNode::createWithCollideTime(2 + static_cast<int>(lrand48() % 5));
    if (!bullet) continue;
    const float heading = (base + kReboundSpreadDegrees * static_cast<float>(i)) * kRadiansPerDegree;
    bullet->setSpeciaType(1);
    bullet->setPosition(reboundOrigin_);
    bullet->setVelocity(kelp::Vec2(std::sin(heading), std::cos(heading)) * kReboundSpeed);
    bullet->setSpendCoins(cost / kReboundVolley);
    addSpecialBullet(bullet);
  }
}

// The layer draws the bullet and the list gets it moved and settled each frame. Removal has to
// undo both, as the end of updateSpecialBullets does.
void CannonControler::addSpecialBullet(SpecialBulletNode* bullet) {
  bulletLayer()->addChild(bullet);
  specialBullets_->addObject(bullet);
}

// --- Special shots ---

void CannonControler::setCannonBulletType(int type) {
  specialShot_->arm(type);
  scatterCoins_ = 0;
  link_->resetLinkCoins();
  // Holds fire for the arming time; the delayed callback on the cannon sprite releases it.
  // Switching cannons during the wait also releases it.
  ready_ = false;
  cannonSprite_->runAction(kelp::Sequence::create(
      {kelp::DelayTime::create(kArmingSeconds),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&CannonControler::callbackCannonDone))}));
}

void CannonControler::lineBulletMoveOutScreen() {
  if (screen_) screen_->setCanTouchButton(true);
}

// An object that is not a Fish, or a null pointer, starts no link.
void CannonControler::lineBulletMoveActionDone(kelp::Object* fish) {
  // The line bullet's lightning always runs golden over the whole screen.
  if (auto* hit = dynamic_cast<Fish*>(fish)) lineBulletMoveActionDone(hit, true, true);
}

void CannonControler::addBullet(const kelp::Point& start, const kelp::Point& target, float angle,
                                float degrees, int share) {
  Bullet* bullet = Bullet::createWithPosition(start, target, currentCannon().bulletFrame, angle, degrees);
  // Keeps a bullet without a sprite out of the list, because updateBullets reads the sprite's
  // position without checking for null.
  if (!bullet->getSprite()) return;
  bullet->setSpendCoins(share);
  bulletLayer()->addChild(bullet->getSprite());
  bullets_->addObject(bullet);
}

void CannonControler::callbackCannonDone() {
  ready_ = true;
}

void CannonControler::nodeActionDoneAndRemoveSelf(kelp::Node* node) {
  node->removeFromParentAndCleanup(true);
}

kelp::Node* CannonControler::bulletLayer() const {
  kelp::Node* layer = screen_ ? screen_->getBulletLayer() : nullptr;
  return layer ? layer : parent_;
}

// --- The combat step ---

void CannonControler::update(float dt) {
  specialShot_->newStep();
  // When a spent bullet was dropped, the special bullets are neither moved nor settled in this
  // frame.
  if (!updateBullets()) return;
  updateSpecialBullets(dt);
}

// Returns a snapshot that holds a reference to each fish, so killing one during a walk can neither
// free it nor disturb the iteration. The caught flag may change meanwhile, which is why the walks
// test it again for each fish.
std::vector<kelp::Ref<Fish>> CannonControler::liveFishes() const {
  std::vector<kelp::Ref<Fish>> fishes;
  if (!fishControler_ || !fishControler_->getFishes()) return fishes;
  for (const kelp::Ref<Fish>& fish : *fishControler_->getFishes()) {
    if (!fish) break;
    fishes.push_back(fish);
  }
  return fishes;
}

// Each fish's world-to-sprite transform is computed once and reused for all bullets of the step.
// Returns false as soon as it drops a removed bullet, leaving later bullets for the next frame.
bool CannonControler::updateBullets() {
  const kelp::Point c0(0, 0), c1(0, screenSize_.height), c2(screenSize_.width, 0),
      c3(screenSize_.width, screenSize_.height);
  std::vector<FishSweep::Entry> swept;
  for (kelp::Ref<Fish>& fish : liveFishes()) {
    // A fish without a sprite has no space to test a bullet in and is left out. The sprite pointer
    // is fetched before the fish reference is moved into the entry, which then keeps the fish
    // alive.
    if (kelp::Sprite* sprite = fish->getSprite())
      swept.push_back({std::move(fish), sprite->worldToNodeTransform()});
  }
  const FishSweep sweep(std::move(swept), screenSize_);
  for (std::size_t i = 0; i < bullets_->count(); ++i) {
    Bullet* bullet = bullets_->objectAtIndex(i);
    // One dropped bullet ends the frame's step: the list has changed under the walk.
    if (bullet->getRemoved()) {
      bullets_->removeObjectAtIndex(i);
      return false;
    }
    const kelp::Point at = bullet->getSprite()->getPosition();
    // A bullet exactly on the border still counts as inside. One beyond it only rebounds in this
    // frame and is not tested against fish.
    if (at.x < 0 || at.x > screenSize_.width || at.y < 0 || at.y > screenSize_.height) {
      bullet->doBulletBounce(c0, c1, c2, c3);
      continue;
    }
    const kelp::Rect rect = bullet->geBulletRect();
    // Taken once before the hit tests, because a hit calls stopAction on the bullet.
    const kelp::Point world = worldPositionOf(bullet->getSprite());
    // Every hit shape lies in the fish sprite's positive quadrant; the sweep skips the fish whose
    // quadrant cannot hold the bullet.
    sweep.forEachCandidate(world, [&](const FishSweep::Entry& entry) {
      const kelp::Point local = entry.worldToFish.apply(world);
      if (!(local.x > 0 && local.y > 0) || entry.fish->getCaught()) return;
      if (bulletHitsFish(bullet, local, rect, entry.fish.get())) hitFishWithBullet(bullet, entry.fish.get());
    });
  }
  return true;
}

// Types 18, 5 and 11 use the rectangle test; the others compare centre distances in the fish
// sprite's own space, so the fish's rotation is already accounted for.
bool CannonControler::bulletHitsFish(Bullet* bullet, const kelp::Point& local, const kelp::Rect& bulletRect,
                                     Fish* fish) const {
  switch (fish->getFishType()) {
    case kSharkType:
      return deleteCollide(bulletRect, bullet->getSprite(), fish, 0.2f);
    case 5:
    case 11:
      return deleteCollide(bulletRect, bullet->getSprite(), fish, 0.6f);
    default: {
      kelp::Point point;
      float width = 0;
      float height = 0;
      fish->getFishPositionAndSizeInfo(point, width, height);
      // The allowed distance is 35% of the fish plus 40% of the bullet on each axis. A fish 100
      // wide and a bullet 20 wide meet when their centres are less than 35 + 8 = 43 apart.
      return std::fabs(point.x - local.x) - 0.4f * bulletRect.size.width < 0.35f * width &&
             std::fabs(point.y - local.y) - 0.4f * bulletRect.size.height < 0.35f * height;
    }
  }
}

// The net opens on every hit, but the fish that was struck decides how it settles. A tool fish is
// settled alone and a first card drop ends the matter; only otherwise does the net look for
// ordinary fish, and the struck one then competes for the budget like the rest.
void CannonControler::hitFishWithBullet(Bullet* bullet, Fish* fish) {
  bullet->setCaught(true);
  kelp::Rect netRect;
  kelp::Sprite* net = showNet(worldPositionOf(bullet->getSprite()), bullet, netRect);
  fish->showFishHitedState(isPaused());
  if (fish->getFishToolType() != 0) {
    settleToolFishHit(fish, bullet);
  } else if (!dropFirstCard3(fish)) {
    catchInNet(net, netRect, bullet);
  }
}

bool CannonControler::dropFirstCard3(Fish* fish) {
  CUser* user = CUser::getInstance();
  if (user->getUserRightCardCanUseTime(3) != -1 || user->getWinCoinsThisGrade() <= kCard3DropProgress)
    return false;
  // The tool type must be set before the dead action, which chooses its effect by that type.
  fish->setFishToolType(kCard3ToolType);
  setToolFishDeadAction(fish);
  return true;
}

void CannonControler::settleToolFishHit(Fish* fish, Bullet* bullet) {
  const int toolType = fish->getFishToolType();
  // Until the player has held card 1, a card-1 fish is a sure catch.
  const bool sure = toolType == 4 && CUser::getInstance()->getUserRightCardCanUseTime(1) == -1;
  // A sure catch skips the draw altogether. A failed roll leaves the fish swimming, though the
  // bullet is already spent.
  if (!sure && !rollChance(toolFishCatchChance(toolType))) return;
  setToolFishDeadAction(fish);
  if (toolType == 7) showWinBigCoins(fish->getWinGold(), bullet->getSpendCoins());
}

// Fills the budget greedily in list order. With a budget of 20 and prices 8, 15 and 5, the first
// is caught, the second would make 23 and is only shown as hit, and the third brings the total to
// 13. Reaching the budget exactly is not enough.
void CannonControler::catchInNet(kelp::Sprite* net, const kelp::Rect& netRect, Bullet* bullet) {
  const float budget = getWinCoinsThisGrade();
  float caught = 0;
  for (const kelp::Ref<Fish>& fish : liveFishes()) {
    // Tool fish are left alone here, since they are caught only by a direct hit and their own
    // chance. A null net fails the rectangle test for every fish, so it catches nothing.
    if (fish->getCaught() || fish->getFishToolType() != 0 || !deleteCollide(netRect, net, fish.get(), 0.6f)) {
      continue;
    }
    const float price = fishControler_->getFishPriceById(fish->getFishType());
    Common* common = Common::getInstance();
    if (fish->getFishType() == kSharkType && !common->getKilledShark()) {
      // A player's first shark is caught whatever the budget says.
      killFish(fish.get());
      common->setKilledShark();
      // The first shark still uses up budget, so it can leave nothing for the fish after it.
      caught += price;
    } else if (caught + price < budget) {
      killFish(fish.get());
      caught += price;
    } else {
      fish->showFishHitedState(isPaused());
    }
  }
  const int coins = static_cast<int>(caught * static_cast<float>(Common::getInstance()->getCurUserBei()));
  fishControler_->addGoldCircleFishCoins(coins);
  showWinBigCoins(coins, bullet->getSpendCoins());
}

void CannonControler::killFish(Fish* fish) {
  fishControler_->setFishDead(fish);
  if (fish->getAutoTarget()) autoTargetFishDead();
}

void CannonControler::autoTargetFishDead() {
  if (screen_) screen_->autoTargetFishDeadAndHideTip();
}

// Finished bullets are collected and removed after the walk, so the indexes stay valid. The count
// is read anew on each pass, so bullets appended during the walk are moved in the same step.
void CannonControler::updateSpecialBullets(float dt) {
  std::vector<kelp::Ref<SpecialBulletNode>> finished;
  const std::vector<kelp::Ref<Fish>> fishes = liveFishes();
  for (std::size_t i = 0; i < specialBullets_->count(); ++i) {
    kelp::Ref<SpecialBulletNode> bullet = specialBullets_->objectAtIndex(i);
    bullet->move(dt);
    if (bullet->getCanRemove()) {
      finished.push_back(bullet);
      continue;
    }
    for (const kelp::Ref<Fish>& fish : fishes) {
      // A special bullet settles with at most one fish per step, the first uncaught one in list
      // order that it touches.
      if (!fish->getCaught() && bullet->collideWithFish(fish.get())) {
        settleSpecialHit(bullet.get(), fish.get());
        break;
      }
    }
    if (scatterCoins_ > kScatterCoinsForTip) {
      showTipLayer(kScatterTipRatio, scatterCoins_);
      // Cleared even when showTipLayer declines to show a tip, so the next tip needs a fresh total
      // above 200.
      scatterCoins_ = 0;
    }
  }
  for (const kelp::Ref<SpecialBulletNode>& bullet : finished) {
    specialBullets_->removeObject(bullet.get());
    bullet->removeFromParentAndCleanup(true);
  }
}

// An ordinary fish dies without a budget or a roll once the bullet has had its bomb; before that,
// a rebound bullet only makes it show the hit.
void CannonControler::settleSpecialHit(SpecialBulletNode* bullet, Fish* fish) {
  if (!bullet->getCanCatchFish()) return;
  if (fish->getFishToolType() != 0) {
    if (dropFirstCard3(fish) || !rollChance(toolFishCatchChance(fish->getFishToolType()))) return;
    setToolFishDeadAction(fish);
    return;
  }
  if (!bullet->getHadBomb()) {
    if (bullet->getReboundType()) fish->showFishHitedState(isPaused());
    return;
  }
  const float price = fishControler_->getFishPriceById(fish->getFishType());
  killFish(fish);
  if (bullet->getReboundType()) {
    const int win = static_cast<int>(price * static_cast<float>(Common::getInstance()->getCurUserBei()));
    // Each fish a rebound bullet kills is judged for a tip by itself, without the 100-coin minimum
    // of showWinBigCoins. A price of 30 at a multiplier of 2 wins 60, and a share of 4 makes the
    // ratio 15.
    showTipLayer(ratioOf(win, bullet->getSpendCoins()), win);
  } else {
    scatterCoins_ += static_cast<int>(price);
  }
}

// --- Budgets, hit shapes, nets and tips ---

int CannonControler::getCannonWinBaseCoins() const {
  return baseCoinsForDraw(cannonNumber_, CatchRules::drawOutOf10000());
}

// Makes a fresh draw on each call, so a net must ask once and keep the answer. Cannon 1 uses the
// draw as it is. For the others, a base cost of 20, a draw of 30, a grade factor of 1.5 and 3
// bullets give 20 * 30 / 10 * 1.5 / 3 = 30 for each net.
float CannonControler::getWinCoinsThisGrade() const {
  const float base = static_cast<float>(getCannonWinBaseCoins());
  if (cannonNumber_ == 1) return base;
  const CannonData& cannon = currentCannon();
  const float grade = Common::getInstance()->getCurUserWinBei(CUser::getInstance()->getUserGrade());
  return static_cast<float>(cannon.baseCost) * base / 10 * grade / static_cast<float>(cannon.bulletsPerShot);
}

bool CannonControler::rollChance(int chance) {
  return CatchRules::drawOutOf10000() <= chance;
}

// Works in two stages: the rectangles must overlap, then the striking sprite's centre must lie
// within the fish's box, widened by a margin, in the fish's own space. A missing sprite on either
// side is a miss.
bool CannonControler::deleteCollide(const kelp::Rect& rect, kelp::Sprite* sprite, Fish* fish,
                                    float factor) const {
  kelp::Sprite* fishSprite = fish->getSprite();
  if (!sprite || !fishSprite) return false;
  kelp::Rect box = fish->getFishBoundRect();
  if (box.size.width > 50)
    box = CatchRules::shapedFishBox(box, fish->getFishType(), fishSprite->getRotation());
  if (!rect.intersectsRect(box)) return false;
  // For these two types overlapping rectangles are enough, so the factor has no effect on them.
  if (fish->getFishType() == 5 || fish->getFishType() == 11) return true;
  const kelp::Point local = fishSprite->convertToNodeSpace(worldPositionOf(sprite));
  // The factor applies to half the rectangle: one 100 wide with a factor of 0.6 widens the box by
  // 30 on each side.
  const float marginX = factor * rect.size.width / 2;
  const float marginY = factor * rect.size.height / 2;
  return local.x >= -marginX && local.x <= box.size.width + marginX && local.y >= -marginY &&
         local.y <= box.size.height + marginY;
}

// The bullet is finished even when the net's frame is missing. In that case the caller gets null
// and an empty rectangle, and the net is not counted.
kelp::Sprite* CannonControler::showNet(const kelp::Point& point, Bullet* bullet, kelp::Rect& netRect) {
  const CannonData& cannon = currentCannon();
  bullet->stopAction();
  kelp::Sprite* net = kelp::Sprite::createWithSpriteFrameName(cannon.netFrame);
  if (!net) {
    netRect = {point.x, point.y, 0, 0};
    return nullptr;
  }
  net->setPosition(point);
  net->setScale(kNetStartScale);
  if (cannon.bulletFrame == kSpinningBullet || cannon.bulletFrame == kOrbBullet) {
    net->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(kSpinSeconds, 360)));
  }
  const float scale = cannon.bulletFrame == kOrbBullet ? 2.5f : 1.2f;
  net->runAction(kelp::Sequence::create(
      {kelp::ScaleTo::create(kNetGrowSeconds, scale), kelp::DelayTime::create(kNetStaySeconds),
       kelp::CallFuncN::create(this, kelp::callfuncNSelector(&CannonControler::netShowDone))}));
  bulletLayer()->addChild(net);
  ++netsOpened_;
  // The catch is decided at once, over the middle of the fully grown net.
  const kelp::Size& size = net->getContentSize();
  // Computed from the final scale, since the sprite itself is still at a tenth of its size. A net
  // 100 wide at scale 1.2 catches over 96 units, 48 to each side of the point.
  netRect = {point.x - 0.4f * scale * size.width, point.y - 0.4f * scale * size.height,
             0.8f * scale * size.width, 0.8f * scale * size.height};
  return net;
}

void CannonControler::netShowDone(kelp::Node* net) {
  net->removeFromParentAndCleanup(true);
}

void CannonControler::showWinBigCoins(int coins, int spendCoins) {
  if (coins > kCatchCoinsForTip) showTipLayer(ratioOf(coins, spendCoins), coins);
}

// A tip that cannot be shown now is dropped, not queued: the ratio may earn none, or a win or
// upgrade tip may already be up.
void CannonControler::showTipLayer(int ratio, int coins) {
  const int type = tipTypeForRatio(ratio);
  if (type == 0 || parent_->getChildByTag(kTagWinTip) || parent_->getChildByTag(kTagUpgradeTip)) return;
  if (!screen_) return;
  kelp::Node* tip = screen_->makeWinTip(
      type, coins, this, kelp::callfuncOSelector(&CannonControler::tipLayerFullScreenGoldsCallback));
  if (tip) parent_->addChild(tip, kZOrderWinTip, kTagWinTip);
}

// The tip passes its coin count as an Integer object; a null or any other type is ignored.
void CannonControler::tipLayerFullScreenGoldsCallback(kelp::Object* value) {
  auto* count = dynamic_cast<kelp::Integer*>(value);
  if (count && screen_) screen_->showCoinShower(count->getValue());
}
