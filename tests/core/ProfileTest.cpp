/*
 * Checks how the player's profile moves between memory, the settings store and the disk. CUser and
 * Common load values from the store on first use and then answer from memory, and setters differ
 * in how far they carry a change: memory only, the store, or a flush to the file. The store()
 * helper shows what was written in this run, while disk() opens the file anew and shows what would
 * survive a restart. The fixture releases the singletons after each test, so each one starts
 * unloaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/StoreKeys.h"

namespace profile_test {
namespace {

CUser& user() {
  return *CUser::getInstance();
}

Common& common() {
  return *Common::getInstance();
}

// The flags in the table are compared as integers, so true and false stand for 1 and 0 in the
// expected column.
struct Reading {
  const char* what;
  std::function<int()> read;
  int expected;
};

TEST_F(ProfileTest, FirstLaunchGivesTheDefaults) {
  // initCommon throws without a grade table, so even a test of the defaults needs one with a
  // single row.
  writeGradeTable({"1,1,1,0,1,0,1.0,0,0,0,0"});
  common().initCommon();
  const std::vector<Reading> readings = {
      {"grade", [] { return user().getUserGrade(); }, 1},
      {"coins", [] { return user().getUserCoins(); }, 500},
      {"win coins", [] { return user().getWinCoinsThisGrade(); }, 0},
      {"card 1", [] { return user().getUserRightCardCanUseTime(1); }, -1},
      {"card 2", [] { return user().getUserRightCardCanUseTime(2); }, -1},
      {"card 3", [] { return user().getUserRightCardCanUseTime(3); }, -1},
      {"multiplier", [] { return common().getCurUserBei(); }, 1},
      {"stage", [] { return common().getSceneCurIndex(); }, 1},
      {"unlocked stage", [] { return common().getSceneUnlockMaxIndex(); }, 1},
      {"cannon", [] { return common().getUserCannonFromSetting(); }, 1},
      {"countdown", [] { return common().getHandelCoinsLostTime(); }, 300},
      {"coins collected", [] { return common().getReceivedHandelCoins(); }, true},
      {"shark used", [] { return common().getKilledShark(); }, false},
  };
  for (const Reading& r : readings) EXPECT_EQ(r.read(), r.expected) << r.what;
}

TEST_F(ProfileTest, LoadsOnFirstUseThenMemoryIsTheTruth) {
  store().setInt(storekey::kUserGrade, 7);
  store().setInt(storekey::kUserCoin, 120);
  store().setInt(storekey::kUserWinCoinThisGrade, 45);
  store().setInt(storekey::kUserCard2CanUseTime, 3);
  store().setInt(storekey::kUserBei, 5);
  EXPECT_EQ(user().getUserGrade(), 7);
  // Spending is the first use of the coins, so it has to load the 120 before subtracting. The
  // resulting 0 is a real value and must not be taken for "not loaded yet" later on.
  user().spendUserCoins(120);  // loads first, so all coins are gone
  user().addUpgradeWinCoins(5);
  EXPECT_EQ(user().getUserRightCardCanUseTime(2), 3);
  EXPECT_EQ(common().getCurUserBei(), 5);

  // Changed behind the profile's back: the values in memory stay, a 0 included.
  for (const char* key : {storekey::kUserGrade, storekey::kUserCoin, storekey::kUserWinCoinThisGrade,
                          storekey::kUserCard2CanUseTime, storekey::kUserBei}) {
    // 999 matches none of the expected values, so any getter that went back to the store would be
    // noticed.
    store().setInt(key, 999);
  }
  EXPECT_EQ(user().getUserGrade(), 7);
  EXPECT_EQ(user().getUserCoins(), 0);
  // 45 from the store plus the 5 added.
  EXPECT_EQ(user().getWinCoinsThisGrade(), 50);
  EXPECT_EQ(user().getUserRightCardCanUseTime(2), 3);
  EXPECT_EQ(common().getCurUserBei(), 5);
}

TEST_F(ProfileTest, CoinChangesLoadTheStoredCountFirst) {
  store().setInt(storekey::kUserCoin, 100);
  // The stored 100 has to be loaded before the 30 is added; working from an unloaded count would
  // lose it.
  user().addUserCoins(30);
  EXPECT_EQ(user().getUserCoins(), 130);
  user().setUserCoins(7);
  EXPECT_EQ(user().getUserCoins(), 7);
}

TEST_F(ProfileTest, UnknownCardCountIsAskedForAgain) {
  // -1 means that no count is stored. It is not kept as a loaded value, so the 2 written next is
  // found by the second call.
  EXPECT_EQ(user().getUserRightCardCanUseTime(1), -1);
  store().setInt(storekey::kUserCard1CanUseTime, 2);
  EXPECT_EQ(user().getUserRightCardCanUseTime(1), 2);
}

struct CardCase {
  const char* name;
  int stored;  // -1: nothing stored
  int delta;
  int expected;
};

void PrintTo(const CardCase& c, std::ostream* os) {
  *os << c.name;
}

class CardCountTest : public ProfileTest, public testing::WithParamInterface<CardCase> {};

TEST_P(CardCountTest, ChangesAndFlushesTheCount) {
  const CardCase& c = GetParam();
  // Leaves the key absent for -1 instead of storing -1, which would be a different starting state.
  if (c.stored != -1) store().setInt(storekey::kUserCard2CanUseTime, c.stored);
  user().setUserRightCardCanUseTime(2, c.delta);
  EXPECT_EQ(user().getUserRightCardCanUseTime(2), c.expected);
  // The default of -100 cannot be confused with a count or with the -1 for unknown, so it shows up
  // only if nothing reached the file.
  EXPECT_EQ(disk().getInt(storekey::kUserCard2CanUseTime, -100), c.expected);
}

// A missing count is treated as 0 before the change: winning a card gives 1, not -1 + 1 = 0, and
// using one stops at 0. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Cards, CardCountTest,
                         testing::Values(CardCase{"FirstCardWon", -1, 1, 1},
                                         CardCase{"AddsToStored", 3, 1, 4}, CardCase{"UsesOne", 3, -1, 2},
                                         CardCase{"NeverBelowZero", 0, -1, 0},
                                         CardCase{"UsingWhileNeverHadStopsAtZero", -1, -1, 0}),
                         [](const testing::TestParamInfo<CardCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ProfileTest, CardTypesOutsideOneToThreeHaveNoCount) {
  for (int type : {0, 4, -1}) {
    user().setUserRightCardCanUseTime(type, 1);
    EXPECT_EQ(user().getUserRightCardCanUseTime(type), -1) << type;
  }
  for (const char* key :
       {storekey::kUserCard1CanUseTime, storekey::kUserCard2CanUseTime, storekey::kUserCard3CanUseTime}) {
    // A type outside 1 to 3 must not fall through to one of the real cards, so all three keys have
    // to be still absent.
    EXPECT_EQ(store().getInt(key, -100), -100) << key;
  }
}

TEST_F(ProfileTest, CoinsAndProgressReachTheDiskOnlyAtSavePoints) {
  // With nothing stored the coins start at 500, so 250 more make 750.
  user().addUserCoins(250);
  user().addUpgradeWinCoins(40);
  // The user's own save copies memory into the store without flushing. Only the save of Common
  // further down makes the values durable, which is why the file has no coins yet.
  user().writeAllDataToSd();
  // Written for this run, not yet durable: a crash now loses the game's winnings.
  EXPECT_EQ(store().getInt(storekey::kUserCoin, -1), 750);
  EXPECT_EQ(disk().getInt(storekey::kUserCoin, -1), -1);

  common().writeAllDataToSd();
  EXPECT_EQ(disk().getInt(storekey::kUserCoin, -1), 750);
  EXPECT_EQ(disk().getInt(storekey::kUserWinCoinThisGrade, -1), 40);
}

TEST_F(ProfileTest, SaveWritesStoredValuesWhenNothingWasTouched) {
  store().setInt(storekey::kUserCoin, 80);
  store().setInt(storekey::kUserWinCoinThisGrade, 9);
  // Neither value has been loaded when the save starts, so it must load them first or leave them
  // alone; writing unloaded placeholders would wipe the 80 coins.
  common().writeAllDataToSd();
  EXPECT_EQ(disk().getInt(storekey::kUserCoin, -1), 80);
  EXPECT_EQ(disk().getInt(storekey::kUserWinCoinThisGrade, -1), 9);
}

TEST_F(ProfileTest, UpgradeIsSavedAtOnce) {
  user().addUserCoins(10);
  user().setUserGrade(4, 25);
  EXPECT_EQ(user().getUserGrade(), 4);
  EXPECT_EQ(user().getWinCoinsThisGrade(), 25);
  EXPECT_EQ(disk().getInt(storekey::kUserGrade, -1), 4);
  EXPECT_EQ(disk().getInt(storekey::kUserWinCoinThisGrade, -1), 25);
  // The upgrade flushes the grade and its win coins but does not write the coins: the 10 added
  // above are still in memory only.
  EXPECT_EQ(disk().getInt(storekey::kUserCoin, -1), -1);
}

struct SettingWrite {
  const char* key;
  std::function<void()> write;
  std::function<int(const kelp::Store&)> read;  // -1: absent
  int expected;
  bool flushed;
};

int intAt(const kelp::Store& s, const char* key) {
  return s.getInt(key, -1);
}

// Tells an absent flag from a stored false by asking with both defaults. An absent key echoes
// them, false and then true, and gives -1; a stored false answers false both times and gives 0.
int boolAt(const kelp::Store& s, const char* key) {
  return s.getBool(key, false) ? 1 : (s.getBool(key, true) ? -1 : 0);
}

TEST_F(ProfileTest, EachSettingIsWrittenWhenItChangesAndFlushedWhereItMatters) {
  using storekey::kHandelCoinsLostTime, storekey::kKilledSharkFirstly, storekey::kReceivedHandelCoins;
  using storekey::kSceneIndex, storekey::kSceneUnlockIndex, storekey::kUserBei, storekey::kUserCurCannon;
  const std::vector<SettingWrite> writes = {
      {kUserBei, [] { common().setUserBei(10); }, [](auto& s) { return intAt(s, kUserBei); }, 10, false},
      {kSceneIndex, [] { common().setCurSceneIndex(3); }, [](auto& s) { return intAt(s, kSceneIndex); }, 3,
       true},
      {kSceneUnlockIndex, [] { common().setSceneUnlockMaxIndex(2); },
       [](auto& s) { return intAt(s, kSceneUnlockIndex); }, 2, false},
      {kUserCurCannon, [] { common().setUserCannonToSetting(6); },
       [](auto& s) { return intAt(s, kUserCurCannon); }, 6, true},
      {kReceivedHandelCoins, [] { common().setReceivedHandelCoins(false); },
       [](auto& s) { return boolAt(s, kReceivedHandelCoins); }, 0, false},
      {kHandelCoinsLostTime, [] { common().setHandelCoinsLostTime(42); },
       [](auto& s) { return intAt(s, kHandelCoinsLostTime); }, 42, false},
      {kKilledSharkFirstly, [] { common().setKilledShark(); },
       [](auto& s) { return boolAt(s, kKilledSharkFirstly); }, 1, true},
  };
  for (const SettingWrite& w : writes) {
    w.write();
    EXPECT_EQ(w.read(store()), w.expected) << w.key;
    // The file is checked straight after each write, before the next setter runs, because a later
    // flush could carry earlier values to the disk and hide that their own setter did not flush.
    EXPECT_EQ(w.read(disk()), w.flushed ? w.expected : -1) << w.key;
  }
  EXPECT_EQ(common().getCurUserBei(), 10);
  EXPECT_EQ(common().getSceneCurIndex(), 3);
  EXPECT_EQ(common().getSceneUnlockMaxIndex(), 2);
  EXPECT_EQ(common().getUserCannonFromSetting(), 6);
  EXPECT_FALSE(common().getReceivedHandelCoins());
  EXPECT_EQ(common().getHandelCoinsLostTime(), 42);
  EXPECT_TRUE(common().getKilledShark());
}

TEST_F(ProfileTest, ReleasingCommonReleasesTheProfile) {
  store().setInt(storekey::kUserCoin, 100);
  user().spendUserCoins(40);
  // Makes sure there is a Common to release, as the lines above only touched the profile.
  Common::getInstance();
  Common::releaseCommon();
  // The 60 left after spending existed in memory only and is dropped with the old profile, so the
  // stored 100 returns.
  EXPECT_EQ(user().getUserCoins(), 100);  // a new profile, loaded again
}

TEST_F(ProfileTest, IntegerKeysOfTheProfileFlush) {
  EXPECT_EQ(user().getIntegerForKey("some_count", 12), 12);
  user().saveIntegerForKey("some_count", 3);
  EXPECT_EQ(user().getIntegerForKey("some_count", 12), 3);
  // Saved without a separate save call, so the setter itself has to flush.
  EXPECT_EQ(disk().getInt("some_count", -1), 3);
}

}  // namespace
}  // namespace profile_test
