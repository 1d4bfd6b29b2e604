#pragma once
// The game's process-wide service object: the grade table and its rules, the settings it caches or
// relays, asset naming and the small conversions every screen uses.

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "core/DateTimeData.h"
#include "core/UserGradeData.h"
#include "engine/base/Object.h"
#include "engine/input/ControlButton.h"

namespace kelp {
class Animation;
class Node;
class Sprite;
class Texture2D;
}  // namespace kelp

/// The single service object, reached through getInstance(). Made empty; initCommon() fills it once at
/// launch. Grade operations need the table, so they run only after initCommon().
///
/// Grades outside the table: every operation that takes a grade answers from the row of the highest
/// filed grade not above it, or from the first row for a grade below the table. A grade past the top
/// thus reads the top row, and a gap reads the grade below it. Asking before the table is loaded is a
/// programming error and throws std::logic_error.
///
/// The shared textures and the tool-fish sprites are engine objects: releaseCommon() must run while the
/// engine context that made them still lives.
class Common final {
 public:
  static Common* getInstance();
  /// Destroys the instance together with the player profile, the shared textures and the tool-fish
  /// sprites; the next getInstance() is uninitialised.
  static void releaseCommon();
  /// Releases the player profile too, so a new Common starts from what the store holds.
  ~Common();

  /// Reads the grade table ("config/userGrade.csv") and the two stage indices, looks up the number
  /// texture (the common UI sheet's, which the launch loaded first) and loads the five single textures.
  /// A missing table, a short row or a table without rows throws kelp::AssetError naming the file (and
  /// the row), which stops the launch with that message; a texture that cannot be had stays null.
  void initCommon();
  /// The loose pictures initCommon loads, the finger's first.
  static std::vector<std::string> launchPictures();

  // --- Shared textures, held counted while Common holds them ---

  /// The common UI sheet's texture; digit labels draw from it.
  virtual kelp::Texture2D* getNumberTexture() const;
  virtual void setNumberTexture(kelp::Texture2D* texture);
  /// The guides' pointing finger.
  virtual kelp::Texture2D* getFingerTexture() const;
  virtual void setFingerTexture(kelp::Texture2D* texture);
  /// The grade upgrade banner.
  virtual kelp::Texture2D* getUpgradeTexture() const;
  virtual void setUpgradeTexture(kelp::Texture2D* texture);
  /// The "unlocked" stamp of the upgrade banner.
  virtual kelp::Texture2D* getUnlockTexture() const;
  virtual void setUnlockTexture(kelp::Texture2D* texture);
  /// The hole the card guides cut round a card.
  virtual kelp::Texture2D* getGuideCircleTexture() const;
  virtual void setGuideCircleTexture(kelp::Texture2D* texture);
  /// The auto-fire target reticle.
  virtual kelp::Texture2D* getAutoTargetTip() const;
  virtual void setAutoTargetTip(kelp::Texture2D* texture);

  /// Set while the fish are frozen; the cannon controller reads it.
  virtual bool getIsPauseScreen() const { return isPauseScreen_; }
  virtual void setIsPauseScreen(bool isPauseScreen) { isPauseScreen_ = isPauseScreen; }

  // --- Settings it caches or relays ---

  /// The current multiplier; read from the store while the cache holds 0.
  int getCurUserBei();
  /// Caches and writes the multiplier, without flushing.
  void setUserBei(int bei);
  int getSceneCurIndex() const { return sceneCurIndex_; }
  /// Writes and flushes.
  void setCurSceneIndex(int index);
  int getSceneUnlockMaxIndex() const { return sceneUnlockMaxIndex_; }
  /// Writes without flushing.
  void setSceneUnlockMaxIndex(int index);
  /// True: the free coins were collected and the countdown runs.
  bool getReceivedHandelCoins();
  /// Writes without flushing.
  void setReceivedHandelCoins(bool received);
  /// Seconds left on the free-coins countdown.
  int getHandelCoinsLostTime();
  /// Writes without flushing.
  void setHandelCoinsLostTime(int seconds);
  /// True once the first shark's sure catch has been used.
  bool getKilledShark();
  /// Marks the sure catch used and flushes.
  void setKilledShark();
  int getUserCannonFromSetting();
  /// Writes and flushes.
  void setUserCannonToSetting(int cannon);
  /// Saves the profile's coins and progress and flushes the store: leaving a stage, going to background.
  void writeAllDataToSd();
  /// The highest unlocked stage as the store holds it, for callers that run before initCommon.
  static int readSceneUnlockMaxIndex();

  // --- The daily sign-in, dated by WallClock in the local calendar ---

  /// Today's day of the seven-day sign-in ladder (1 to 7), recorded as signed; 0 when today offers
  /// nothing. Days count by local calendar dates, so a daylight-saving change is still one day. The day
  /// after the last sign-in climbs the ladder; a later day starts it again at 1. A clock that reads a
  /// date no later than the last reward's (set back, or one the calendar cannot show) grants nothing
  /// and records nothing: no date pays twice, and the ladder goes on once the clock has caught up.
  int getContinueSignDay();

  // --- Sound, honouring the player's settings; `id` names "music/NN.mp3" (at least two digits) ---

  /// Loops music `id` unless "Music_On" is off.
  static void playMusic(int id);
  /// Plays effect `id` once unless "Sound_On" is off.
  static void playEffect(int id);
  /// Preloads the effects a fishing scene plays often, 5 to 18 in that order.
  static void PreLoadFrequentEffect();

  // --- Factories ---
  // Each button is added to `parent` at z-order `z` under `tag` and calls `action` on `target` with
  // itself and the event when a touch is released inside it. Its preferred size is its picture's. Null,
  // and nothing added, when the picture cannot be had.

  /// A button showing the sheet frame `frameName` (the sprite has tag 100).
  static kelp::ControlButton* createImageBgBtn(kelp::Node* parent, const std::string& frameName, int tag,
                                               kelp::ControlHandler action, kelp::Object* target, int z);
  /// A button showing the frame `textFrameName` centred on the frame `bgFrameName`.
  static kelp::ControlButton* createImageBgTextBtn(kelp::Node* parent, const std::string& bgFrameName,
                                                   const std::string& textFrameName, int tag,
                                                   kelp::ControlHandler action, kelp::Object* target, int z);
  /// A button showing the single image "image/noPackingImages/" + `fileName` + ".data" (sprite tag 100).
  static kelp::ControlButton* createBtnWithFilePath(kelp::Node* parent, const std::string& fileName, int tag,
                                                    kelp::ControlHandler action, kelp::Object* target, int z);
  /// The animation cached under `name`, else one made of the frames `name` + k + ".png" for k = `first`,
  /// `first` + `step`, ... up to the first missing one, then `lastFrameName` when given and present,
  /// `delay` seconds each, cached under `name`. Null when no frame exists. `step` is never 0.
  static kelp::Animation* createAnimationWithFileNames(const std::string& name, int first, int step,
                                                       const char* lastFrameName, float delay);

  // --- Tool-fish sprites: one per tool type, made once and handed out for the rest of the run ---

  /// Makes the sprites of every tool type unless the map already holds some.
  void createFishToolMap();
  /// Files a sprite of the frame `frameName` under `type`; a type already filed keeps its sprite.
  void createAndInsertToolFish(int type, const std::string& frameName);
  /// The sprite filed under `type`, or null.
  kelp::Sprite* getFishToolSprite(int type) const;

  // --- Grade rules (see the class comment for grades outside the table) ---

  /// The number of rows in the table, which is the highest grade.
  int getMaxGrade() const;
  int getUserGradeMaxCannon(int grade) const;
  /// The cannon range of the current grade.
  void getCurUserGradeCannonRange(int& min, int& max) const;
  int getUpgradeReward(int grade) const;
  int getUpgradeNeedWinCoins(int grade) const;
  float getCurUserWinBei(int grade) const;
  void getUserGradeUnlockData(int grade, int& cannon, int& function, int& card, int& scene) const;
  int getUserGradeUnlockScene(int grade) const;
  /// The last multiplier of the current grade: the one set on reaching it.
  int getMaxBeiUserBei() const;
  /// Steps the cached multiplier to the next one of the current grade's list (wrapping after the last),
  /// or to the first when `reset` or nothing was cached; a multiplier not in the list stays. Writes it
  /// without flushing.
  void changeNextUserBei(bool reset);
  /// Stage number to the first grade whose row unlocks it.
  const std::map<int, int>& getUnlockSceneMap() const { return unlockSceneMap_; }
  /// The grade that unlocks `stage`, or 0 when no row names it.
  int getUnlockSceneGrade(int stage) const;

  // --- Image names of stages and cards; null for a stage or type the tables do not hold ---

  /// The stage-select title frame of stage 1 to 4.
  static const char* getSceneTitleFileName(int stage);
  /// The background image of stage 1 to 4; -1 names the current stage's.
  const char* getBackgroundFileName(int stage) const;
  /// The background image of stage 1 to 4, before Common is set up: a launch decodes it ahead.
  static const char* stageBackgroundFileName(int stage);
  /// The stage the player last chose, as the profile keeps it: the stage select opens on it.
  static int savedSceneIndex();
  /// The card frame of a grade table card type (3, 4 or 5).
  static const char* getCardFileName(int type);

  // --- Asset naming and conversions (pure, no instance needed) ---

  /// `name` with ".data" (a scrambled PNG) when `isData`, else ".d2" (a scrambled JPEG).
  static std::string getPathWithFileName(const std::string& name, bool isData);
  /// The same under "image/noPackingImages/", the folder of images outside every sprite sheet.
  static std::string getNoPackingPathWithFileName(const std::string& name, bool isData);
  /// The local calendar fields of `seconds` since 1970-01-01 UTC; all fields 0 when the instant cannot
  /// be represented.
  static DateTimeData getDateTimeByTimeStamp(std::time_t seconds);
  /// Appends the integers of the non-empty pieces of `text` between runs of `delimiter` to `out`.
  /// "MAX" reads 800, "N/A" reads 0, and each piece reads its optional sign and leading digits (0 when
  /// it does not begin so).
  static void StringSplit(const std::string& text, std::vector<int>& out, char delimiter);

 private:
  Common() = default;

  void loadGradeTable(const CSVTable& table, const std::string& fileName);
  /// Stores `now` as the day signed and rewarded and `day` as the ladder day; returns `day`.
  int recordSignIn(std::time_t now, int day, bool climbed);
  const UserGradeData& gradeRow(int grade) const;
  const UserGradeData& currentGradeRow() const;

  kelp::Ref<kelp::Texture2D> numberTexture_;
  kelp::Ref<kelp::Texture2D> fingerTexture_;
  kelp::Ref<kelp::Texture2D> upgradeTexture_;
  kelp::Ref<kelp::Texture2D> unlockTexture_;
  kelp::Ref<kelp::Texture2D> guideCircleTexture_;
  kelp::Ref<kelp::Texture2D> autoTargetTip_;
  bool isPauseScreen_ = false;
  std::map<int, UserGradeData> gradeTable_;
  std::map<int, int> unlockSceneMap_;
  int cachedUserBei_ = 0;  // 0: not read from the store yet
  int sceneCurIndex_ = 0;
  int sceneUnlockMaxIndex_ = 0;
  std::map<int, kelp::Ref<kelp::Sprite>> toolFishSprites_;
};
