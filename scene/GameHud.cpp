/*
 * Builds the pieces of the HUD from sprite frames and control buttons, and refreshes the ones that
 * change during play: coins, multiplier, grade, ring and stage title. The add methods put their
 * nodes into the scene's node tree; the members kept here are plain pointers into that tree, so a
 * refresh checks for null before it uses one. The buttons carry a tag and share one action,
 * GameScene2::touchUpInsideAction, which tells them apart by that tag. addSceneBatch has to run
 * before addCannonBar, whose base goes into that batch, and addGradeDisplay needs the panel that
 * addTopLeftPanel returns.
 */
#include "scene/GameHud.h"

#include "core/CUser.h"
#include "core/Common.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "core/DigitLable.h"
#include "scene/GameScene2.h"
#include "scene/SceneSprites.h"

using SceneSprites::frameSprite;

namespace {

constexpr unsigned kBatchCapacity = 29;

// Centres the digits about 0.05 label widths left of the parent's centre.
void centreInParent(DigitLable* label) {
  kelp::Node* parent = label->getParent();
  if (!parent) return;
  kelp::Size size = parent->getContentSize();
  // A label's position is the right end of its digits, hence the added share of the width. At
  // scale 1, a label 40 wide in a parent 100 wide gets x = 50 + 18 = 68 and covers 28 to 68.
  label->setPosition(size.width * 0.5f + label->getWidth() * 0.45f, size.height * 0.5f);
}

kelp::ControlHandler buttonAction() {
  return kelp::controlSelector(&GameScene2::touchUpInsideAction);
}

}  // namespace

GameHud::GameHud(GameScene2& scene) : scene_(scene) {}

void GameHud::addSceneBatch() {
  kelp::SpriteBatchNode* batch = kelp::SpriteBatchNode::createWithTexture(
      SceneSprites::sheetTexture("image/game_scene"), kBatchCapacity);
  // Stored even when null, so whoever fetches the batch checks it first, as addCannonBar does.
  scene_.setBatchNodeScene(batch);
  if (batch) scene_.addChild(batch, GameSceneZ::kHud);
}

void GameHud::addCannonBar() {
  float w = scene_.getWindowSize().width;
  if (kelp::Sprite* base = frameSprite("main_cannon_bg.png", w / 2, 37)) {
    if (kelp::Sprite* socket = frameSprite("main_cannon_num.png", base->getContentSize().width / 2, 37)) {
      base->addChild(socket);
    }
    // The base becomes a child of the batch and not of the scene, so without a batch the bar shows
    // only its two buttons.
    if (kelp::SpriteBatchNode* batch = scene_.getBatchNodeScene()) batch->addChild(base);
  }
  if (auto* up = Common::createImageBgBtn(&scene_, "main_cannon_add.png", GameSceneTag::kCannonUp,
                                          buttonAction(), &scene_, GameSceneZ::kHud)) {
    up->setPosition(w / 2 + 90, 37);
  }
  if (auto* down = Common::createImageBgBtn(&scene_, "main_cannon_sub.png", GameSceneTag::kCannonDown,
                                            buttonAction(), &scene_, GameSceneZ::kHud)) {
    down->setPosition(w / 2 - 90, 37);
  }
}

void GameHud::addMultiplierBox() {
  auto* box = Common::createImageBgBtn(&scene_, "main_sbg.png", GameSceneTag::kMultiplierBox, buttonAction(),
                                       &scene_, GameSceneZ::kHud);
  if (!box) return;
  box->setPosition(scene_.getWindowSize().width / 2 + 255, 28);
  multiplierLabel_ = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (multiplierLabel_) box->addChild(multiplierLabel_);
  // Comes after addChild because centring reads the parent's size: a label without a parent would
  // keep its old position.
  showMultiplier();
}

void GameHud::addCoinBox() {
  // The coin box takes presses like the other boxes, but pressing it does nothing.
  auto* box = Common::createImageBgBtn(&scene_, "main_cannon_coin.png", GameSceneTag::kCoinBox,
                                       buttonAction(), &scene_, GameSceneZ::kHud);
  if (!box) return;
  box->setPosition(scene_.getWindowSize().width / 2 - 255, 28);
  kelp::Size size = box->getContentSize();
  coinLabel_ = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (coinLabel_) {
    // The number goes in before the position is set, since the width used there depends on the
    // digits.
    coinLabel_->setSpecialDigitNum(CUser::getInstance()->getUserCoins(), "gd", nullptr);
    // Puts the left end of the digits at a fifth of the box. In a box 200 wide, digits 60 wide at
    // scale 1 get x = 40 + 60 = 100 and begin at 40.
    coinLabel_->setPosition(0.2f * size.width + coinLabel_->getWidth() * coinLabel_->getScale(),
                            size.height / 2);
    box->addChild(coinLabel_);
  }
  // Given in the scene's coordinates, like the box's own position. A box 200 wide at x 225 and
  // scale 1 gives 225 - 80 = 145.
  coinTarget_ = kelp::Vec2(box->getPositionX() - 0.4f * size.width * box->getScale(), box->getPositionY());
}

kelp::Node* GameHud::addTopLeftPanel() {
  auto* panel = kelp::ControlButton::create();
  panel->setPreferredSize(kelp::Size(218, 80));
  panel->setPosition(139, scene_.getWindowSize().height - 60);
  panel->setTag(GameSceneTag::kTopLeftPanel);
  panel->addTarget(&scene_, buttonAction(), kelp::kControlEventTouchUpInside);
  scene_.addChild(panel, GameSceneZ::kHud);
  if (kelp::Sprite* plate = frameSprite("main_lbg1.png", 128, 56)) {
    const char* title = Common::getSceneTitleFileName(Common::getInstance()->getSceneCurIndex());
    stageTitle_ = title ? frameSprite(title, 100, 15) : nullptr;
    if (stageTitle_) plate->addChild(stageTitle_, 0, GameSceneTag::kStageTitle);
    panel->addChild(plate);
  }
  if (kelp::Sprite* countdown = frameSprite("main_lbg2.png", 128, 18)) {
    panel->addChild(countdown, 0, kCountdownPlateTag);
  }
  // Sits on the same spot as the countdown plate; the two tags let each be found through the panel
  // alone.
  if (kelp::Sprite* collect = frameSprite("main_lbtn.png", 128, 18)) {
    if (kelp::Sprite* text = frameSprite("main_ltext.png", 99, 26)) collect->addChild(text);
    panel->addChild(collect, 0, kCollectFaceTag);
  }
  return panel;
}

void GameHud::addGradeDisplay(kelp::Node* panel) {
  kelp::Sprite* badge = frameSprite("main_lg_bg1.png", 40, 40);
  if (!badge) return;
  panel->addChild(badge);
  createGradeRing(badge);
  if (kelp::Sprite* face = frameSprite("main_lg_bg.png", 40, 40)) badge->addChild(face);
  gradeLabel_ = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (gradeLabel_) badge->addChild(gradeLabel_);
  showGrade();
}

void GameHud::addSettingsButton() {
  kelp::Sprite* back = kelp::Sprite::createWithSpriteFrameName("btn_bg.png");
  if (!back) return;
  auto* button = kelp::ControlButton::create();
  kelp::Size size = back->getContentSize();
  button->setPreferredSize(size);
  kelp::Vec2 centre(size.width / 2, size.height / 2);
  back->setPosition(centre);
  button->addChild(back);
  // The two icons share the centre and just one shows at a time. Starting with this one hidden
  // matters beyond looks: GameScene2::isMenuClosed takes the visible export icon as the sign that
  // the menu is closed.
  if (kelp::Sprite* collect = frameSprite("main_logo_collect.png", centre.x, centre.y)) {
    collect->setVisible(false);
    button->addChild(collect, 0, GameSceneTag::kSettingsCollect);
  }
  if (kelp::Sprite* open = frameSprite("main_logo_export.png", centre.x, centre.y)) {
    button->addChild(open, 0, GameSceneTag::kSettingsExport);
  }
  button->setTag(GameSceneTag::kSettings);
  button->addTarget(&scene_, buttonAction(), kelp::kControlEventTouchUpInside);
  button->setPosition(scene_.getWindowSize().width - 45, 40);
  scene_.addChild(button, GameSceneZ::kHud);
}

// Reached from GameScene2::update through changeGoldDigitLabel, so code that changes the player's
// coins need not touch the label.
void GameHud::showCoins() {
  if (!coinLabel_) return;
  // The label's position is the right end of its digits: keep the left end where it was.
  float left = coinLabel_->getPositionX() - coinLabel_->getWidth() * coinLabel_->getScale();
  // The left end has to be read before this call, which may change the width. With the right end
  // at 100 and digits 60 wide, left is 40; if the new number is 72 wide, the label moves to 112.
  coinLabel_->setSpecialDigitNum(CUser::getInstance()->getUserCoins(), "gd", nullptr);
  coinLabel_->setPositionX(left + coinLabel_->getWidth() * coinLabel_->getScale());
}

void GameHud::showMultiplier() {
  if (!multiplierLabel_) return;
  multiplierLabel_->setSpecialDigitNum(Common::getInstance()->getCurUserBei(), "m", nullptr);
  centreInParent(multiplierLabel_);
}

void GameHud::showGrade() {
  if (!gradeLabel_) return;
  gradeLabel_->setSpecialDigitNum(CUser::getInstance()->getUserGrade(), "m", nullptr);
  centreInParent(gradeLabel_);
}

float GameHud::gradeProgressPercentage(int win, int grade) {
  // At the top grade there is no next grade to measure against: the ring stays full.
  Common* common = Common::getInstance();
  if (grade >= common->getMaxGrade()) return 100;
  int need = common->getUpgradeNeedWinCoins(grade + 1);
  // A need of zero would divide by zero and a negative one would turn the share negative, so both
  // count as full.
  if (need <= 0) return 100;
  // The casts keep the fraction that integer division would drop: 150 of 600 coins gives 25, not
  // 0. Wins above the need give more than 100, as nothing here caps the result.
  return static_cast<float>(win) / static_cast<float>(need) * 100;
}

// Each call makes a new ring and points gradeProgress_ at it, leaving a ring made earlier where it
// is. The scene offers this to other code as createUserGradeDataRadial.
void GameHud::createGradeRing(kelp::Node* parent) {
  kelp::Sprite* ring = kelp::Sprite::createWithSpriteFrameName("main_lg_bg3.png");
  if (!ring) return;
  gradeProgress_ = kelp::ProgressTimer::create(ring);
  gradeProgress_->setType(kelp::ProgressTimerType::Radial);
  gradeProgress_->setMidpoint(kelp::Vec2(0.5f, 0.5f));
  gradeProgress_->setReverseDirection(false);
  gradeProgress_->setBarChangeRate(kelp::Vec2(0, 1));
  CUser* user = CUser::getInstance();
  gradeProgress_->setPercentage(gradeProgressPercentage(user->getWinCoinsThisGrade(), user->getUserGrade()));
  kelp::Size size = parent->getContentSize();
  gradeProgress_->setPosition(size.width / 2, size.height / 2);
  parent->addChild(gradeProgress_);
}

void GameHud::setGradeProgress(float percentage) {
  if (gradeProgress_) gradeProgress_->setPercentage(percentage);
}

void GameHud::replaceStageTitle() {
  if (!stageTitle_) return;
  // Position and parent are read before the removal, which detaches the sprite and may free it.
  kelp::Vec2 position = stageTitle_->getPosition();
  kelp::Node* parent = stageTitle_->getParent();
  stageTitle_->removeFromParentAndCleanup(true);
  const char* frame = Common::getSceneTitleFileName(Common::getInstance()->getSceneCurIndex());
  // Overwrites the pointer to the removed sprite in either case, so no stale title is left behind
  // when the stage has no title frame.
  stageTitle_ = frame ? frameSprite(frame, position.x, position.y) : nullptr;
  if (stageTitle_ && parent) parent->addChild(stageTitle_, 0, GameSceneTag::kStageTitle);
}
