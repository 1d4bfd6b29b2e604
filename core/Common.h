#pragma once
// The game's process-wide service object: the grade table and its rules, the settings it caches or
// relays, asset naming and the small conversions every screen uses.

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "core/DateTimeData.h"
#include "core/UserGradeData.h"

/// The single service object, reached through getInstance(). Made empty; initCommon() fills it once at
/// launch. Grade operations need the table, so they run only after initCommon().
///
/// Grades outside the table: every operation that takes a grade answers from the row of the highest
/// filed grade not above it, or from the first row for a grade below the table. A grade past the top
/// thus reads the top row, and a gap reads the grade below it. Asking before the table is loaded is a
/// programming error and throws std::logic_error.
class Common final {
 public:
  static Common* getInstance();
  /// Destroys the instance together with the player profile; the next getInstance() is uninitialised.
  static void releaseCommon();
  /// Releases the player profile too, so a new Common starts from what the store holds.
  ~Common();

  /// Reads the grade table ("config/userGrade.csv") and the two stage indices. A missing table, a short
  /// row or a table without rows throws kelp::AssetError naming the file (and the row), which stops the
  /// launch with that message.
  void initCommon();

  // Shared textures: the six texture properties precede the pause flag in the property order; they
  // arrive with the renderer's texture cache.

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
  const UserGradeData& gradeRow(int grade) const;
  const UserGradeData& currentGradeRow() const;

  bool isPauseScreen_ = false;
  std::map<int, UserGradeData> gradeTable_;
  std::map<int, int> unlockSceneMap_;
  int cachedUserBei_ = 0;  // 0: not read from the store yet
  int sceneCurIndex_ = 0;
  int sceneUnlockMaxIndex_ = 0;
  // Tool-fish sprites follow here once sprites exist.
};
