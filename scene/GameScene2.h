#pragma once
// The fishing scene: the layer on which the player shoots at fish. It owns the fish list and both
// controllers, drives them from its timers, turns touches into shots and shows the game's economy.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/input/ControlButton.h"
#include "engine/scene/Layer.h"
#include "fish/WorldScreen.h"

namespace kelp {
class Node;
class ProgressTimer;
class Scene;
class Sprite;
class SpriteBatchNode;
}  // namespace kelp

class CannonControler;
class CoinFlow;
class DigitLable;
class FishControler;
class FreeCoinsPanel;
class GameHud;
class GuideFingers;
class LayerSetting;
class RightCardButtons;
class SceneFishData;
class TopSkillButtons;
class TouchShots;
class UpgradeFlow;

/// Tags of the scene layer's direct children, by which the other parts of the game find them.
namespace GameSceneTag {
inline constexpr int kCannonUp = 100;
inline constexpr int kCannonDown = 101;
inline constexpr int kMultiplierBox = 102;
inline constexpr int kCoinBox = 103;
inline constexpr int kFastFire = 104;
inline constexpr int kAutoFire = 105;
inline constexpr int kFreeze = 106;
inline constexpr int kSettings = 110;
inline constexpr int kSettingsExport = 111;  // child of the settings button: visible while the menu is closed
inline constexpr int kSettingsCollect = 112;
inline constexpr int kNoEnoughGoldTip = 120;
inline constexpr int kStageTitle = 121;
inline constexpr int kFloatingCoinLabel = 122;
inline constexpr int kUpgradeTip = 151;
inline constexpr int kSettingDialog = 152;
inline constexpr int kAboutDialog = 153;
inline constexpr int kTopLeftPanel = 154;
inline constexpr int kStageUnlock = 155;
inline constexpr int kCardGuide = 156;
inline constexpr int kRewardTip = 311;
}  // namespace GameSceneTag

/// The tags of the skill-card buttons, also children of the scene layer: card type n has 199 + n.
enum RightCardButtonType { kRightCardButton1 = 200, kRightCardButton2 = 201, kRightCardButton3 = 202 };

/// Drawing orders of the scene layer's children.
namespace GameSceneZ {
inline constexpr int kBackground = 0;
inline constexpr int kBulletBatch = 12;
inline constexpr int kFloatingCoinLabel = 13;
inline constexpr int kHud = 14;
inline constexpr int kTip = 16;
inline constexpr int kUpgradeTip = 17;
inline constexpr int kGoldBatch = 17;
inline constexpr int kMenu = 18;
}  // namespace GameSceneZ

/// The layer of the fishing scene. At most one is current; the others reach it through getInstance()
/// or through the screen handed to the controllers.
class GameScene2 : public kelp::Layer, public WorldScreen {
 public:
  /// A new engine scene holding a new current layer; an earlier layer is destroyed first. Kind must be 1.
  static kelp::Scene* scene(int kind, int stage);
  /// The current layer, or null before the first scene.
  static GameScene2* getInstance();
  /// The image files of the sheets the scene loads as it is built, the largest (the fish) first;
  /// the stage's background is not among them.
  static std::vector<std::string> sheetImages();
  /// The frame lists of the same sheets, in the same order.
  static std::vector<std::string> sheetFrameLists();
  /// Gives up the current layer (the next scene() does it too); a program or test ending calls it
  /// while the engine still lives.
  static void releaseInstance();

  ~GameScene2() override;

  // Properties, in this order.
  virtual kelp::Sprite* getBackgroundSprite() const { return backgroundSprite_; }
  virtual void setBackgroundSprite(kelp::Sprite* sprite) { backgroundSprite_ = sprite; }
  /// Draws the HUD pieces of the scene sheet.
  virtual kelp::SpriteBatchNode* getBatchNodeScene() const { return batchNodeScene_; }
  virtual void setBatchNodeScene(kelp::SpriteBatchNode* batch) { batchNodeScene_ = batch; }
  /// Draws every bullet and net.
  virtual kelp::SpriteBatchNode* getBatchNodeBullet() const { return batchNodeBullet_; }
  virtual void setBatchNodeBullet(kelp::SpriteBatchNode* batch) { batchNodeBullet_ = batch; }
  /// The gate of every HUD button; special bullets set it back to true when they finish.
  virtual bool getCanTouchButton() const { return canTouchButton_; }
  void setCanTouchButton(bool canTouch) override { canTouchButton_ = canTouch; }

  bool init() override;
  void onEnter() override;
  void onExit() override;
  /// The scene is gone for good: the layer stops being the current one, so that the stage select
  /// does not keep a whole fishing scene alive until the next game.
  void cleanup() override;

  /// Makes (or remakes) the background and the stage title from the current stage.
  void creatOrChangeScene();
  /// The background image of the current stage.
  const char* getBackgroundFileName() const;
  /// Freezes every running action and the layer's timers (menu, stage-unlock pop-up).
  void pauseAllFishAnimations();
  void resumeAllFishAnimations();
  /// True between the two above: the menu or a pop-up holds the game still.
  bool areFishAnimationsPaused() const { return animationsPaused_; }
  /// Destroys every record of the fish list.
  void removeAllFishData();

  /// Every frame: bullets, hits, the coin counter and the auto target.
  void update(float dt) override;
  /// Every 0.1 seconds unless frozen: spawns and formations.
  void updateFish(float dt);
  /// One repeated shot at the aim point while a touch is held or auto fire runs.
  void autoFire(float dt);
  /// Every minute of play: writes coins and progress, so a crash costs at most that minute.
  void saveProgress(float dt);

  /// Hides the auto-target marker; the cannon side calls it when the marked fish dies.
  void autoTargetFishDeadAndHideTip() override;

  void touchesBegan(const kelp::TouchSet& touches) override;
  void touchesMoved(const kelp::TouchSet& touches) override;
  void touchesEnded(const kelp::TouchSet& touches) override;
  void touchesCancelled(const kelp::TouchSet& touches) override;
  /// True while a pop-up that blocks the back key is on screen.
  bool isBackKeyBlocked() const;
  /// True while the settings button shows its open face: the in-game menu is closed.
  bool isMenuClosed() const;

  /// The one dispatcher of the HUD buttons, switching on the sender's tag.
  void touchUpInsideAction(kelp::Object* sender, kelp::ControlEvent event);

  // The in-game menu and the way home.

  /// Opens the in-game menu over the frozen game, unless a menu (also one still sliding out) exists.
  void showSettingLayer(bool slideIn);
  /// Slides the open menu out; the game goes on once it is gone.
  void closeSettingLayer();
  /// The sound settings dialog, unless one is open.
  void showGameSettingLayer();
  /// The about dialog, unless one is open.
  void showAboutUsLayer();
  /// Cross-fades to the stage select; the scene saves as it leaves the stage.
  void exitGameScene();
  /// Opens the menu, or goes home when it is open; nothing while a blocking pop-up is up.
  void keyBackClicked() override;
  /// The open menu, or null.
  LayerSetting* getSettingLayer() const { return settingLayer_; }
  /// The menu tells the scene when it is gone.
  void setSettingLayer(LayerSetting* menu) { settingLayer_ = menu; }

  // Coins, multiplier and grade.

  /// Shows the player's coins on the counter, keeping its left end in place.
  void changeGoldDigitLabel();
  void showUserBei();
  void showUserGrade();
  /// Makes the grade progress ring on `parent`.
  void createUserGradeDataRadial(kelp::Node* parent);
  /// Refreshes the ring and performs at most one grade upgrade when it is due.
  void doJudgeAndDealUserUpgrade();
  /// Shows `count` coins at `position` that fly (or not) to the counter after `delay` and credit `coins`.
  void showGoldAnimation(int count, kelp::Vec2 position, float delay, int coins, bool fly);
  /// Credits the coins held by `value` (a kelp::Integer) and shows the floating label.
  void goldMoveEndAndChangeValue(kelp::Object* value);
  /// Removes a finished coin or label, then shows any pending floating label.
  void goldMoveActionDoneAndRemoveSelf(kelp::Node* node);
  /// The full-screen coin shower of `count` rounds; a picture only.
  void showFullScreenGolds(int count);
  /// The reaction to a shot the player cannot pay.
  void showNoEnoughGoldTip();
  /// The follow-up of an upgrade tip that unlocked something; `value` holds the unlock type.
  void upgradeTipLayerCloseCallback(kelp::Object* value);

  // What the controllers tell the screen, forwarded to the members above.
  void showCoinsWon(int count, kelp::Point position, float delay, int coins, bool fly) override;
  void showNotEnoughCoins() override;
  kelp::Node* getBulletLayer() const override;
  kelp::Node* makeWinTip(int type, int coins, kelp::Object* target,
                         kelp::CallFuncOSelector callback) override;
  void showCoinShower(int rounds) override;
  /// The card button's own position, or where the button of `type` will stand at the right edge.
  kelp::Point getCardButtonPos(int type) const override;

  // Top buttons and their skills: fast fire, auto fire, freeze.

  /// Adds the fast-fire button, and with `all` the auto-fire and freeze buttons; each starts ready, or
  /// recharging when `cooling`.
  void addTopProgressButton(bool cooling, bool all);
  /// The shrinking shade over a top button for `seconds`; then the cooldown ends (`prepared`) or the run.
  void createAndRunRadialProgress(kelp::Node* button, bool prepared, float seconds);
  /// The end of a skill's run (`button`, a top button): the skill stops and the cooldown starts.
  void skillRunFinished(kelp::Object* button);
  /// The end of a cooldown: the top button is ready again.
  void skillPrepared(kelp::Object* button);
  /// Ends auto fire early (the coins ran out) and starts its cooldown.
  void stopAutoFire();

  // Skill-card buttons.

  /// Makes the button of card button type `type` (200 to 202), or refreshes them all when it exists.
  void addRightCardButton(int type, bool withGuide);
  /// One card button showing its card's count.
  kelp::ControlButton* createCardBtn(int type);
  /// Brings the card buttons up to date with the card counts.
  void refreshCardButtonNums() override;
  /// Spends a card of type `n` (1 to 3) and arms its special bullet.
  void specialBulletCardAction(int n);
  /// The card pulse: forever, up to 1.2 in half a second and back in another.
  void runActionScaleRepeat(kelp::Node* node);

  // First-time guides.

  /// Adds or shows the guide finger `tag` (157 to 162).
  void addGuideFingerWithType(int tag);
  /// Shows a card finger while its card count is above 0.
  void showGuideFinger(int tag);
  /// Dismisses a top-button finger for good, or hides a card finger.
  void hideGuideFinger(int tag);
  /// Opens the card guide round the card button `type`.
  void showGuideLayerWithType(int type);
  /// The player tapped the card through its guide; `value` holds the card button type.
  void guideLayerCloseCallback(kelp::Object* value);

  // The free coins of the top-left panel.

  /// Shows the seconds left as mm:ss on the panel's countdown plate.
  void showHandelCoinsLostTime();
  /// Every second while the countdown runs.
  void scheduleLostTime(float dt);

  // State the skills and the tests read.
  FishControler* getFishControler() const { return fishControler_.get(); }
  CannonControler* getCannonControler() const { return cannonControler_.get(); }
  const std::vector<std::unique_ptr<SceneFishData>>& getFishList() const { return fishList_; }
  kelp::SpriteBatchNode* getGoldBatchNode() const { return goldBatchNode_; }
  kelp::Size getWindowSize() const { return windowSize_; }
  int getFreeCoinsSeconds() const;
  kelp::Vec2 getAimPoint() const;
  kelp::Vec2 getCoinTarget() const;
  int getPendingGold() const;
  int getFreezeTag() const { return freezeTag_; }
  void setFreezeTag(int tag) { freezeTag_ = tag; }
  bool isAutoFireOn() const { return autoFireOn_; }
  void setAutoFireOn(bool on) { autoFireOn_ = on; }
  kelp::Sprite* getAutoTargetMarker() const { return autoTargetMarker_; }
  DigitLable* getCoinLabel() const;
  kelp::ProgressTimer* getGradeProgress() const;

 protected:
  GameScene2(int kind, int stage);

 private:
  void prefetchSheets();
  void loadSceneSheets();
  void addBatchNodes();
  void addAutoTargetMarker();
  void readFishList();
  void createSceneNormal();
  void initAllSceneSprite();
  /// Frame step 3: while auto fire runs, the aim and the marker follow the marked fish.
  void followAutoTarget();

  kelp::Sprite* backgroundSprite_ = nullptr;
  kelp::SpriteBatchNode* batchNodeScene_ = nullptr;
  kelp::SpriteBatchNode* batchNodeBullet_ = nullptr;
  bool canTouchButton_ = false;
  int kind_ = 1;
  int stage_ = 1;
  bool animationsPaused_ = false;
  std::vector<kelp::Ref<kelp::Node>> pausedTargets_;
  kelp::Ref<FishControler> fishControler_;
  kelp::Ref<CannonControler> cannonControler_;
  int freezeTag_ = 0;
  std::vector<std::unique_ptr<SceneFishData>> fishList_;
  kelp::SpriteBatchNode* goldBatchNode_ = nullptr;
  kelp::Size windowSize_;
  bool autoFireOn_ = false;
  kelp::Sprite* autoTargetMarker_ = nullptr;
  // The scene's concerns, each with the state it keeps: the labels and ring, the coins in flight and
  // pending gold, the upgrades and their waiting unlocks, the free-coins countdown, the aim point, the
  // top skills, the card buttons and the guides.
  std::unique_ptr<GameHud> hud_;
  std::unique_ptr<CoinFlow> coinFlow_;
  std::unique_ptr<UpgradeFlow> upgradeFlow_;
  std::unique_ptr<FreeCoinsPanel> freeCoins_;
  std::unique_ptr<TouchShots> touchShots_;
  std::unique_ptr<TopSkillButtons> topSkills_;
  std::unique_ptr<RightCardButtons> cardButtons_;
  std::unique_ptr<GuideFingers> guides_;
  LayerSetting* settingLayer_ = nullptr;  // a child of the layer while it exists
  bool leaving_ = false;
};
