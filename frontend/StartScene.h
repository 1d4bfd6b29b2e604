#pragma once
// The stage select: the first screen of the game and the one a game returns to. One of the four stages
// is shown at a time; the ship's wheel starts it, the arrows step between stages.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/input/ControlButton.h"
#include "engine/scene/Layer.h"

namespace kelp {
class ClippingNode;
class Scene;
class ShaderProgram;
class Sprite;
class SpriteBatchNode;
}  // namespace kelp

/// Tags of the stage select's direct children (the wheel's face and sign are its children).
namespace StartSceneTag {
inline constexpr int kWheel = 100;
inline constexpr int kWheelFace = 100;  // child of the wheel
inline constexpr int kWheelSign = 101;  // child of the wheel
inline constexpr int kLeftArrow = 101;
inline constexpr int kPreviousTitle = 102;
inline constexpr int kRightArrow = 103;
inline constexpr int kNextTitle = 104;
inline constexpr int kButtonFace = 100;  // child of an arrow
inline constexpr int kService = 200;
inline constexpr int kLogo = 201;  // in the batch node
inline constexpr int kBackground = 202;
inline constexpr int kTitlePanel = 203;
inline constexpr int kPanelTitle = 100;  // child of the title panel
inline constexpr int kSignLayer = 204;
inline constexpr int kServiceLayer = 205;
inline constexpr int kRewardTip = 206;
inline constexpr int kLeaveLayer = 207;
inline constexpr int kFadingBackground = 300;
}  // namespace StartSceneTag

/// Built in one go by create(); on entering, the wheel rises, the neighbours and the title fade in and
/// the logo swims in, after which the day's sign-in runs. Buttons answer only once that step is over
/// and never while an earlier press is still being carried out (busy).
class StartScene : public kelp::Layer {
 public:
  static constexpr int kStageCount = 4;

  /// A new engine scene holding a new stage select; null when it cannot be built.
  static kelp::Scene* scene();
  /// Null when building fails.
  static StartScene* create();
  /// The image files the screen loads whatever stage it shows (its sheet and the iris mask).
  static std::vector<std::string> sheetImages();
  /// The frame list of its sheet.
  static std::vector<std::string> sheetFrameLists();
  /// Made by create only; public for the engine's auto-release helper.
  StartScene();
  ~StartScene() override;

  /// The batch of the stage select's sheet.
  virtual kelp::SpriteBatchNode* getBatchNode() const { return batchNode_; }
  virtual void setBatchNode(kelp::SpriteBatchNode* batchNode) { batchNode_ = batchNode; }

  bool init() override;
  void onEnter() override;
  /// Opens the leave dialog unless a sign-in, its reward or the service dialog is showing.
  void keyBackClicked() override;

  /// The one handler of the scene's buttons, switching on the sender's tag.
  void touchUpInsideAction(kelp::Object* sender, kelp::ControlEvent controlEvent);
  void getSceneAllIndex(int& previous, int& shown, int& last) const;
  /// Shows stage `shown`, with arrows to `previous` (when above 0) and `next` (when at most `last`).
  void switchScene(int previous, int shown, int next, int last);
  /// Puts the sign for `stage` on the wheel ("go", or the lock with the grade that opens it).
  void switchRudderToNewScene(int stage);
  void rudderSwitchActionDone();
  /// Puts up the shown stage's background, cross-fading from the old one when `fade`.
  void showSceneBackgrund(bool fade);
  /// Lets the background ripple for ever.
  void showWave();
  /// The closing iris, then the fishing scene.
  void startGameAnimation();
  void startGameAnimationDone();
  void runFadeOutAction(kelp::Node* node);
  void runMoveDownAction(kelp::Node* node);
  /// Removes `node` (when given) and lets the buttons answer.
  void setButtonEnable(kelp::Node* node);
  void gameTipLayerCloseCallback(kelp::Object* tip);
  void nodeActionDoneAndeRemoveSelf(kelp::Node* node);
  void showLeaveGameLayer();
  /// The day's sign-in: a pop-up when today is a sign-in day, else the buttons are enabled at once.
  void showSignLayer();
  /// Grants the reward code held by `result` (a kelp::Integer) and shows it.
  void signLayerClosedCallback(kelp::Object* result);
  /// The logo has arrived: the sign-in step and the ripple.
  void contentShowActionDone(kelp::Node* logo);

  int getShownStage() const { return shownStage_; }
  bool getButtonsEnabled() const { return buttonsEnabled_; }
  bool isBusy() const { return busy_; }

 private:
  void busyOver(float dt);
  void prefetchImages();
  void loadSheet(const char* sheet);
  void addWheel();
  void swingWheel(kelp::Node* wheel);
  void addNeighbour(int stage, bool left);
  void removeNeighbour(bool left);
  void fadeInNeighbours();
  void addTitlePanel(int stage);
  void addIris();
  void keepIrisOnTop();
  void makeHighlightShader();
  void showCoinReward(int coins);
  void showCardReward(int code);

  kelp::Size screenSize_;
  int shownStage_ = 1;
  bool buttonsEnabled_ = false;
  bool busy_ = true;
  bool starting_ = false;
  kelp::Ref<kelp::ShaderProgram> highlightShader_;
  kelp::ClippingNode* iris_ = nullptr;
  kelp::Sprite* irisStencil_ = nullptr;
  kelp::Sprite* irisOverlay_ = nullptr;
  kelp::SpriteBatchNode* batchNode_ = nullptr;
};
