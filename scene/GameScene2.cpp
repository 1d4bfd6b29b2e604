#include "scene/GameScene2.h"

#include <stdlib.h>

#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Integer.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "fish/FishControler.h"
#include "fish/SceneFishData.h"
#include "scene/CoinShower.h"
#include "core/DigitLable.h"
#include "scene/GameTipLayer.h"
#include "scene/StageUnlockLayer.h"

namespace {

// Touches in the bottom bar belong to the cannon's buttons, never to the water.
constexpr float kHudBandHeight = 74;
constexpr float kFishTickSeconds = 0.1f;
constexpr int kFreezeRunning = 106;
constexpr unsigned kBatchCapacity = 29;
constexpr int kCannonZOrder = 15;
// Children of the top-left panel.
constexpr int kCountdownPlateTag = 100;
constexpr int kCollectFaceTag = 101;
constexpr int kCountdownDigitsTag = 100;  // child of the countdown plate
constexpr int kFreeCoins = 500;
constexpr int kFreeCoinsSeconds = 300;

kelp::Ref<GameScene2>& currentInstance() {
  static kelp::Ref<GameScene2> instance;
  return instance;
}

kelp::Texture2D* sheetTexture(const char* name) {
  return kelp::Context::current().textures().addImage(Common::getPathWithFileName(name, true));
}

kelp::Sprite* frameSprite(const char* frameName, float x, float y) {
  kelp::Sprite* sprite = kelp::Sprite::createWithSpriteFrameName(frameName);
  if (sprite) sprite->setPosition(x, y);
  return sprite;
}

}  // namespace

kelp::Scene* GameScene2::scene(int kind, int stage) {
  kelp::Scene* scene = kelp::Scene::create();
  releaseInstance();
  currentInstance() = kelp::Ref<GameScene2>::adopt(new GameScene2(kind, stage));
  currentInstance()->init();
  scene->addChild(currentInstance().get());
  return scene;
}

GameScene2* GameScene2::getInstance() {
  return currentInstance().get();
}

void GameScene2::releaseInstance() {
  currentInstance().reset();
}

GameScene2::GameScene2(int kind, int stage) : kind_(kind), stage_(stage) {}

GameScene2::~GameScene2() {
  // Actions may still hold a controller for a moment; it must not call a screen that is gone.
  if (cannonControler_) cannonControler_->setScreen(nullptr);
  if (fishControler_) fishControler_->setScreen(nullptr);
  // The cannon side holds the fish controller too: let it go first.
  cannonControler_.reset();
  fishControler_.reset();
}

bool GameScene2::init() {
  if (!kelp::Layer::init()) return false;
  setTouchEnabled(true);
  setKeypadEnabled(true);
  Common::PreLoadFrequentEffect();
  loadSceneSheets();
  addBatchNodes();
  windowSize_ = kelp::Director::getInstance()->getVisibleSize();
  addAutoTargetMarker();
  readFishList();
  Common::getInstance()->createFishToolMap();
  Common::playMusic(2);
  canTouchButton_ = true;
  return true;
}

void GameScene2::loadSceneSheets() {
  // The launch loads the shared digit and coin sheets once, but leaving a game drops every frame nothing
  // holds; the scene loads them again so that a second game still has its digits and coins.
  for (const char* sheet : {"image/game_scene", "image/bullet", "image/cannon", "image/gameTip",
                            "image/common_ui", "image/gold"}) {
    kelp::Context::current().spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                    Common::getPathWithFileName(sheet, true));
  }
}

void GameScene2::addBatchNodes() {
  goldBatchNode_ = kelp::SpriteBatchNode::createWithTexture(sheetTexture("image/gold"), kBatchCapacity);
  if (goldBatchNode_) addChild(goldBatchNode_, GameSceneZ::kGoldBatch);
  kelp::SpriteBatchNode* bullets =
      kelp::SpriteBatchNode::createWithTexture(sheetTexture("image/bullet"), kBatchCapacity);
  setBatchNodeBullet(bullets);
  if (bullets) addChild(bullets, GameSceneZ::kBulletBatch);
}

void GameScene2::addAutoTargetMarker() {
  kelp::Texture2D* texture = Common::getInstance()->getAutoTargetTip();
  if (!texture) return;
  autoTargetMarker_ = kelp::Sprite::createWithTexture(texture);
  autoTargetFishDeadAndHideTip();
  addChild(autoTargetMarker_, GameSceneZ::kGoldBatch);
}

void GameScene2::autoTargetFishDeadAndHideTip() {
  if (!autoTargetMarker_) return;
  autoTargetMarker_->stopAllActions();
  autoTargetMarker_->setOpacity(0);
}

void GameScene2::readFishList() {
  CSVTable table = ConfigInfo::getInstance()->getSceneFishConfig(stage_ - 1);
  for (std::size_t row = 0; row < table.size(); ++row) {
    fishList_.push_back(std::make_unique<SceneFishData>(SceneFishData::fromRow(table, row)));
  }
}

void GameScene2::onEnter() {
  kelp::Layer::onEnter();
  // A scene pushed over this one and popped again finds everything built.
  if (!backgroundSprite_) createSceneNormal();
}

void GameScene2::onExit() {
  Common::getInstance()->writeAllDataToSd();
  kelp::Layer::onExit();
  removeAllFishData();
}

void GameScene2::createSceneNormal() {
  creatOrChangeScene();
  initAllSceneSprite();
  std::vector<SceneFishData*> rows;
  for (const auto& row : fishList_) rows.push_back(row.get());
  fishControler_ = FishControler::create(this, stage_, rows);
  fishControler_->setScreen(this);
  cannonControler_ = kelp::Ref<CannonControler>::adopt(new CannonControler(this));
  cannonControler_->setScreen(this);
  cannonControler_->setFishControler(fishControler_.get());
  cannonControler_->init(Common::getInstance()->getUserCannonFromSetting(), kCannonZOrder);
  scheduleUpdate();
  schedule(kelp::scheduleSelector(&GameScene2::updateFish), kFishTickSeconds);
}

void GameScene2::creatOrChangeScene() {
  if (backgroundSprite_) removeChild(backgroundSprite_, true);
  backgroundSprite_ = nullptr;
  if (const char* file = getBackgroundFileName()) {
    backgroundSprite_ = kelp::Sprite::create(file);
    if (backgroundSprite_) {
      backgroundSprite_->setPosition(windowSize_.width / 2, windowSize_.height / 2);
      addChild(backgroundSprite_, GameSceneZ::kBackground);
    }
  }
  if (!stageTitle_) return;
  kelp::Vec2 position = stageTitle_->getPosition();
  kelp::Node* parent = stageTitle_->getParent();
  stageTitle_->removeFromParentAndCleanup(true);
  stageTitle_ = nullptr;
  const char* frame = Common::getSceneTitleFileName(Common::getInstance()->getSceneCurIndex());
  stageTitle_ = frame ? frameSprite(frame, position.x, position.y) : nullptr;
  if (stageTitle_ && parent) parent->addChild(stageTitle_, 0, GameSceneTag::kStageTitle);
}

const char* GameScene2::getBackgroundFileName() const {
  return Common::getInstance()->getBackgroundFileName(-1);
}

void GameScene2::initAllSceneSprite() {
  batchNodeScene_ =
      kelp::SpriteBatchNode::createWithTexture(sheetTexture("image/game_scene"), kBatchCapacity);
  if (batchNodeScene_) addChild(batchNodeScene_, GameSceneZ::kHud);
  addCannonBar();
  addMultiplierBox();
  addCoinBox();
  addTopLeftPanel();
  addSettingsButton();
}

void GameScene2::addCannonBar() {
  float w = windowSize_.width;
  if (kelp::Sprite* base = frameSprite("main_cannon_bg.png", w / 2, 37)) {
    if (kelp::Sprite* socket = frameSprite("main_cannon_num.png", base->getContentSize().width / 2, 37)) {
      base->addChild(socket);
    }
    if (batchNodeScene_) batchNodeScene_->addChild(base);
  }
  kelp::ControlHandler action = kelp::controlSelector(&GameScene2::touchUpInsideAction);
  if (auto* up = Common::createImageBgBtn(this, "main_cannon_add.png", GameSceneTag::kCannonUp, action, this,
                                          GameSceneZ::kHud)) {
    up->setPosition(w / 2 + 90, 37);
  }
  if (auto* down = Common::createImageBgBtn(this, "main_cannon_sub.png", GameSceneTag::kCannonDown, action,
                                            this, GameSceneZ::kHud)) {
    down->setPosition(w / 2 - 90, 37);
  }
}

void GameScene2::addMultiplierBox() {
  auto* box = Common::createImageBgBtn(this, "main_sbg.png", GameSceneTag::kMultiplierBox,
                                       kelp::controlSelector(&GameScene2::touchUpInsideAction), this,
                                       GameSceneZ::kHud);
  if (!box) return;
  box->setPosition(windowSize_.width / 2 + 255, 28);
  multiplierLabel_ = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (multiplierLabel_) box->addChild(multiplierLabel_);
  showUserBei();
}

void GameScene2::addCoinBox() {
  // The coin box takes presses like the other boxes, but pressing it does nothing.
  auto* box = Common::createImageBgBtn(this, "main_cannon_coin.png", GameSceneTag::kCoinBox,
                                       kelp::controlSelector(&GameScene2::touchUpInsideAction), this,
                                       GameSceneZ::kHud);
  if (!box) return;
  box->setPosition(windowSize_.width / 2 - 255, 28);
  kelp::Size size = box->getContentSize();
  coinLabel_ = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (coinLabel_) {
    coinLabel_->setSpecialDigitNum(CUser::getInstance()->getUserCoins(), "gd", nullptr);
    coinLabel_->setPosition(0.2f * size.width + coinLabel_->getWidth() * coinLabel_->getScale(),
                            size.height / 2);
    box->addChild(coinLabel_);
  }
  coinTarget_ = kelp::Vec2(box->getPositionX() - 0.4f * size.width * box->getScale(), box->getPositionY());
}

void GameScene2::addTopLeftPanel() {
  auto* panel = kelp::ControlButton::create();
  panel->setPreferredSize(kelp::Size(218, 80));
  panel->setPosition(139, windowSize_.height - 60);
  panel->setTag(GameSceneTag::kTopLeftPanel);
  panel->addTarget(this, kelp::controlSelector(&GameScene2::touchUpInsideAction),
                   kelp::kControlEventTouchUpInside);
  addChild(panel, GameSceneZ::kHud);
  if (kelp::Sprite* plate = frameSprite("main_lbg1.png", 128, 56)) {
    const char* title = Common::getSceneTitleFileName(Common::getInstance()->getSceneCurIndex());
    stageTitle_ = title ? frameSprite(title, 100, 15) : nullptr;
    if (stageTitle_) plate->addChild(stageTitle_, 0, GameSceneTag::kStageTitle);
    panel->addChild(plate);
  }
  if (kelp::Sprite* countdown = frameSprite("main_lbg2.png", 128, 18)) {
    panel->addChild(countdown, 0, kCountdownPlateTag);
  }
  if (kelp::Sprite* collect = frameSprite("main_lbtn.png", 128, 18)) {
    if (kelp::Sprite* text = frameSprite("main_ltext.png", 99, 26)) collect->addChild(text);
    panel->addChild(collect, 0, kCollectFaceTag);
  }
  restoreFreeCoins(panel);
  addGradeDisplay(panel);
}

void GameScene2::addGradeDisplay(kelp::Node* panel) {
  kelp::Sprite* badge = frameSprite("main_lg_bg1.png", 40, 40);
  if (!badge) return;
  panel->addChild(badge);
  createUserGradeDataRadial(badge);
  if (kelp::Sprite* face = frameSprite("main_lg_bg.png", 40, 40)) badge->addChild(face);
  gradeLabel_ = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (gradeLabel_) badge->addChild(gradeLabel_);
  showUserGrade();
}

void GameScene2::addSettingsButton() {
  kelp::Sprite* back = kelp::Sprite::createWithSpriteFrameName("btn_bg.png");
  if (!back) return;
  auto* button = kelp::ControlButton::create();
  kelp::Size size = back->getContentSize();
  button->setPreferredSize(size);
  kelp::Vec2 centre(size.width / 2, size.height / 2);
  back->setPosition(centre);
  button->addChild(back);
  if (kelp::Sprite* collect = frameSprite("main_logo_collect.png", centre.x, centre.y)) {
    collect->setVisible(false);
    button->addChild(collect, 0, GameSceneTag::kSettingsCollect);
  }
  if (kelp::Sprite* open = frameSprite("main_logo_export.png", centre.x, centre.y)) {
    button->addChild(open, 0, GameSceneTag::kSettingsExport);
  }
  button->setTag(GameSceneTag::kSettings);
  button->addTarget(this, kelp::controlSelector(&GameScene2::touchUpInsideAction),
                    kelp::kControlEventTouchUpInside);
  button->setPosition(windowSize_.width - 45, 40);
  addChild(button, GameSceneZ::kHud);
}

void GameScene2::pauseAllFishAnimations() {
  if (animationsPaused_) return;
  animationsPaused_ = true;
  pausedTargets_ = kelp::Context::current().actionManager().pauseAllRunningActions();
  pauseSchedulerAndActions();
}

void GameScene2::resumeAllFishAnimations() {
  animationsPaused_ = false;
  kelp::Context::current().actionManager().resumeTargets(pausedTargets_);
  resumeSchedulerAndActions();
  pausedTargets_.clear();
}

void GameScene2::removeAllFishData() {
  fishList_.clear();
}

void GameScene2::update(float dt) {
  if (cannonControler_) cannonControler_->update(dt);
  changeGoldDigitLabel();
}

void GameScene2::updateFish(float dt) {
  if (freezeTag_ == kFreezeRunning || !fishControler_) return;
  fishControler_->updateFish(dt);
}

void GameScene2::autoFire(float) {
  if (!upgradeTipShown()) fireAt(aimPoint_);
}

bool GameScene2::upgradeTipShown() const {
  return getChildByTag(GameSceneTag::kUpgradeTip) != nullptr;
}

void GameScene2::fireAt(kelp::Vec2 point) {
  if (cannonControler_) cannonControler_->fire2Point(point);
}

void GameScene2::touchesBegan(const kelp::TouchSet& touches) {
  if (touches.empty()) return;
  kelp::Vec2 point = touches.front()->getLocation();
  if (point.y < kHudBandHeight || autoFireOn_ || upgradeTipShown()) return;
  aimPoint_ = point;
  fireAt(point);
  if (cannonControler_) {
    schedule(kelp::scheduleSelector(&GameScene2::autoFire), cannonControler_->getFireSpeed());
  }
}

void GameScene2::touchesMoved(const kelp::TouchSet& touches) {
  if (touches.empty()) return;
  kelp::Vec2 point = touches.front()->getLocation();
  if (point.y < kHudBandHeight) return;
  aimPoint_ = point;
  if (!autoFireOn_ && !upgradeTipShown()) fireAt(point);
}

void GameScene2::touchesEnded(const kelp::TouchSet&) {
  if (!autoFireOn_) unschedule(kelp::scheduleSelector(&GameScene2::autoFire));
}

void GameScene2::touchesCancelled(const kelp::TouchSet& touches) {
  // A cancelled touch (the window lost focus) must not leave the cannon firing on its own.
  touchesEnded(touches);
}

bool GameScene2::isBackKeyBlocked() const {
  for (int tag : {GameSceneTag::kCardGuide, GameSceneTag::kNoEnoughGoldTip, GameSceneTag::kUpgradeTip,
                  GameSceneTag::kSettingDialog, GameSceneTag::kAboutDialog, GameSceneTag::kStageUnlock}) {
    if (getChildByTag(tag)) return true;
  }
  return false;
}

bool GameScene2::isMenuClosed() const {
  kelp::Node* settings = getChildByTag(GameSceneTag::kSettings);
  kelp::Node* open = settings ? settings->getChildByTag(GameSceneTag::kSettingsExport) : nullptr;
  return open && open->isVisible();
}

void GameScene2::touchUpInsideAction(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  if (!canTouchButton_ || !node) return;
  switch (node->getTag()) {
    case GameSceneTag::kCannonUp:
      if (cannonControler_) cannonControler_->changeCannon(true);
      break;
    case GameSceneTag::kCannonDown:
      if (cannonControler_) cannonControler_->changeCannon(false);
      break;
    case GameSceneTag::kMultiplierBox:
      Common::playEffect(6);
      Common::getInstance()->changeNextUserBei(false);
      showUserBei();
      break;
    case GameSceneTag::kTopLeftPanel:
      collectFreeCoins(node);
      break;
    default:
      break;
  }
}

// --- Free coins of the top-left panel ---

void GameScene2::restoreFreeCoins(kelp::Node* panel) {
  Common* common = Common::getInstance();
  bool counting = common->getReceivedHandelCoins() && common->getHandelCoinsLostTime() > 0;
  if (kelp::Node* face = panel->getChildByTag(kCollectFaceTag)) face->setVisible(!counting);
  if (!counting) return;
  static_cast<kelp::ControlButton*>(panel)->setEnabled(false);
  freeCoinsSeconds_ = common->getHandelCoinsLostTime();
  showHandelCoinsLostTime();
  schedule(kelp::scheduleSelector(&GameScene2::scheduleLostTime), 1);
}

void GameScene2::showHandelCoinsLostTime() {
  kelp::Node* panel = getChildByTag(GameSceneTag::kTopLeftPanel);
  kelp::Node* plate = panel ? panel->getChildByTag(kCountdownPlateTag) : nullptr;
  if (!plate) return;
  auto* digits = static_cast<DigitLable*>(plate->getChildByTag(kCountdownDigitsTag));
  if (!digits) {
    digits = DigitLable::create(Common::getInstance()->getNumberTexture());
    if (!digits) return;
    plate->addChild(digits, 0, kCountdownDigitsTag);
  }
  digits->setSpecialDigitLostTime(0, freeCoinsSeconds_ / 60, freeCoinsSeconds_ % 60, "t");
  // The digits are centred on x = 99 of the plate.
  digits->setPosition(digits->getWidth() * 0.5f + 99, 30);
}

void GameScene2::scheduleLostTime(float) {
  --freeCoinsSeconds_;
  Common::getInstance()->setHandelCoinsLostTime(freeCoinsSeconds_);
  if (freeCoinsSeconds_ > 0) {
    showHandelCoinsLostTime();
    return;
  }
  unschedule(kelp::scheduleSelector(&GameScene2::scheduleLostTime));
  auto* panel = static_cast<kelp::ControlButton*>(getChildByTag(GameSceneTag::kTopLeftPanel));
  if (panel) {
    if (kelp::Node* face = panel->getChildByTag(kCollectFaceTag)) face->setVisible(true);
    panel->setEnabled(true);
  }
  Common::getInstance()->setReceivedHandelCoins(false);
}

void GameScene2::collectFreeCoins(kelp::Node* panel) {
  showGoldAnimation(2, panel->getPosition(), 1.0f, kFreeCoins, true);
  if (kelp::Node* face = panel->getChildByTag(kCollectFaceTag)) face->setVisible(false);
  static_cast<kelp::ControlButton*>(panel)->setEnabled(false);
  Common::getInstance()->setReceivedHandelCoins(true);
  Common::getInstance()->setHandelCoinsLostTime(kFreeCoinsSeconds);
  freeCoinsSeconds_ = kFreeCoinsSeconds;
  // The panel pays twice: once at once, once more when the two coins land.
  CUser::getInstance()->addUserCoins(kFreeCoins);
  changeGoldDigitLabel();
  schedule(kelp::scheduleSelector(&GameScene2::scheduleLostTime), 1);
}

// --- Coins, multiplier and grade ---

void GameScene2::changeGoldDigitLabel() {
  if (!coinLabel_) return;
  // The label's position is the right end of its digits: keep the left end where it was.
  float left = coinLabel_->getPositionX() - coinLabel_->getWidth() * coinLabel_->getScale();
  coinLabel_->setSpecialDigitNum(CUser::getInstance()->getUserCoins(), "gd", nullptr);
  coinLabel_->setPositionX(left + coinLabel_->getWidth() * coinLabel_->getScale());
}

namespace {
// Centres the digits about 0.05 label widths left of the parent's centre.
void centreInParent(DigitLable* label) {
  kelp::Node* parent = label->getParent();
  if (!parent) return;
  kelp::Size size = parent->getContentSize();
  label->setPosition(size.width * 0.5f + label->getWidth() * 0.45f, size.height * 0.5f);
}
}  // namespace

void GameScene2::showUserBei() {
  if (!multiplierLabel_) return;
  multiplierLabel_->setSpecialDigitNum(Common::getInstance()->getCurUserBei(), "m", nullptr);
  centreInParent(multiplierLabel_);
}

void GameScene2::showUserGrade() {
  if (!gradeLabel_) return;
  gradeLabel_->setSpecialDigitNum(CUser::getInstance()->getUserGrade(), "m", nullptr);
  centreInParent(gradeLabel_);
}

float GameScene2::gradeProgressPercentage(int win, int grade) const {
  // At the top grade there is no next grade to measure against: the ring stays full.
  Common* common = Common::getInstance();
  if (grade >= common->getMaxGrade()) return 100;
  int need = common->getUpgradeNeedWinCoins(grade + 1);
  if (need <= 0) return 100;
  return static_cast<float>(win) / static_cast<float>(need) * 100;
}

void GameScene2::createUserGradeDataRadial(kelp::Node* parent) {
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

void GameScene2::setGradeProgress(float percentage) {
  if (gradeProgress_) gradeProgress_->setPercentage(percentage);
}

void GameScene2::doJudgeAndDealUserUpgrade() {
  Common* common = Common::getInstance();
  CUser* user = CUser::getInstance();
  int grade = user->getUserGrade();
  if (grade >= common->getMaxGrade()) {
    setGradeProgress(100);
    return;
  }
  int win = user->getWinCoinsThisGrade();
  int need = common->getUpgradeNeedWinCoins(grade + 1);
  if (win < need) {
    setGradeProgress(gradeProgressPercentage(win, grade));
    return;
  }
  int next = grade + 1;
  int maxCannon = common->getUserGradeMaxCannon(next);
  user->setUserGrade(next, win - need);
  showUpgradeTip(next, maxCannon);
  showUserGrade();
  setGradeProgress(gradeProgressPercentage(win - need, next));
  if (cannonControler_) cannonControler_->changeCannonToGrade(common->getUserGradeMaxCannon(next));
  common->setUserBei(common->getMaxBeiUserBei());
  showUserBei();
  if (fishControler_) fishControler_->showTideForUpgrade();
}

void GameScene2::showUpgradeTip(int grade, int maxCannon) {
  Common* common = Common::getInstance();
  int cannon = 0, function = 0, card = 0, stage = 0;
  common->getUserGradeUnlockData(grade, cannon, function, card, stage);
  bool unlocks = cannon != 0 || function != 0 || card != 0;
  int reward = common->getUpgradeReward(grade);
  int unlockType = kUnlockNothing;
  kelp::Sprite* iconSprite = nullptr;
  std::string iconFrame;
  if (cannon != 0) {
    unlockType = kUnlockCannon;
    if (cannonControler_) iconSprite = cannonControler_->createCannonSprite(maxCannon);
  } else if (card != 0) {
    unlockType = card;
    if (const char* frame = Common::getCardFileName(card)) iconFrame = frame;
  } else if (function != 0) {
    unlockType = kUnlockTopButtons;
    iconFrame = grade == 5 ? "main_btn_fast.png" : "main_btn_pause.png";
  }
  // The new stage is chosen at once; its look arrives through the stage-unlock pop-up.
  if (stage != 0) {
    common->setCurSceneIndex(stage);
    common->setSceneUnlockMaxIndex(stage);
  }
  if (upgradeTipShown()) return;
  GameTipLayer* tip = GameTipLayer::createWithOpacityAndTouchPriority(100, -2);
  if (!tip) return;
  if (iconSprite) {
    tip->setContentWithUpgradeType(reward, unlockType, iconSprite);
  } else {
    tip->setContentWithUpgradeType(reward, unlockType, iconFrame);
  }
  if (unlocks)
    tip->setRemoveSelfCallback(this, kelp::callfuncOSelector(&GameScene2::upgradeTipLayerCloseCallback));
  addChild(tip, GameSceneZ::kUpgradeTip, GameSceneTag::kUpgradeTip);
  Common::playEffect(9);
}

void GameScene2::upgradeTipLayerCloseCallback(kelp::Object* value) {
  auto* type = dynamic_cast<kelp::Integer*>(value);
  if (!type) return;
  int unlock = type->getValue();
  if (unlock >= kUnlockCard1 && unlock <= kUnlockCard3) {
    CUser::getInstance()->setUserRightCardCanUseTime(unlock - 2, +1);
  }
  int grade = CUser::getInstance()->getUserGrade();
  if (Common::getInstance()->getUserGradeUnlockScene(grade) != 0) showStageUnlockLayer();
}

void GameScene2::showStageUnlockLayer() {
  if (getChildByTag(GameSceneTag::kStageUnlock)) return;
  pauseAllFishAnimations();
  StageUnlockLayer* popup = StageUnlockLayer::create(this);
  if (popup) addChild(popup, GameSceneZ::kUpgradeTip, GameSceneTag::kStageUnlock);
}

// --- Coins that fly, the floating label and the shower ---

kelp::Vec2 GameScene2::placeCatchCoin(kelp::Sprite* coin, int i, int count, kelp::Vec2 position) {
  kelp::Size size = coin->getContentSize();
  float w = size.width, h = size.height;
  if (count > 5) {
    coin->setScale(0.5f + 0.1f * static_cast<float>(lrand48() % 5));
    long r1 = lrand48();
    long r2 = lrand48();
    return kelp::Vec2(position.x + static_cast<float>(i % 3 - 1) * w * static_cast<float>(5 + r1 % 3) * 0.1f,
                      position.y + static_cast<float>(i / 3 - 1) * h * static_cast<float>(5 + r2 % 3) * 0.1f);
  }
  if (count == 1 || (count == 5 && i == 4)) return position;
  // The four corners of one coin around the catch: top-left, top-right, bottom-left, bottom-right.
  float dx = (i % 2 == 1) ? w * 0.5f : -w * 0.5f;
  float dy = (i < 2) ? h * 0.5f : -h * 0.5f;
  return kelp::Vec2(position.x + dx, position.y + dy);
}

void GameScene2::showGoldAnimation(int count, kelp::Vec2 position, float delay, int coins, bool fly) {
  bool carried = false;
  for (int i = 0; i < count; ++i) {
    kelp::Sprite* coin = kelp::Sprite::createWithSpriteFrameName("ef_c_0001.png");
    if (!coin) continue;
    carried = carried || i == 0;
    if (kelp::Animation* spin = Common::createAnimationWithFileNames("ef_c_000", 1, 1, nullptr, 0.06f)) {
      coin->runAction(kelp::RepeatForever::create(kelp::Animate::create(spin)));
    }
    if (goldBatchNode_) goldBatchNode_->addChild(coin);
    kelp::Vec2 p = placeCatchCoin(coin, i, count, position);
    coin->setPosition(p);
    std::vector<kelp::FiniteTimeAction*> steps = {kelp::DelayTime::create(delay)};
    if (fly) {
      kelp::BezierConfig curve{
          coinTarget_, p, kelp::Vec2(p.x + (coinTarget_.x - p.x) * 0.5f, p.y + windowSize_.height * 0.3f)};
      float seconds = p.distance(coinTarget_) / 400;
      steps.push_back(kelp::EaseSineIn::create(kelp::BezierTo::create(seconds, curve)));
    }
    if (i == 0) {
      steps.push_back(kelp::CallFuncO::create(this,
                                              kelp::callfuncOSelector(&GameScene2::goldMoveEndAndChangeValue),
                                              kelp::Integer::create(coins)));
    }
    steps.push_back(
        kelp::CallFuncN::create(this, kelp::callfuncNSelector(&GameScene2::goldMoveActionDoneAndRemoveSelf)));
    coin->runAction(kelp::Sequence::create(steps));
  }
  // A catch shown with no coin (none asked for, or no coin picture) is still paid, after the same wait.
  if (!carried) {
    runAction(kelp::Sequence::create(
        {kelp::DelayTime::create(delay),
         kelp::CallFuncO::create(this, kelp::callfuncOSelector(&GameScene2::goldMoveEndAndChangeValue),
                                 kelp::Integer::create(coins))}));
  }
  Common::playEffect(8);
}

void GameScene2::goldMoveEndAndChangeValue(kelp::Object* value) {
  auto* amount = dynamic_cast<kelp::Integer*>(value);
  if (!amount) return;
  CUser::getInstance()->addUserCoins(amount->getValue());
  changeGoldDigitLabel();
  pendingGold_ += amount->getValue();
  if (!getChildByTag(GameSceneTag::kFloatingCoinLabel)) showFloatingCoinLabel();
  doJudgeAndDealUserUpgrade();
}

void GameScene2::showFloatingCoinLabel() {
  DigitLable* label = DigitLable::create(Common::getInstance()->getNumberTexture());
  if (!label) return;
  label->setSpecialDigitNum(pendingGold_, "gd", "+");
  label->setPosition(coinTarget_.x + label->getWidth(), coinTarget_.y);
  addChild(label, GameSceneZ::kFloatingCoinLabel, GameSceneTag::kFloatingCoinLabel);
  label->runAction(kelp::Sequence::create(
      {kelp::Spawn::create({kelp::FadeOut::create(0.5f),
                            kelp::MoveBy::create(0.5f, kelp::Vec2(0, windowSize_.height * 0.1f))}),
       kelp::CallFuncN::create(this,
                               kelp::callfuncNSelector(&GameScene2::goldMoveActionDoneAndRemoveSelf))}));
  pendingGold_ = 0;
}

void GameScene2::goldMoveActionDoneAndRemoveSelf(kelp::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
  if (pendingGold_ > 0) goldMoveEndAndChangeValue(kelp::Integer::create(0));
}

void GameScene2::showFullScreenGolds(int count) {
  if (!goldBatchNode_) return;
  addCoinShower(goldBatchNode_, count, windowSize_, this,
                kelp::callfuncNSelector(&GameScene2::goldMoveActionDoneAndRemoveSelf));
}

void GameScene2::showNoEnoughGoldTip() {
  CUser* user = CUser::getInstance();
  // A player holding a card is pointed at it instead: its guide takes the tip's place.
  for (int card = 1; card <= 3; ++card) {
    if (user->getUserRightCardCanUseTime(card) > 0) return;
  }
  if (getChildByTag(GameSceneTag::kNoEnoughGoldTip)) return;
  kelp::Sprite* tip = frameSprite("noEnough_gold.png", windowSize_.width * 0.5f, windowSize_.height * 0.3f);
  if (!tip) return;
  tip->setOpacity(0);
  addChild(tip, GameSceneZ::kTip, GameSceneTag::kNoEnoughGoldTip);
  tip->runAction(kelp::Sequence::create(
      {kelp::FadeIn::create(0.3f), kelp::DelayTime::create(0.5f), kelp::RemoveSelf::create()}));
}

void GameScene2::showCoinsWon(int count, kelp::Point position, float delay, int coins, bool fly) {
  showGoldAnimation(count, position, delay, coins, fly);
}

void GameScene2::showNotEnoughCoins() {
  showNoEnoughGoldTip();
}

kelp::Node* GameScene2::getBulletLayer() const {
  return getBatchNodeBullet();
}

kelp::Node* GameScene2::makeWinTip(int type, int coins, kelp::Object* target,
                                   kelp::CallFuncOSelector callback) {
  GameTipLayer* tip = GameTipLayer::createWithOpacity(0);
  if (!tip) return nullptr;
  tip->setFullScreenGoldsCallback(target, callback);
  tip->setContentWithType(type, coins);
  return tip;
}

void GameScene2::showCoinShower(int rounds) {
  showFullScreenGolds(rounds);
}

kelp::Point GameScene2::getCardButtonPos(int type) const {
  if (kelp::Node* button = getChildByTag(type)) return button->getPosition();
  // The card buttons stand one above the other at the right edge, 120 units apart, from card 1 down.
  constexpr int kFirstCardButton = 199;
  return {windowSize_.width - 45,
          windowSize_.height - 30 - static_cast<float>(type - kFirstCardButton) * 120};
}

void GameScene2::refreshCardButtonNums() {
  // The scene has no card buttons yet: a won card lives in the profile's count, which the buttons
  // read when they are made.
}
