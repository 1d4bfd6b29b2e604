// A player's evening, as the program runs it: the stage select, the sign-in, a stage, home through the
// menu, the same stage twice through the stage select and the back key, quitting, and starting again to
// find everything as left.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/StoreKeys.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Store.h"
#include "engine/scene/Director.h"
#include "frontend/LeaveLayer.h"
#include "frontend/SignLayer.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"
#include "scene/LayerSetting.h"
#include "tests/app/GameSession.h"

namespace {

namespace tag = StartSceneTag;
using app_test::Session;
constexpr std::time_t kEvening = 1767024000;

TEST(WalkThrough, AnEveningOfPlayIsFoundAsLeftAfterQuittingAndStartingAgain) {
  test_support::ScratchFolders folders("pelavo_walk");
  int coins = 0;
  {
    // A player who has reached the grade that opens stage 2.
    kelp::Store earlier(folders.data());
    earlier.setInt(storekey::kSceneUnlockIndex, 2);
    earlier.flush();
  }
  {
    Session first(folders, kEvening);
    StartScene* start = first.stageSelect();
    ASSERT_NE(start, nullptr);
    auto* sign = static_cast<SignLayer*>(start->getChildByTag(tag::kSignLayer));
    ASSERT_NE(sign, nullptr);
    first.tapOn(sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag));
    first.seconds(6);
    EXPECT_EQ(CUser::getInstance()->getUserCoins(), 1000);

    // Stage 1, home through the menu.
    first.playShownStage();
    first.shoot();
    EXPECT_LT(CUser::getInstance()->getUserCoins(), 1000);
    first.tapOn(first.game()->getChildByTag(GameSceneTag::kSettings));
    first.seconds(0.3f);
    first.tapOn(first.menuButton(LayerSetting::kReturnButtonTag));
    first.seconds(1.5f);
    ASSERT_NE(first.stageSelect(), nullptr);
    EXPECT_EQ(kelp::Store(folders.data()).getInt(storekey::kUserCoin), CUser::getInstance()->getUserCoins());

    // Stage 2 twice in a row, home by the back key.
    first.tapOn(first.stageSelect()->getChildByTag(tag::kRightArrow));
    first.seconds(2);
    for (int visit = 0; visit < 2; ++visit) {
      SCOPED_TRACE(visit);
      first.playShownStage();
      EXPECT_EQ(Common::getInstance()->getSceneCurIndex(), 2);
      first.shoot();
      first.backKey();
      first.seconds(0.3f);
      first.backKey();
      first.seconds(1.5f);
      ASSERT_NE(first.stageSelect(), nullptr);
      EXPECT_EQ(first.stageSelect()->getShownStage(), 2);
    }
    coins = CUser::getInstance()->getUserCoins();

    // Quit through the leave dialog.
    first.backKey();
    auto* leave = static_cast<LeaveLayer*>(first.stageSelect()->getChildByTag(tag::kLeaveLayer));
    ASSERT_NE(leave, nullptr);
    first.tapOn(leave->getBackground()->getChildByTag(LeaveLayer::kLeaveButtonTag));
    EXPECT_TRUE(first.context.director().isEndRequested());
  }
  {
    Session again(folders, kEvening + 3600);
    StartScene* start = again.stageSelect();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getChildByTag(tag::kSignLayer), nullptr);  // signed already today
    EXPECT_TRUE(start->getButtonsEnabled());
    EXPECT_EQ(start->getShownStage(), 2);
    EXPECT_EQ(CUser::getInstance()->getUserCoins(), coins);
    again.playShownStage();
    EXPECT_EQ(Common::getInstance()->getBackgroundFileName(-1),
              Common::getInstance()->getBackgroundFileName(2));
  }
  {
    Session tomorrow(folders, kEvening + 86400);
    auto* sign = static_cast<SignLayer*>(tomorrow.stageSelect()->getChildByTag(tag::kSignLayer));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getDay(), 2);
  }
}

}  // namespace
