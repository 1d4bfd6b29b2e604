#pragma once
// One fish on the screen: its sprite and swim animation, the state the controller and the cannon read
// and write, the hit flash, the hit box, tool decorations and the shark's show. Moving along a path is
// the controller's business: it runs the path actions on the fish's sprite.

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Geometry.h"
#include "engine/render/ShaderProgram.h"
#include "fish/Moving.h"

namespace kelp {
class Speed;
}  // namespace kelp

/// A fish. Tool fish (tool type 1 to 7) are shown inside a container sprite that carries the
/// decoration; every other fish's sprite is the fish frame itself.
class Fish : public Moving {
 public:
  /// The fish type of the shark, which has its own sheet, scale and show.
  static constexpr int kSharkType = 18;
  /// Action tags on the sprite: the path (set by the controller) and the swim animation.
  static constexpr int kPathActionTag = 100;
  static constexpr int kSwimActionTag = 200;
  /// Child tags inside a tool fish's container.
  static constexpr int kToolDecorationTag = 1;
  static constexpr int kCoinLabelTag = 2;
  static constexpr int kContainedFishTag = 100;

  /// A fish without a sprite, initialised and auto-released.
  static Fish* create();
  /// A fish of `type` with its sprite and running swim animation; null when the frame is unknown.
  static Fish* createWithType(int type, int toolType, int winGold);
  /// A golden fish of `type`, drawn with `goldenShader` and flashing with `hitShader`.
  static Fish* createGoldenFishWithType(int type, kelp::ShaderProgram* hitShader,
                                        kelp::ShaderProgram* goldenShader);

  Fish();
  ~Fish() override;
  bool init() override;

  virtual int getFishType() const { return fishType_; }
  virtual void setFishType(int type) { fishType_ = type; }
  virtual bool getGolden() const { return golden_; }
  virtual void setGolden(bool golden) { golden_ = golden; }
  virtual bool getTideFish() const { return tideFish_; }
  virtual void setTideFish(bool tideFish) { tideFish_ = tideFish; }
  virtual float getSpeed() const { return speed_; }
  virtual void setSpeed(float speed) { speed_ = speed; }
  virtual int getGroupId() const { return groupId_; }
  virtual void setGroupId(int groupId) { groupId_ = groupId; }
  virtual bool getCaught() const { return caught_; }
  virtual void setCaught(bool caught) { caught_ = caught; }
  virtual bool getFishDone() const { return fishDone_; }
  virtual void setFishDone(bool done) { fishDone_ = done; }
  virtual int getWinGold() const { return winGold_; }
  virtual void setWinGold(int winGold) { winGold_ = winGold; }
  virtual int getPathType() const { return pathType_; }
  virtual void setPathType(int pathType) { pathType_ = pathType; }
  virtual int getDeadCoins() const { return deadCoins_; }
  virtual void setDeadCoins(int coins) { deadCoins_ = coins; }
  virtual int getFishToolType() const { return toolType_; }
  virtual void setFishToolType(int toolType) { toolType_ = toolType; }
  virtual bool getFishGoldMoveDone() const { return goldMoveDone_; }
  virtual void setFishGoldMoveDone(bool done) { goldMoveDone_ = done; }
  virtual bool getAutoTarget() const { return autoTarget_; }
  virtual void setAutoTarget(bool autoTarget) { autoTarget_ = autoTarget; }
  virtual int getCircleFishStartIndex() const { return circleStartIndex_; }
  virtual void setCircleFishStartIndex(int index) { circleStartIndex_ = index; }
  virtual int getCircleFishChangePathTime() const { return circleMoves_; }
  virtual void setCircleFishChangePathTime(int moves) { circleMoves_ = moves; }
  virtual std::vector<kelp::Point> getCircleFishNextTargetPos() const { return circleTargets_; }
  virtual void setCircleFishNextTargetPos(std::vector<kelp::Point> points) {
    circleTargets_ = std::move(points);
  }

  /// Builds the sprite from the frame "<type>_01.png": scale, tool container and decoration.
  void createFishSprite(int type, int toolType, int winGold);
  /// Puts the shared decoration of the tool type (and the coin label of a coin fish) into the container.
  void createFishTool();
  /// Makes the fish golden: scale 2.0, drawn with the golden shader.
  void initFishShader(kelp::ShaderProgram* hitShader, kelp::ShaderProgram* goldenShader);
  /// Loops the "fish_<type>" animation, when the cache has it.
  void runSwimAction();

  /// The flash of a hit; `frozen` is true while the freeze skill holds every fish still.
  void showFishHitedState(bool frozen);
  /// The end of the flash, called by its sequence with the sprite.
  void callBackFinishHited(kelp::Node* node);
  /// A new 1-second tint to pure red: the look of a hit or caught fish.
  static kelp::TintTo* getFishCaughtColor();

  /// The hit box in the sprite's own (unscaled) coordinates, computed on first request.
  void getFishPositionAndSizeInfo(kelp::Point& point, float& width, float& height);
  void calculateFishPositionAndSizeInfo(kelp::Point& point, float& width, float& height);
  /// The sprite's bounding box in its parent's coordinates.
  kelp::Rect getFishBoundRect() const;
  /// The path action (tag 100) the controller runs on the sprite, or null.
  kelp::Speed* getPathAction() const;
  /// Holds the fish where it is: its path runs on at speed 0.
  void freezeOnPath();

  /// The shark's show as it crosses the middle of the screen; plays once per fish.
  void doShowSharkAction();
  void sharkAnctionDone(kelp::Object* object);

  /// Takes off the shared tool decoration (kept for the next tool fish) and the coin label.
  void removeFishAllChildNode();

 private:
  int fishType_ = 0;
  bool golden_ = false;
  bool tideFish_ = false;
  float speed_ = 0;
  int groupId_ = -1;
  bool caught_ = false;
  bool fishDone_ = false;
  int winGold_ = 0;
  int pathType_ = 0;
  int deadCoins_ = 1;
  int toolType_ = 0;
  bool goldMoveDone_ = true;
  bool autoTarget_ = false;
  int circleStartIndex_ = 0;
  int circleMoves_ = 0;
  std::vector<kelp::Point> circleTargets_;

  float hitBoxHeight_ = 0;
  float hitBoxWidth_ = 0;
  kelp::Point hitBoxPoint_;
  kelp::Color3B savedColor_;
  bool flashRunning_ = false;
  bool frozenAtHit_ = false;
  kelp::ShaderProgram* hitShader_ = nullptr;
  kelp::ShaderProgram* goldenShader_ = nullptr;
  bool sharkShown_ = false;
};
