/*
 * Keeps the player's grade, coins, progress and card counts in memory in front of the settings
 * store. Grade, coins and progress each have a loaded flag that getters and setters both raise, so
 * a later read does not replace a newer value with the stored one. Grade and card changes are
 * written and flushed at once, while coin changes wait for writeAllDataToSd and a flush by its
 * caller.
 */
#include "core/CUser.h"

#include <memory>

#include "core/NeverDestroyed.h"
#include "core/StoreKeys.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"

namespace {

constexpr int kDefaultGrade = 1;
constexpr int kDefaultCoins = 500;
constexpr int kDefaultWinCoins = 0;

constexpr const char* kCardKeys[] = {storekey::kUserCard1CanUseTime, storekey::kUserCard2CanUseTime,
                                     storekey::kUserCard3CanUseTime};

std::unique_ptr<CUser>& instanceSlot() {
  static NeverDestroyed<std::unique_ptr<CUser>> instance;
  return instance.value;
}

kelp::Store& store() {
  return kelp::Context::current().store();
}

}  // namespace

CUser* CUser::getInstance() {
  std::unique_ptr<CUser>& slot = instanceSlot();
  if (!slot) slot.reset(new CUser());
  return slot.get();
}

void CUser::releaseUser() {
  instanceSlot().reset();
}

int CUser::getUserGrade() {
  if (!gradeLoaded_) {
    grade_ = store().getInt(storekey::kUserGrade, kDefaultGrade);
    gradeLoaded_ = true;
  }
  return grade_;
}

// Coins are not written here: a balance changed before an upgrade still waits for
// writeAllDataToSd.
void CUser::setUserGrade(int grade, int winCoins) {
  grade_ = grade;
  winCoinsThisGrade_ = winCoins;
  gradeLoaded_ = winCoinsLoaded_ = true;
  store().setInt(storekey::kUserGrade, grade_);
  store().setInt(storekey::kUserWinCoinThisGrade, winCoinsThisGrade_);
  store().flush();
}

int CUser::getUserCoins() {
  ensureCoinsLoaded();
  return coins_;
}

// Leaves coinsSpent_ and coinsCredited_ alone, so a call that changes the balance breaks the sum
// of start - spent + credited.
void CUser::setUserCoins(int coins) {
  coins_ = coins;
  coinsLoaded_ = true;
}

void CUser::spendUserCoins(int amount) {
  // Loading comes first: an unloaded balance is 0, and the later load would discard the
  // subtraction. No floor is applied, so spending 10 from 5 leaves -5.
  ensureCoinsLoaded();
  coins_ -= amount;
  coinsSpent_ += amount;
}

void CUser::addUserCoins(int amount) {
  ensureCoinsLoaded();
  coins_ += amount;
  coinsCredited_ += amount;
}

int CUser::getWinCoinsThisGrade() {
  ensureWinCoinsLoaded();
  return winCoinsThisGrade_;
}

void CUser::addUpgradeWinCoins(int amount) {
  ensureWinCoinsLoaded();
  winCoinsThisGrade_ += amount;
}

int CUser::getUserRightCardCanUseTime(int type) {
  int slot = cardSlot(type);
  if (slot < 0) return kNoCard;
  // A count of -1 means nothing is known yet, so it is asked for again until a card exists.
  if (cardCounts_[slot] == kNoCard) cardCounts_[slot] = store().getInt(kCardKeys[slot], kNoCard);
  return cardCounts_[slot];
}

void CUser::setUserRightCardCanUseTime(int type, int delta) {
  int slot = cardSlot(type);
  if (slot < 0) return;
  int count = getUserRightCardCanUseTime(type);
  // The first card needs its own case because -1 + 1 would give 0, which means all cards are used
  // up. From 2, a delta of -1 gives 1; from 0 it gives -1, which is raised to 0 below.
  count = (delta == 1 && count == kNoCard) ? 1 : count + delta;
  // 0 is "had cards, none left", which keeps the card's button on screen; only -1 hides it.
  if (count < 0) count = 0;
  cardCounts_[slot] = count;
  store().setInt(kCardKeys[slot], count);
  store().flush();
}

int CUser::getIntegerForKey(const std::string& key, int defaultValue) {
  return store().getInt(key, defaultValue);
}

void CUser::saveIntegerForKey(const std::string& key, int value) {
  store().setInt(key, value);
  store().flush();
}

void CUser::writeAllDataToSd() {
  // Values never touched this run are loaded first, so a save never writes a value nobody read.
  store().setInt(storekey::kUserCoin, getUserCoins());
  store().setInt(storekey::kUserWinCoinThisGrade, getWinCoinsThisGrade());
}

int CUser::cardSlot(int type) {
  return (type >= 1 && type <= kCardTypes) ? type - 1 : -1;
}

void CUser::ensureCoinsLoaded() {
  if (coinsLoaded_) return;
  coins_ = store().getInt(storekey::kUserCoin, kDefaultCoins);
  coinsLoaded_ = true;
}

void CUser::ensureWinCoinsLoaded() {
  if (winCoinsLoaded_) return;
  winCoinsThisGrade_ = store().getInt(storekey::kUserWinCoinThisGrade, kDefaultWinCoins);
  winCoinsLoaded_ = true;
}
