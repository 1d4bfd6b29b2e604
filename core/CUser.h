#pragma once
// The player profile: grade, coins, progress toward the next grade and skill-card counts.

#include <array>
#include <string>

/// The single player profile. Each value is read from the settings store the first time it is needed;
/// afterwards the value in memory is the truth. Coins and progress reach the store only at save points
/// (writeAllDataToSd, setUserGrade), so a shot or a catch costs no disk write.
class CUser {
 public:
  /// The profile, made on first use with nothing loaded.
  static CUser* getInstance();
  /// Destroys the profile; the next getInstance() starts unloaded again.
  static void releaseUser();

  int getUserGrade();
  /// Sets grade and progress, writes both and flushes: an upgrade survives a crash.
  void setUserGrade(int grade, int winCoins);

  int getUserCoins();
  /// In memory only.
  void setUserCoins(int coins);
  /// In memory only.
  void spendUserCoins(int amount);
  /// In memory only.
  void addUserCoins(int amount);
  /// What spendUserCoins and addUserCoins moved since the profile was made: the books a long run
  /// holds the purse against (start - spent + credited is the purse, exactly, at every frame).
  long long getCoinsSpent() const { return coinsSpent_; }
  long long getCoinsCredited() const { return coinsCredited_; }

  /// Win coins this grade: the progress toward the next grade.
  int getWinCoinsThisGrade();
  /// In memory only.
  void addUpgradeWinCoins(int amount);

  /// The count of skill cards of `type` (1, 2 or 3); -1 means the player never had one. Any other type
  /// gives -1.
  int getUserRightCardCanUseTime(int type);
  /// Adds `delta` (+1 won, -1 used) to the count of `type`, never below 0; a first card turns -1 into 1.
  /// Writes and flushes. Does nothing for a type other than 1, 2 or 3.
  void setUserRightCardCanUseTime(int type, int delta);

  int getIntegerForKey(const std::string& key, int defaultValue);
  /// Writes and flushes.
  void saveIntegerForKey(const std::string& key, int value);

  /// Writes coins and win coins this grade from memory, without flushing (the caller flushes).
  void writeAllDataToSd();

 private:
  CUser() = default;

  static constexpr int kCardTypes = 3;
  static constexpr int kNoCard = -1;

  // Card slot of a card type, or -1 for a type that has no card.
  static int cardSlot(int type);
  void ensureCoinsLoaded();
  void ensureWinCoinsLoaded();

  int grade_ = 0;
  int coins_ = 0;
  int winCoinsThisGrade_ = 0;
  long long coinsSpent_ = 0;
  long long coinsCredited_ = 0;
  std::array<int, kCardTypes> cardCounts_ = {kNoCard, kNoCard, kNoCard};

  bool gradeLoaded_ = false;
  bool coinsLoaded_ = false;
  bool winCoinsLoaded_ = false;
};
