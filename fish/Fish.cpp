/*
 * Builds a fish's sprite in one of three forms (plain, golden, or a tool container with the fish
 * inside) and runs its visual states on it. The factories set the type and the sprite first,
 * because the later steps read them. Hits and freezing do not move the fish: they change the speed
 * of the path action, found by its tag. The hit flash and the shark's show end in callbacks at the
 * tail of their action sequences, which restore the look.
 */
#include "fish/Fish.h"

#include <cstdio>
#include <string>

#include "core/Common.h"
#include "core/DigitLable.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/platform/Context.h"

namespace {

std::string frameName(int type) {
  char name[32];
  std::snprintf(name, sizeof name, "%d_01.png", type);
  return name;
}

// Holds for plain fish only: createFishSprite replaces it with 1.5 inside a tool container, and
// initFishShader with 2.0 for a golden fish.
float scaleOfType(int type) {
  if (type == 5) return 1.8f;
  if (type == Fish::kSharkType) return 1.6f;
  return 1.5f;
}

}  // namespace

Fish* Fish::create() {
  Fish* fish = kelp::makeAutoreleased<Fish>();
  fish->init();
  return fish;
}

Fish* Fish::createWithType(int type, int toolType, int winGold) {
  Fish* fish = create();
  fish->createFishSprite(type, toolType, winGold);
  if (!fish->getSprite()) return nullptr;
  fish->runSwimAction();
  return fish;
}

Fish* Fish::createGoldenFishWithType(int type, kelp::ShaderProgram* hitShader,
                                     kelp::ShaderProgram* goldenShader) {
  Fish* fish = create();
  fish->createFishSprite(type, 0, 0);
  if (!fish->getSprite()) return nullptr;
  fish->initFishShader(hitShader, goldenShader);
  fish->runSwimAction();
  return fish;
}

Fish::Fish() : Moving(MovingTypeFish) {}

Fish::~Fish() = default;

bool Fish::init() {
  hitBoxHeight_ = 0;
  hitBoxWidth_ = 0;
  return Moving::init();
}

void Fish::createFishSprite(int type, int toolType, int winGold) {
  kelp::Sprite* fishSprite = kelp::Sprite::createWithSpriteFrameName(frameName(type));
  if (!fishSprite) return;
  setFishType(type);
  setFishToolType(toolType);
  setWinGold(winGold);
  fishSprite->setScale(scaleOfType(type));
  if (toolType == 0) {
    setSprite(fishSprite);
    return;
  }
  // A tool fish is drawn outside the batch nodes, in a container that also carries its decoration.
  kelp::Sprite* container = kelp::Sprite::create();
  // The hit flash and the death look tint and fade the container; the fish inside must show them.
  container->setCascadeColorEnabled(true);
  container->setCascadeOpacityEnabled(true);
  const kelp::Size size = fishSprite->getContentSize();
  container->setContentSize(size);
  fishSprite->setPosition(size.width / 2, size.height / 2);
  container->addChild(fishSprite, 0, kContainedFishTag);
  // Comes before createFishTool, which fetches the container through getSprite.
  setSprite(container);
  fishSprite->setScale(1.5f);
  createFishTool();
}

void Fish::createFishTool() {
  kelp::Sprite* container = getSprite();
  kelp::Sprite* decoration = Common::getInstance()->getFishToolSprite(getFishToolType());
  if (!decoration) return;
  const int toolType = getFishToolType();
  const bool card = toolType >= 4 && toolType <= 6;
  const bool spins = (toolType >= 1 && toolType <= 3) || toolType == 7;
  if (card) decoration->setScale(0.9f);
  const kelp::Size size = container->getContentSize();
  // The jellyfish carries its tool in its bell, in the upper part of the frame.
  const float height = getFishType() == 10 ? size.height * 2 / 3 : size.height * 0.5f;
  decoration->setPosition(size.width * 0.5f, height);
  container->addChild(decoration, 1, kToolDecorationTag);
  if (toolType == 7) {
    if (DigitLable* label = DigitLable::create(Common::getInstance()->getNumberTexture())) {
      label->setSpecialDigitNum(getWinGold(), "gd", nullptr);
      // Shifts the label right by half its drawn width: in a frame 200 wide, a label 60 wide at
      // scale 1 goes to x = 130.
      label->setPosition(size.width * 0.5f + label->getWidth() * 0.5f * label->getScale(),
                         size.height * 0.5f);
      container->addChild(label, 1, kCoinLabelTag);
    }
  }
  // 30 degrees every 0.1 seconds makes a full turn in 1.2 seconds. The loop has no end of its own,
  // so removeFishAllChildNode stops it.
  if (spins) decoration->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(0.1f, 30)));
}

void Fish::initFishShader(kelp::ShaderProgram* hitShader, kelp::ShaderProgram* goldenShader) {
  hitShader_ = hitShader;
  goldenShader_ = goldenShader;
  setGolden(true);
  getSprite()->setScale(2.0f);
  getSprite()->setShaderProgram(goldenShader);
}

void Fish::runSwimAction() {
  char name[32];
  std::snprintf(name, sizeof name, "fish_%d", getFishType());
  kelp::Animation* animation = kelp::Context::current().animations().animationByName(name);
  if (!animation) return;
  kelp::Node* target = getFishToolType() != 0 ? getSprite()->getChildByTag(kContainedFishTag) : getSprite();
  kelp::Action* swim = kelp::RepeatForever::create(kelp::Animate::create(animation));
  swim->setTag(kSwimActionTag);
  target->runAction(swim);
}

void Fish::showFishHitedState(bool frozen) {
  // A hit during a flash is ignored: starting again would save a half-red colour as the one to
  // restore.
  if (flashRunning_) return;
  flashRunning_ = true;
  // Remembered because the freeze may be over when the flash ends, and the callback must not set a
  // speed that this hit never changed.
  frozenAtHit_ = frozen;
  kelp::Sprite* sprite = getSprite();
  if (!frozen) {
    if (kelp::Speed* path = getPathAction()) path->setSpeed(0.5f);
  }
  kelp::FiniteTimeAction* flash = nullptr;
  if (getGolden()) {
    sprite->setShaderProgram(hitShader_);
    flash = kelp::DelayTime::create(1.5f);
  } else {
    savedColor_ = sprite->getColor();
    flash = getFishCaughtColor();
  }
  sprite->runAction(kelp::Sequence::create(
      {flash, kelp::CallFuncN::create(this, kelp::callfuncNSelector(&Fish::callBackFinishHited))}));
}

void Fish::callBackFinishHited(kelp::Node* node) {
  if (getGolden()) {
    static_cast<kelp::Sprite*>(node)->setShaderProgram(goldenShader_);
  } else {
    node->setColor(savedColor_);
  }
  flashRunning_ = false;
  // A caught fish stays where its catch left it: a lightning link holds it still until it dies.
  if (!frozenAtHit_ && !getCaught()) {
    if (kelp::Speed* path = getPathAction()) path->setSpeed(1.0f);
  }
}

kelp::Speed* Fish::getPathAction() const {
  kelp::Sprite* sprite = getSprite();
  // Null without a sprite, without an action under the tag, or when that action is not a Speed;
  // the callers test for it.
  return sprite ? dynamic_cast<kelp::Speed*>(sprite->getActionByTag(kPathActionTag)) : nullptr;
}

void Fish::freezeOnPath() {
  if (kelp::Speed* path = getPathAction()) path->setSpeed(0);
}

kelp::TintTo* Fish::getFishCaughtColor() {
  return kelp::TintTo::create(1.0f, 255, 0, 0);
}

void Fish::getFishPositionAndSizeInfo(kelp::Point& point, float& width, float& height) {
  // Both sizes at 0 mean not computed yet. Later calls return the stored box, even if the sprite's
  // size has changed since.
  if (hitBoxWidth_ == 0 && hitBoxHeight_ == 0)
    calculateFishPositionAndSizeInfo(hitBoxPoint_, hitBoxWidth_, hitBoxHeight_);
  point = hitBoxPoint_;
  width = hitBoxWidth_;
  height = hitBoxHeight_;
}

void Fish::calculateFishPositionAndSizeInfo(kelp::Point& point, float& width, float& height) {
  // The box leaves out the fins and the tail, where a near miss should stay a miss.
  const kelp::Size size = getSprite()->getContentSize();
  height = 0.9f * size.height;
  width = 0.6f * size.width;
  // Here width and height are already the reduced ones: a 100 by 50 frame gives a box of 60 by 45
  // and the point (24, 18).
  point = kelp::Point(0.4f * width, 0.4f * height);
}

kelp::Rect Fish::getFishBoundRect() const {
  return getSprite()->boundingBox();
}

void Fish::doShowSharkAction() {
  if (sharkShown_) return;
  kelp::Sprite* sprite = getSprite();
  // The swim loop would go on changing the frame during the show; sharkAnctionDone starts it
  // again.
  sprite->stopActionByTag(kSwimActionTag);
  if (kelp::Animation* show = kelp::Context::current().animations().animationByName("shark")) {
    // Counts 0.1 seconds a frame, so 12 frames grow for 1.2 seconds. The Spawn lasts as long as
    // its longest part, which makes 0.2 seconds the minimum.
    const float growTime = static_cast<float>(show->getFrames().size()) * 0.1f;
    sprite->runAction(kelp::Sequence::create(
        {kelp::Spawn::create({kelp::ScaleTo::create(growTime, 2.5f), kelp::DelayTime::create(0.2f),
                              kelp::Animate::create(show)}),
         kelp::CallFuncO::create(this, kelp::callfuncOSelector(&Fish::sharkAnctionDone), this)}));
  }
  sharkShown_ = true;
}

void Fish::sharkAnctionDone(kelp::Object*) {
  // Undoes the growth to 2.5 by returning to the shark's value in scaleOfType.
  getSprite()->setScale(1.6f);
  runSwimAction();
}

void Fish::removeFishAllChildNode() {
  kelp::Sprite* sprite = getSprite();
  if (kelp::Ref<kelp::Node> decoration = sprite->getChildByTag(kToolDecorationTag)) {
    // The decoration is shared by every fish of its tool type: keep it whole for the next one.
    decoration->removeFromParentAndCleanup(false);
    // Removal without cleanup leaves the spin on the node, and a card still has its 0.9 scale;
    // both are cleared before the next fish gets it.
    decoration->stopAllActions();
    decoration->setScale(1.0f);
  }
  sprite->removeChildByTag(kCoinLabelTag, true);
}
