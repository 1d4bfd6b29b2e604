/*
 * Checks the rules read from the grade table: multipliers, rewards, cannon ranges and the stages
 * that grades unlock. A test writes its own table into the scratch assets and calls initCommon,
 * after which Common answers from the parsed rows, in part according to the current grade held by
 * CUser. The order matters, since grade rules asked for before the table is read throw. Damaged or
 * absent tables have to raise an AssetError that names the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/StoreKeys.h"

namespace profile_test {
namespace {

using testing::HasSubstr;

Common& common() {
  return *Common::getInstance();
}

// Grades 1 to 4; grade 2 is written twice and grade 3 names stage 2 twice (with grade 4).
const std::vector<std::string> kTable = {
    "1,1,1,0,1_2,0,1.0,0,0,0,0",       "2,3,1,200,1_2_5_10,1000,1.5,1,0,3,0", "2,9,9,999,7,9,9.0,9,9,9,3",
    "3,5,2,500,MAX,3000,2.25,1,1,4,2", "4,6,3,800,10_20_50,6000,3,0,1,5,2",
};

class GradeRulesTest : public ProfileTest {
 protected:
  void load(const std::vector<std::string>& rows = kTable) {
    writeGradeTable(rows);
    common().initCommon();
  }
  // Returns an empty string when the table loads without error, so a HasSubstr check on the result
  // also fails if nothing was thrown.
  std::string loadError(const std::vector<std::string>& rows) {
    writeGradeTable(rows);
    try {
      common().initCommon();
    } catch (const kelp::AssetError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(GradeRulesTest, ReadsEveryCellOfARow) {
  // Each odd cell tests one parsing rule: signs are accepted (-3, +40), text after a number is
  // ignored (12abc gives 12), text without a number gives 0 (x), and empty pieces of the
  // multiplier list are skipped (1__2_ gives 1 and 2).
  load({"7,12,-3,+40,1__2_,12abc,0.75,x,1,5,4"});
  int cannon = -1, function = -1, card = -1, scene = -1;
  common().getUserGradeUnlockData(7, cannon, function, card, scene);
  EXPECT_EQ(common().getUserGradeMaxCannon(7), 12);
  EXPECT_EQ(common().getUpgradeReward(7), 40);
  EXPECT_EQ(common().getUpgradeNeedWinCoins(7), 12);
  EXPECT_FLOAT_EQ(common().getCurUserWinBei(7), 0.75f);
  EXPECT_EQ((std::vector<int>{cannon, function, card, scene}), (std::vector<int>{0, 1, 5, 4}));
  EXPECT_EQ(common().getUserGradeUnlockScene(7), 4);
  // The range and the top multiplier are looked up for the user's current grade, so that has to be
  // 7 before they are read.
  CUser::getInstance()->setUserGrade(7, 0);
  int min = 0, max = 0;
  common().getCurUserGradeCannonRange(min, max);
  EXPECT_EQ(min, -3);
  EXPECT_EQ(max, 12);
  EXPECT_EQ(common().getMaxBeiUserBei(), 2);
}

TEST_F(GradeRulesTest, FirstRowOfAGradeAndOfAStageCounts) {
  load();
  // The table has five rows but four grades. The second row of grade 2 is ignored whole, so its
  // reward of 999 and its cannon 9 must not appear.
  EXPECT_EQ(common().getMaxGrade(), 4);
  EXPECT_EQ(common().getUpgradeReward(2), 200);
  EXPECT_EQ(common().getUserGradeMaxCannon(2), 3);
  // The dropped grade-2 row named stage 3: it must not reach the unlock map either.
  EXPECT_EQ(common().getUnlockSceneMap(), (std::map<int, int>{{2, 3}}));
  // Grades 3 and 4 both name stage 2, and the first one keeps it. A stage that no grade names
  // gives 0.
  EXPECT_EQ(common().getUnlockSceneGrade(2), 3);
  EXPECT_EQ(common().getUnlockSceneGrade(4), 0);
}

TEST_F(GradeRulesTest, UnlockMapNamesTheUnlockingGradeOfEachStage) {
  std::vector<std::string> rows;
  for (int grade = 1; grade <= 30; ++grade) {
    // A 0 in the scene cell means the grade unlocks nothing; only grades 8 and 15 may reach the
    // map.
    int scene = grade == 8 ? 2 : grade == 15 ? 3 : 0;
    rows.push_back(std::to_string(grade) + ",1,1,0,1,0,1,0,0,0," + std::to_string(scene));
  }
  load(rows);
  EXPECT_EQ(common().getMaxGrade(), 30);
  EXPECT_EQ(common().getUnlockSceneMap(), (std::map<int, int>{{2, 8}, {3, 15}}));
}

TEST_F(GradeRulesTest, DamagedTablesStopTheLaunchNamingFileAndRow) {
  // Data rows are counted from 0 without the header, so the second row, one cell short, is
  // reported as row 1. In the next table the list "_" holds no multiplier, and in the last there
  // is a header but no row.
  EXPECT_THAT(loadError({"1,1,1,0,1,0,1.0,0,0,0,0", "2,3,1,200,1_2,1000,1.5,1,0,3"}),
              testing::AllOf(HasSubstr("config/userGrade.csv"), HasSubstr("data row 1")));
  EXPECT_THAT(
      loadError({"1,1,1,0,_,0,1.0,0,0,0,0"}),
      testing::AllOf(HasSubstr("config/userGrade.csv"), HasSubstr("data row 0"), HasSubstr("multiplier")));
  EXPECT_THAT(loadError({}), HasSubstr("config/userGrade.csv"));
}

TEST_F(GradeRulesTest, MissingTableStopsTheLaunchNamingIt) {
  try {
    common().initCommon();
    FAIL() << "no error";
  } catch (const kelp::AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr("config/userGrade.csv"));
  }
}

TEST_F(GradeRulesTest, GradesOutsideTheTableReadTheNearestGradeBelow) {
  // Grades 3 and 4 are left out on purpose: 3 falls back to grade 2 and gives 200. Below the first
  // grade the first row answers, and above the last one the last row does.
  load({"1,1,1,100,1,0,1,0,0,0,0", "2,2,1,200,1,0,1,0,0,0,0", "5,5,1,500,1,0,1,0,0,0,0"});
  const std::vector<std::pair<int, int>> rewardOf = {{-4, 100}, {0, 100}, {1, 100},
                                                     {3, 200},  {5, 500}, {99, 500}};
  for (auto [grade, reward] : rewardOf) EXPECT_EQ(common().getUpgradeReward(grade), reward) << grade;
}

TEST_F(GradeRulesTest, GradeRulesBeforeTheTableIsReadAreRefused) {
  EXPECT_EQ(common().getMaxGrade(), 0);
  EXPECT_THROW(common().getUpgradeReward(1), std::logic_error);
  EXPECT_THROW(common().changeNextUserBei(false), std::logic_error);
}

struct StepCase {
  const char* name;
  int cached;  // 0: never read
  bool reset;
  int expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class MultiplierStepTest : public GradeRulesTest, public testing::WithParamInterface<StepCase> {};

// Grade 2 chooses from 1, 2, 5, 10.
TEST_P(MultiplierStepTest, StepsThroughTheGradesList) {
  load();
  CUser::getInstance()->setUserGrade(2, 0);
  // Grade 2 would step from this 5 to 10. In the case that caches nothing, the expected 1 shows
  // that the step starts at the head of the list instead.
  store().setInt(storekey::kUserBei, 5);  // an unread cache does not step from the stored value
  if (GetParam().cached != 0) common().setUserBei(GetParam().cached);
  common().changeNextUserBei(GetParam().reset);
  EXPECT_EQ(common().getCurUserBei(), GetParam().expected);
  // The step has to reach the store as well as memory; the default of -1 would reveal a value that
  // was not written.
  EXPECT_EQ(store().getInt(storekey::kUserBei, -1), GetParam().expected);
}

// Traced through 1, 2, 5, 10: from 2 the step goes to 5, and from 10 back to 1. A value outside
// the list, such as 3, stays put unless a reset sends it to the first entry. The case names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Multipliers, MultiplierStepTest,
    testing::Values(StepCase{"ToNext", 2, false, 5}, StepCase{"FromFirst", 1, false, 2},
                    StepCase{"WrapsAfterLast", 10, false, 1}, StepCase{"NotInListStays", 3, false, 3},
                    StepCase{"ResetFromAnyValue", 5, true, 1}, StepCase{"ResetFromForeignValue", 3, true, 1},
                    StepCase{"NothingCachedStartsAtFirst", 0, false, 1}),
    [](const testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

TEST_F(GradeRulesTest, MaxMultiplierIsTheLastOfTheCurrentGrade) {
  load();
  // Grade 3 has the word MAX where the others have a list, and its top multiplier is 800. The
  // others give their last entry, as 10_20_50 gives 50.
  const std::vector<std::pair<int, int>> maxOf = {{1, 2}, {2, 10}, {3, 800}, {4, 50}};
  for (auto [grade, bei] : maxOf) {
    CUser::getInstance()->setUserGrade(grade, 0);
    EXPECT_EQ(common().getMaxBeiUserBei(), bei) << grade;
  }
}

TEST_F(GradeRulesTest, StageAndCardImageNames) {
  EXPECT_STREQ(Common::getSceneTitleFileName(1), "start_scene1.png");
  EXPECT_STREQ(Common::getSceneTitleFileName(4), "start_scene4.png");
  EXPECT_STREQ(common().getBackgroundFileName(2), "background/t_bg_2.d2");
  EXPECT_STREQ(Common::getCardFileName(3), "card_11.png");
  EXPECT_STREQ(Common::getCardFileName(4), "card_21.png");
  EXPECT_STREQ(Common::getCardFileName(5), "card_31.png");
  for (int outside : {0, 5, -1}) EXPECT_EQ(Common::getSceneTitleFileName(outside), nullptr) << outside;
  // Uses -2 where the title check uses -1, because -1 asks for the background of the current
  // stage.
  for (int outside : {0, 5, -2}) EXPECT_EQ(common().getBackgroundFileName(outside), nullptr) << outside;
  // Card images exist for types 3 to 5 only, so 2 and 6 are the nearest values outside.
  for (int outside : {0, 2, 6}) EXPECT_EQ(Common::getCardFileName(outside), nullptr) << outside;
}

TEST_F(GradeRulesTest, BackgroundOfTheCurrentStage) {
  store().setInt(storekey::kSceneIndex, 3);
  load();
  EXPECT_STREQ(common().getBackgroundFileName(-1), "background/t_bg_3.d2");
  common().setCurSceneIndex(4);
  EXPECT_STREQ(common().getBackgroundFileName(-1), "background/t_bg_4.d2");
}

}  // namespace
}  // namespace profile_test
