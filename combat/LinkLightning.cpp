/*
 * Freezes a group of fish, draws lightning between them and kills them together when it ends.
 * lineBulletMoveActionDone starts a link: it picks the fish, adds the triggering one last and
 * begins either a golden chain, which hops from fish to fish, or a blue star, whose rays all grow
 * at once. Sprite actions drive the later steps through callbacks on the cannon controller. Both
 * forms finish in linkAllDotsDone, which must run, or the fish stay frozen and marked as caught.
 */
#include "combat/LinkLightning.h"

#include <cmath>
#include <string>

#include "combat/CannonControler.h"
#include "core/Common.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/WorldScreen.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kEffectLinkStart = 13;
constexpr int kEffectHop = 14;
constexpr float kHubTurnPerSecond = 100;
constexpr float kFrameSeconds = 0.1f;
// A golden ray grows by this many of its own lengths per second.
constexpr float kGoldenGrowth = 20;
constexpr float kFadeSeconds = 0.25f;

bool strictlyOnScreen(const kelp::Point& p, const kelp::Size& screen) {
  return p.x > 0 && p.x < screen.width && p.y > 0 && p.y < screen.height;
}

// The two-frame flicker of the hubs and rays, repeated for as long as the sprite lives.
void flicker(kelp::Sprite* sprite, const char* prefix) {
  if (kelp::Animation* frames = Common::createAnimationWithFileNames(prefix, 1, 2, nullptr, kFrameSeconds)) {
    sprite->runAction(kelp::RepeatForever::create(kelp::Animate::create(frames)));
  }
}

}  // namespace

void LinkLightning::createLineLayer(kelp::Node* parent) {
  blueLineShader_ =
      kelp::ShaderProgram::createWithFiles("fishes/blue_line_bullet.vsh", "fishes/blue_line_bullet.fsh");
  // Attribute locations are bound before linking, since a binding made later has no effect until
  // the next link.
  blueLineShader_->addStandardAttributes();
  blueLineShader_->link();
  blueLineShader_->updateUniforms();
  const std::string sheet = Common::getPathWithFileName("image/bullet", true);
  kelp::Texture2D* texture = kelp::Context::current().textures().addImage(sheet);
  if (!texture) throw kelp::AssetError("cannot load the bullet sheet " + sheet + " for the line layer");
  lineLayer_ = kelp::SpriteBatchNode::createWithTexture(texture, kLineLayerCapacity);
  lineLayer_->setShaderProgram(blueLineShader_.get());
  parent->addChild(lineLayer_.get(), CannonControler::kZOrderLineLayer);
}

void LinkLightning::lineBulletMoveActionDone(Fish* fish, bool golden, bool wholeScreen) {
  if (!fish || !fish->getSprite()) return;
  // Choosing may first end a running link and kill its fish, so this reference keeps the trigger
  // alive throughout.
  const kelp::Ref<Fish> trigger(fish);
  // Caught before the choice: it is never chosen, and no other shot takes it while the link runs.
  fish->setCaught(true);
  chooseBulletLinkDots(golden, wholeScreen);
  // Added after the choice, which clears the lists and counts fishes_ against its quota. Being
  // last also makes the trigger the golden chain's first hub.
  fishes_.push_back(trigger);
  fish->setFishGoldMoveDone(false);
  fish->freezeOnPath();
  pointsA_.push_back(CannonControler::worldPositionOf(fish->getSprite()));
  scales_.push_back(sizeFactor(fish));
  Common::playEffect(kEffectLinkStart);
  if (golden) {
    startToLineWithYellowType();
  } else {
    fish->removeFishAllChildNode();
    startToLineWithBlueType();
  }
}

void LinkLightning::chooseBulletLinkDots(bool golden, bool wholeScreen) {
  // The link state is shared: a link still running ends now rather than leave its fish held.
  if (isRunning()) linkAllDotsDone();
  pointsA_.clear();
  pointsB_.clear();
  scales_.clear();
  coins_ = 0;
  const std::vector<kelp::Ref<Fish>> fishes = cannon_.liveFishes();
  // The share is taken of all live fish, including those the loop then skips, and is rounded down.
  // The trigger comes on top of this number.
  const int wanted = wholeScreen ? static_cast<int>(static_cast<float>(fishes.size()) * kWholeScreenShare)
                                 : (golden ? kGoldenFish : kBlueFish);
  FishControler* controler = cannon_.getFishControler();
  // Dearer fish wait here and only fill places the cheap ones leave: with 10 wanted, 6 cheap and 7
  // dear, all 6 and the first 4 dear are taken. The plain pointers stay valid because the fishes
  // list holds references.
  std::vector<Fish*> dear;
  for (const kelp::Ref<Fish>& fish : fishes) {
    if (static_cast<int>(fishes_.size()) >= wanted) break;
    if (fish->getCaught() || fish->getFishToolType() != 0 || !fish->getSprite() ||
        !strictlyOnScreen(CannonControler::worldPositionOf(fish->getSprite()), cannon_.getScreenSize())) {
      continue;
    }
    if (controler->getFishPriceById(fish->getFishType()) <= kCheapPrice) {
      take(fish.get(), golden);
    } else {
      dear.push_back(fish.get());
    }
  }
  for (Fish* fish : dear) {
    if (static_cast<int>(fishes_.size()) >= wanted) break;
    take(fish, golden);
  }
}

// Each fish adds one point and one scale together, so both lists share the same index.
void LinkLightning::take(Fish* fish, bool golden) {
  fishes_.emplace_back(fish);
  fish->freezeOnPath();
  fish->setCaught(true);
  fish->setFishGoldMoveDone(false);
  (golden ? pointsA_ : pointsB_).push_back(CannonControler::worldPositionOf(fish->getSprite()));
  scales_.push_back(sizeFactor(fish));
  coins_ += static_cast<int>(cannon_.getFishControler()->getFishWinPriceById(fish->getFishType()));
}

float LinkLightning::sizeFactor(const Fish* fish) {
  const kelp::Sprite* sprite = fish->getSprite();
  // Width on screen in units of 100: a sprite 150 wide at scale 0.8 gives 1.2.
  return sprite->getContentSize().width * sprite->getScaleX() / 100;
}

// Draws one hop per call and removes the point it leaves. For points p1, p2 and trigger t, the
// calls put hubs at t, p2 and p1, with rays t to p2 and p2 to p1; the last call finds one point
// and ends the link.
void LinkLightning::startToLineWithYellowType() {
  // Nothing is left to hop to once the link has ended.
  if (pointsA_.empty()) return;
  const kelp::Point hub = pointsA_.back();
  addHub(hub, scales_.back());
  Common::playEffect(kEffectHop);
  if (pointsA_.size() == 1) {
    linkAllDotsDone();
    return;
  }
  const kelp::Point next = pointsA_[pointsA_.size() - 2];
  kelp::Sprite* ray = addRay(hub, next, 1, cannon_.bulletLayer());
  pointsA_.pop_back();
  scales_.pop_back();
  // The next hop hangs on the ray's action, so without a ray nothing would ever finish the link.
  if (!ray) {
    linkAllDotsDone();
    return;
  }
  // Time grows with distance, which keeps the speed even: a frame 50 high reaching 400 away
  // stretches to 8 and takes 8 / 20 = 0.4 seconds.
  const float stretch = hub.distance(next) / ray->getContentSize().height;
  ray->runAction(kelp::Sequence::create(
      {kelp::ScaleTo::create(stretch / kGoldenGrowth, 1, stretch),
       kelp::CallFunc::create(&cannon_,
                              kelp::callfuncSelector(&CannonControler::startToLineWithYellowType))}));
}

void LinkLightning::startToLineWithBlueType() {
  // Also protects the scale range below, which needs at least one entry.
  if (!isRunning()) return;
  std::vector<kelp::Point> star = pointsB_;
  // Leaves out the trigger's scale, the last one, so the widths match the chosen points one to
  // one.
  std::vector<float> widths(scales_.begin(), scales_.end() - 1);
  if (star.size() < 2) {
    // Too few chosen fish for a star: the triggering fish joins it.
    star.insert(star.begin(), pointsA_.back());
    widths.insert(widths.begin(), scales_.back());
  }
  const kelp::Point hubAt = star.back();
  kelp::Sprite* hub = addHub(hubAt, scales_.back());
  kelp::Node* layer = cannon_.getLineLayer();
  if (!layer) layer = cannon_.bulletLayer();
  kelp::Sprite* last = nullptr;
  // Stops before the last point, which is the hub itself: five points give four rays.
  for (std::size_t i = 0; i + 1 < star.size(); ++i) {
    kelp::Sprite* ray = addRay(hubAt, star[i], widths[i], layer);
    if (!ray) continue;
    last = ray;
    ray->runAction(
        kelp::ScaleTo::create(kBlueGrowSeconds, 1, hubAt.distance(star[i]) / ray->getContentSize().height));
  }
  // The star's end rides on its last ray, or on the hub when there is no ray.
  kelp::Node* timer = last ? static_cast<kelp::Node*>(last) : hub;
  if (!timer) {
    linkAllDotsDone();
    return;
  }
  // This runs alongside the ray's growth, so the delay has to cover both the growing and the
  // holding time.
  timer->runAction(kelp::Sequence::create(
      {kelp::DelayTime::create(kBlueGrowSeconds + kBlueHoldSeconds),
       kelp::CallFunc::create(&cannon_, kelp::callfuncSelector(&CannonControler::linkAllDotsDone))}));
}

void LinkLightning::linkAllDotsDone() {
  pointsA_.clear();
  pointsB_.clear();
  scales_.clear();
  std::vector<kelp::Ref<Fish>> fishes;
  // Emptied before any fish is killed, so code reached from killFish cannot change the list being
  // walked.
  fishes.swap(fishes_);
  for (const kelp::Ref<Fish>& fish : fishes) cannon_.killFish(fish.get());
  fadeOutLightning();
  const int coins = coins_;
  coins_ = 0;
  cannon_.showTipLayer(CannonControler::closingTipRatio(coins), coins);
  if (WorldScreen* screen = cannon_.getScreen()) screen->setCanTouchButton(true);
}

kelp::Sprite* LinkLightning::addHub(const kelp::Point& at, float scale) {
  kelp::Sprite* hub = kelp::Sprite::createWithSpriteFrameName(kHubFrame);
  if (!hub) return nullptr;
  hub->setPosition(at);
  hub->setScale(scale);
  flicker(hub, "ef_t04_0");
  hub->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(1, kHubTurnPerSecond)));
  cannon_.bulletLayer()->addChild(hub, 1);
  lightning_.emplace_back(hub);
  return hub;
}

// The ray starts flat at its origin, and the caller adds the action that stretches it to the
// target.
kelp::Sprite* LinkLightning::addRay(const kelp::Point& from, const kelp::Point& to, float scaleX,
                                    kelp::Node* layer) {
  kelp::Sprite* ray = kelp::Sprite::createWithSpriteFrameName(kRayFrame);
  if (!ray) return nullptr;
  // Anchored at the bottom middle, so growing in height extends the ray away from its start only.
  ray->setAnchorPoint({0.5f, 0});
  ray->setPosition(from);
  // Converts a counterclockwise angle from the x axis into a clockwise turn from upright: a target
  // straight above gives 0, one to the right gives 90.
  ray->setRotation(90 - std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian);
  ray->setScaleX(scaleX);
  ray->setScaleY(0);
  flicker(ray, "ef_t5_0");
  layer->addChild(ray, 0);
  lightning_.emplace_back(ray);
  return ray;
}

void LinkLightning::fadeOutLightning() {
  // Only this link's own sprites go: the bullets, nets and special bullets sharing the layers fly on.
  for (const kelp::Ref<kelp::Sprite>& sprite : lightning_) {
    // Also cancels a pending hop or end timer, which could otherwise fire into the next link.
    sprite->stopAllActions();
    sprite->runAction(
        kelp::Sequence::create({kelp::FadeOut::create(kFadeSeconds), kelp::RemoveSelf::create()}));
  }
  lightning_.clear();
}
