/*
 * Runs the fishing scene as one layer: it loads the sheets, builds the stage, drives the cannon
 * and the fish from timers, and routes touches, presses and callbacks to helpers such as GameHud,
 * CoinFlow and TouchShots. Building takes two steps: init loads the sheets and reads the fish
 * list, then the first onEnter creates the background, the HUD, the controllers and the timers.
 * Many methods only forward, so that selectors and other classes have one target while the helpers
 * hold the logic. A static reference holds the current instance from scene() until its cleanup or
 * the next scene(). The flags canTouchButton_, leaving_ and freezeTag_ decide which input and
 * ticks take effect.
 */
#include "scene/GameScene2.h"

#include <string>
#include <vector>

#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "engine/base/Integer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/FishAssetLoader.h"
#include "fish/FishControler.h"
#include "fish/SceneFishData.h"
#include "frontend/AboutUsLayer.h"
#include "frontend/SettingLayer.h"
#include "frontend/StartScene.h"
#include "scene/CoinFlow.h"
#include "scene/FreeCoinsPanel.h"
#include "scene/GameHud.h"
#include "scene/GameTipLayer.h"
#include "scene/GuideFingers.h"
#include "scene/LayerSetting.h"
#include "scene/RightCardButtons.h"
#include "scene/SceneSprites.h"
#include "scene/TopSkillButtons.h"
#include "scene/TouchShots.h"
#include "scene/UpgradeFlow.h"

namespace {

constexpr float kFishTickSeconds = 0.1f;
constexpr float kSaveEverySeconds = 60.0f;
// While freezeTag_ has this value, updateFish leaves the fish where they are.
constexpr int kFreezeRunning = 106;
constexpr unsigned kBatchCapacity = 29;
constexpr int kCannonZOrder = 15;
// Names without an extension, from which both the image path and the frame list are made:
// "image/gold" gives "image/gold.plist". Prefetching and loading both walk this list, so a sheet
// added here is covered by both.
constexpr const char* kSceneSheets[] = {"image/game_scene", "image/bullet",    "image/cannon",
                                        "image/gameTip",    "image/common_ui", "image/gold"};

kelp::Ref<GameScene2>& currentInstance() {
  // Created on first use, so it does not depend on the order in which static objects of different
  // files are initialised.
  static kelp::Ref<GameScene2> instance;
  return instance;
}

}  // namespace

// The old game's reference is dropped before the new layer is constructed. During the constructor
// getInstance() therefore returns null, and from init on it returns the new layer, which code
// called from init can rely on.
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

// Gives up this reference only; a layer that its scene still holds lives on until the scene lets
// go.
void GameScene2::releaseInstance() {
  currentInstance().reset();
}

// The helpers receive a scene that is still being constructed, so their constructors must not call
// into it. UpgradeFlow also takes *hud_, which requires hud_ to be declared before upgradeFlow_ in
// the class, because members are initialised in declaration order.
GameScene2::GameScene2(int kind, int stage)
    : kind_(kind),
      stage_(stage),
      hud_(std::make_unique<GameHud>(*this)),
      coinFlow_(std::make_unique<CoinFlow>(*this)),
      upgradeFlow_(std::make_unique<UpgradeFlow>(*this, *hud_)),
      freeCoins_(std::make_unique<FreeCoinsPanel>(*this)),
      touchShots_(std::make_unique<TouchShots>(*this)),
      topSkills_(std::make_unique<TopSkillButtons>(*this)),
      cardButtons_(std::make_unique<RightCardButtons>(*this)),
      guides_(std::make_unique<GuideFingers>(*this)) {}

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
  prefetchSheets();
  setTouchEnabled(true);
  setKeypadEnabled(true);
  Common::PreLoadFrequentEffect();
  // A freeze cut short by leaving the last game never reached its end: this game starts unfrozen.
  Common::getInstance()->setIsPauseScreen(false);
  loadSceneSheets();
  addBatchNodes();
  // Needed before the first onEnter, when creatOrChangeScene centres the background by this size.
  windowSize_ = kelp::Director::getInstance()->getVisibleSize();
  addAutoTargetMarker();
  readFishList();
  Common::getInstance()->createFishToolMap();
  Common::playMusic(2);
  // Until this is set, touchUpInsideAction ignores every press.
  canTouchButton_ = true;
  return true;
}

std::vector<std::string> GameScene2::sheetImages() {
  // The fish sheets head the list because prefetchSheets counts on the largest images being queued
  // first.
  std::vector<std::string> files = FishAssetLoader::sheetTextures();
  for (const char* sheet : kSceneSheets) files.push_back(Common::getPathWithFileName(sheet, true));
  return files;
}

std::vector<std::string> GameScene2::sheetFrameLists() {
  std::vector<std::string> files = FishAssetLoader::sheetFrameLists();
  for (const char* sheet : kSceneSheets) files.push_back(std::string(sheet) + ".plist");
  return files;
}

void GameScene2::prefetchSheets() {
  // Everything the scene loads as it is built decodes on the workers meanwhile, the largest (the fish)
  // first, so that the building waits about as long as the largest image takes; the frame lists
  // parse behind them.
  std::vector<std::string> files = sheetImages();
  // The check matters: building a std::string from a null pointer is undefined, so a missing
  // background name adds nothing.
  if (const char* background = getBackgroundFileName()) files.emplace_back(background);
  kelp::Context& context = kelp::Context::current();
  context.textures().prefetch(files);
  context.spriteFrames().prefetch(sheetFrameLists());
}

void GameScene2::loadSceneSheets() {
  // The launch loads the shared digit and coin sheets once, but leaving a game drops every frame nothing
  // holds; the scene loads them again so that a second game still has its digits and coins.
  for (const char* sheet : kSceneSheets) {
    kelp::Context::current().spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                    Common::getPathWithFileName(sheet, true));
  }
}

void GameScene2::addBatchNodes() {
  goldBatchNode_ =
      kelp::SpriteBatchNode::createWithTexture(SceneSprites::sheetTexture("image/gold"), kBatchCapacity);
  if (goldBatchNode_) addChild(goldBatchNode_, GameSceneZ::kGoldBatch);
  kelp::SpriteBatchNode* bullets =
      kelp::SpriteBatchNode::createWithTexture(SceneSprites::sheetTexture("image/bullet"), kBatchCapacity);
  // getBulletLayer later returns this node, or null when the batch could not be made.
  setBatchNodeBullet(bullets);
  if (bullets) addChild(bullets, GameSceneZ::kBulletBatch);
}

void GameScene2::addAutoTargetMarker() {
  kelp::Texture2D* texture = Common::getInstance()->getAutoTargetTip();
  if (!texture) return;
  autoTargetMarker_ = kelp::Sprite::createWithTexture(texture);
  // Makes the marker start out hidden, before it joins the scene.
  autoTargetFishDeadAndHideTip();
  addChild(autoTargetMarker_, GameSceneZ::kGoldBatch);
}

// The marker stays in the scene and is hidden by its opacity. Its actions stop first, so that none
// still running can raise the opacity again.
void GameScene2::autoTargetFishDeadAndHideTip() {
  if (!autoTargetMarker_) return;
  autoTargetMarker_->stopAllActions();
  autoTargetMarker_->setOpacity(0);
}

void GameScene2::readFishList() {
  // Stages count from 1 and the configurations from 0, so stage 1 reads configuration 0.
  CSVTable table = ConfigInfo::getInstance()->getSceneFishConfig(stage_ - 1);
  for (std::size_t row = 0; row < table.size(); ++row) {
    // Each row lives in its own allocation, so its address stays the same while the vector grows;
    // createSceneNormal passes those addresses to the fish controller.
    fishList_.push_back(std::make_unique<SceneFishData>(SceneFishData::fromRow(table, row)));
  }
}

void GameScene2::onEnter() {
  kelp::Layer::onEnter();
  // A scene pushed over this one and popped again finds everything built.
  if (!backgroundSprite_) createSceneNormal();
}

void GameScene2::onExit() {
  // Saves on the way out as well, so that changes since the last timed save are not lost.
  Common::getInstance()->writeAllDataToSd();
  kelp::Layer::onExit();
  removeAllFishData();
}

// The comparison with this matters when scene() has already made a newer game current: an older
// layer that is cleaned up late must not release that one.
void GameScene2::cleanup() {
  kelp::Layer::cleanup();
  // The scene still holds the layer: it goes with the scene, after this call.
  if (currentInstance().get() == this) releaseInstance();
}

// The order carries dependencies. The fish controller comes before the cannon controller, which
// receives a pointer to it, and the timers start last, so that their first ticks find both
// controllers ready.
void GameScene2::createSceneNormal() {
  creatOrChangeScene();
  initAllSceneSprite();
  std::vector<SceneFishData*> rows;
  // These pointers are borrowed: fishList_ keeps the ownership and frees the rows in
  // removeAllFishData.
  for (const auto& row : fishList_) rows.push_back(row.get());
  fishControler_ = FishControler::create(this, stage_, rows);
  fishControler_->setScreen(this);
  cannonControler_ = kelp::Ref<CannonControler>::adopt(new CannonControler(this));
  cannonControler_->setScreen(this);
  cannonControler_->setFishControler(fishControler_.get());
  // Runs once the screen and the fish controller are set, so the cannon has both from the start.
  cannonControler_->init(Common::getInstance()->getUserCannonFromSetting(), kCannonZOrder);
  scheduleUpdate();
  // Three rhythms run from here on: update on each frame, the fish ten times a second and a save
  // once a minute.
  schedule(kelp::scheduleSelector(&GameScene2::updateFish), kFishTickSeconds);
  schedule(kelp::scheduleSelector(&GameScene2::saveProgress), kSaveEverySeconds);
}

void GameScene2::creatOrChangeScene() {
  // Lets the method run again on a scene that already has a background. The pointer is then
  // cleared, so it cannot refer to the removed sprite if no new one is made.
  if (backgroundSprite_) removeChild(backgroundSprite_, true);
  backgroundSprite_ = nullptr;
  if (const char* file = getBackgroundFileName()) {
    backgroundSprite_ = kelp::Sprite::create(file);
    if (backgroundSprite_) {
      backgroundSprite_->setPosition(windowSize_.width / 2, windowSize_.height / 2);
      addChild(backgroundSprite_, GameSceneZ::kBackground);
    }
  }
  // On the first call the HUD is not built yet and this does nothing; on later calls it swaps the
  // title.
  hud_->replaceStageTitle();
}

const char* GameScene2::getBackgroundFileName() const {
  return Common::getInstance()->getBackgroundFileName(-1);
}

void GameScene2::initAllSceneSprite() {
  hud_->addSceneBatch();
  hud_->addCannonBar();
  hud_->addMultiplierBox();
  hud_->addCoinBox();
  // Grade 5 has fast fire alone, every grade above it all three top skills.
  const int grade = CUser::getInstance()->getUserGrade();
  if (grade > 4) addTopProgressButton(false, grade != 5);
  for (int card = 1; card <= 3; ++card) {
    // Only -1 keeps a card's button away; a time of 0 still adds it.
    if (CUser::getInstance()->getUserRightCardCanUseTime(card) != -1) {
      // Relies on the three button tags being consecutive: card 2 gives kRightCardButton1 + 1,
      // which has to equal kRightCardButton2.
      addRightCardButton(kRightCardButton1 + card - 1, false);
    }
  }
  kelp::Node* panel = hud_->addTopLeftPanel();
  // Follows addTopLeftPanel directly because it works on the panel made there, with its countdown
  // plate and collect face.
  freeCoins_->restore(panel);
  hud_->addGradeDisplay(panel);
  hud_->addSettingsButton();
}

void GameScene2::pauseAllFishAnimations() {
  // A second pause would overwrite pausedTargets_ with a new list, and the targets of the first
  // pause could then not be resumed.
  if (animationsPaused_) return;
  animationsPaused_ = true;
  pausedTargets_ = kelp::Context::current().actionManager().pauseAllRunningActions();
  // Stops this layer's own timers too, so frame updates, fish ticks, timed saves and the
  // free-coins countdown wait as well.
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
  // The cannon goes first, so that whatever it changes in this frame is already in the coin
  // counter and the target marker.
  if (cannonControler_) cannonControler_->update(dt);
  changeGoldDigitLabel();
  followAutoTarget();
}

void GameScene2::followAutoTarget() {
  if (autoFireOn_) touchShots_->followAutoTarget();
}

void GameScene2::updateFish(float dt) {
  // A freeze holds back only this tick; update goes on, so the cannon still works while the fish
  // stand still.
  if (freezeTag_ == kFreezeRunning || !fishControler_) return;
  fishControler_->updateFish(dt);
}

void GameScene2::autoFire(float) {
  touchShots_->repeat();
}

void GameScene2::saveProgress(float) {
  Common::getInstance()->writeAllDataToSd();
}

void GameScene2::touchesBegan(const kelp::TouchSet& touches) {
  // Only the first touch of a set is used; further fingers in the same set have no effect.
  if (!touches.empty()) touchShots_->began(touches.front());
}

void GameScene2::touchesMoved(const kelp::TouchSet& touches) {
  if (!touches.empty()) touchShots_->moved(touches.front());
}

void GameScene2::touchesEnded(const kelp::TouchSet&) {
  touchShots_->ended();
}

void GameScene2::touchesCancelled(const kelp::TouchSet& touches) {
  // A cancelled touch (the window lost focus) must not leave the cannon firing on its own.
  touchesEnded(touches);
}

// The in-game menu is missing from these tags on purpose of behaviour: with it open, the back key
// leads home, as keyBackClicked shows.
bool GameScene2::isBackKeyBlocked() const {
  for (int tag : {GameSceneTag::kCardGuide, GameSceneTag::kNoEnoughGoldTip, GameSceneTag::kUpgradeTip,
                  GameSceneTag::kSettingDialog, GameSceneTag::kAboutDialog, GameSceneTag::kStageUnlock}) {
    if (getChildByTag(tag)) return true;
  }
  return false;
}

// Reads the state from the settings button's icon and not from settingLayer_, so showMenuIcon has
// to be called whenever the menu opens or closes. Without a settings button the menu counts as
// open, and a back key then leaves the game.
bool GameScene2::isMenuClosed() const {
  kelp::Node* settings = getChildByTag(GameSceneTag::kSettings);
  kelp::Node* open = settings ? settings->getChildByTag(GameSceneTag::kSettingsExport) : nullptr;
  return open && open->isVisible();
}

// All HUD buttons arrive here and are told apart by tag alone, so a new button needs both a tag
// and a case. A tag without a case, such as that of the coin box, falls through to the default and
// does nothing.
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
    case GameSceneTag::kFastFire:
    case GameSceneTag::kAutoFire:
    case GameSceneTag::kFreeze:
      // The top skills need the button itself and not just a node, hence the second cast; a node
      // of another type is ignored.
      if (auto* button = dynamic_cast<kelp::ControlButton*>(node)) {
        Common::playEffect(3);
        topSkills_->use(button);
      }
      break;
    case GameSceneTag::kTopLeftPanel:
      freeCoins_->collect(node);
      break;
    case kRightCardButton1:
    case kRightCardButton2:
    case kRightCardButton3:
      Common::playEffect(3);
      // Turns the tag back into a card number from 1 to 3, the reverse of the sum in
      // initAllSceneSprite: kRightCardButton2 gives 2.
      specialBulletCardAction(node->getTag() - kRightCardButton1 + 1);
      break;
    case GameSceneTag::kSettings:
      Common::playEffect(3);
      if (isMenuClosed()) {
        showSettingLayer(true);
      } else {
        closeSettingLayer();
      }
      break;
    default:
      break;
  }
}

// --- Free coins of the top-left panel ---

void GameScene2::showHandelCoinsLostTime() {
  freeCoins_->showSecondsLeft();
}

void GameScene2::scheduleLostTime(float) {
  freeCoins_->countDown();
}

int GameScene2::getFreeCoinsSeconds() const {
  return freeCoins_->getSeconds();
}

// --- Coins, multiplier and grade ---

void GameScene2::changeGoldDigitLabel() {
  hud_->showCoins();
}

void GameScene2::showUserBei() {
  hud_->showMultiplier();
}

void GameScene2::showUserGrade() {
  hud_->showGrade();
}

void GameScene2::createUserGradeDataRadial(kelp::Node* parent) {
  hud_->createGradeRing(parent);
}

void GameScene2::doJudgeAndDealUserUpgrade() {
  upgradeFlow_->check();
}

// The selector can pass only an object, so the number travels inside a kelp::Integer. Null or
// another type fails the cast and is ignored; goldMoveEndAndChangeValue and
// guideLayerCloseCallback work the same way.
void GameScene2::upgradeTipLayerCloseCallback(kelp::Object* value) {
  if (auto* type = dynamic_cast<kelp::Integer*>(value)) upgradeFlow_->tipClosed(type->getValue());
}

void GameScene2::showGoldAnimation(int count, kelp::Vec2 position, float delay, int coins, bool fly) {
  coinFlow_->showGoldAnimation(count, position, delay, coins, fly);
}

void GameScene2::goldMoveEndAndChangeValue(kelp::Object* value) {
  if (auto* amount = dynamic_cast<kelp::Integer*>(value)) coinFlow_->credit(amount->getValue());
}

void GameScene2::goldMoveActionDoneAndRemoveSelf(kelp::Node* node) {
  coinFlow_->finished(node);
}

void GameScene2::showFullScreenGolds(int count) {
  coinFlow_->showFullScreenGolds(count);
}

void GameScene2::showNoEnoughGoldTip() {
  coinFlow_->showNoEnoughGoldTip();
}

kelp::Vec2 GameScene2::getAimPoint() const {
  return touchShots_->getAimPoint();
}

kelp::Vec2 GameScene2::getCoinTarget() const {
  return hud_->getCoinTarget();
}

int GameScene2::getPendingGold() const {
  return coinFlow_->getPendingGold();
}

DigitLable* GameScene2::getCoinLabel() const {
  return hud_->getCoinLabel();
}

kelp::ProgressTimer* GameScene2::getGradeProgress() const {
  return hud_->getGradeProgress();
}

// Same arguments in the same order as showGoldAnimation, so a change to how coins fly belongs in
// CoinFlow and reaches both names.
void GameScene2::showCoinsWon(int count, kelp::Point position, float delay, int coins, bool fly) {
  showGoldAnimation(count, position, delay, coins, fly);
}

void GameScene2::showNotEnoughCoins() {
  showNoEnoughGoldTip();
}

kelp::Node* GameScene2::getBulletLayer() const {
  return getBatchNodeBullet();
}

// The tip is returned without a parent, so the caller has to add it to a node. The result is null
// when the tip cannot be created, and the callback is then not registered anywhere.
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

// --- Top buttons and their skills ---

void GameScene2::addTopProgressButton(bool cooling, bool all) {
  topSkills_->addTopProgressButton(cooling, all);
}

void GameScene2::createAndRunRadialProgress(kelp::Node* button, bool prepared, float seconds) {
  topSkills_->createAndRunRadialProgress(button, prepared, seconds);
}

void GameScene2::skillRunFinished(kelp::Object* button) {
  if (auto* node = dynamic_cast<kelp::Node*>(button)) topSkills_->skillRunFinished(node);
}

void GameScene2::skillPrepared(kelp::Object* button) {
  if (auto* node = dynamic_cast<kelp::Node*>(button)) topSkills_->skillPrepared(node);
}

void GameScene2::stopAutoFire() {
  topSkills_->stopAutoFire();
}

// --- Skill-card buttons ---

kelp::Point GameScene2::getCardButtonPos(int type) const {
  return cardButtons_->getCardButtonPos(type);
}

// Here type is a button tag, kRightCardButton1 for the first card, whereas specialBulletCardAction
// takes the card number counted from 1.
void GameScene2::addRightCardButton(int type, bool withGuide) {
  cardButtons_->addRightCardButton(type, withGuide);
}

kelp::ControlButton* GameScene2::createCardBtn(int type) {
  return cardButtons_->createCardBtn(type);
}

void GameScene2::refreshCardButtonNums() {
  cardButtons_->refreshCardButtonNums();
}

void GameScene2::specialBulletCardAction(int n) {
  cardButtons_->specialBulletCardAction(n);
}

void GameScene2::runActionScaleRepeat(kelp::Node* node) {
  RightCardButtons::runActionScaleRepeat(node);
}

// --- First-time guides ---

void GameScene2::addGuideFingerWithType(int tag) {
  guides_->addGuideFingerWithType(tag);
}

void GameScene2::showGuideFinger(int tag) {
  guides_->showGuideFinger(tag);
}

void GameScene2::hideGuideFinger(int tag) {
  guides_->hideGuideFinger(tag);
}

void GameScene2::showGuideLayerWithType(int type) {
  guides_->showGuideLayerWithType(type);
}

void GameScene2::guideLayerCloseCallback(kelp::Object* value) {
  if (auto* type = dynamic_cast<kelp::Integer*>(value)) guides_->guideLayerCloseCallback(type->getValue());
}

// --- The in-game menu and the way home ---

namespace {
// The settings button draws over the menu's veil while the menu is used, and hears touches after it.
constexpr int kSettingsOverMenuZ = 18;
// The button's z order once closeSettingLayer has run, one step below its place over the open
// menu.
constexpr int kSettingsAfterMenuZ = 17;
constexpr int kSettingsOverMenuPriority = 2;
constexpr float kHomeFadeSeconds = 0.3f;

// Shows exactly one of the two icons, given that both exist. The export icon stands for the closed
// menu, which is what isMenuClosed looks at.
void showMenuIcon(kelp::Node* settings, bool open) {
  if (kelp::Node* closed = settings->getChildByTag(GameSceneTag::kSettingsExport)) closed->setVisible(!open);
  if (kelp::Node* opened = settings->getChildByTag(GameSceneTag::kSettingsCollect)) opened->setVisible(open);
}
}  // namespace

void GameScene2::showSettingLayer(bool slideIn) {
  // One menu at a time, and none once the fade to the start scene has begun.
  if (settingLayer_ || leaving_) return;
  // The static cast holds because GameHud::addSettingsButton gives this tag to a ControlButton; a
  // node of another type under the same tag would break the setTouchPriority call below.
  auto* settings = static_cast<kelp::ControlButton*>(getChildByTag(GameSceneTag::kSettings));
  LayerSetting* menu = LayerSetting::createLayer(this, slideIn);
  if (!menu) return;
  settingLayer_ = menu;
  addChild(menu, GameSceneZ::kMenu);
  // The menu opens even without a settings button; only the icon and the ordering are skipped.
  if (!settings) return;
  showMenuIcon(settings, true);
  reorderChild(settings, kSettingsOverMenuZ);
  settings->setTouchPriority(kSettingsOverMenuPriority);
}

// The icon changes at once, while the menu is told to close itself. settingLayer_ is not cleared
// in this method, and as long as it is set showSettingLayer opens nothing.
void GameScene2::closeSettingLayer() {
  if (!settingLayer_) return;
  if (kelp::Node* settings = getChildByTag(GameSceneTag::kSettings)) {
    showMenuIcon(settings, false);
    reorderChild(settings, kSettingsAfterMenuZ);
  }
  settingLayer_->closeSettingLayer();
}

void GameScene2::showGameSettingLayer() {
  // The tag does two jobs: it prevents a second dialog here, and it makes isBackKeyBlocked hold
  // the back key while the dialog is up.
  if (getChildByTag(GameSceneTag::kSettingDialog)) return;
  if (SettingLayer* dialog = SettingLayer::create())
    addChild(dialog, GameSceneZ::kMenu, GameSceneTag::kSettingDialog);
}

void GameScene2::showAboutUsLayer() {
  if (getChildByTag(GameSceneTag::kAboutDialog)) return;
  if (AboutUsLayer* dialog = AboutUsLayer::create())
    addChild(dialog, GameSceneZ::kMenu, GameSceneTag::kAboutDialog);
}

void GameScene2::exitGameScene() {
  // Once on the way out the scene takes no second way out (a back key during the fade).
  if (leaving_) return;
  // The start scene is made before leaving_ is set, so if that fails the game stays playable and
  // can be left later.
  kelp::Scene* home = StartScene::scene();
  if (!home) return;
  // Also keeps showSettingLayer from opening a menu during the fade.
  leaving_ = true;
  setKeypadEnabled(false);
  kelp::Director::getInstance()->replaceSceneWithCrossFade(kHomeFadeSeconds, home);
}

void GameScene2::keyBackClicked() {
  // A tip, guide or dialog on screen has the player's attention: the key waits until it has gone.
  if (isBackKeyBlocked()) return;
  // The first press opens the menu; a second press, with the menu open, goes home.
  if (isMenuClosed()) {
    showSettingLayer(true);
  } else {
    exitGameScene();
  }
}
