/*
 * Checks when the user's progress reaches the disk: after each minute of play and at an upgrade.
 * The running game and the disk are compared by reading the saved values through a separate store.
 */
#include "SceneFixture.h"
#include "core/StoreKeys.h"
#include "engine/platform/Store.h"

namespace scenetest {
namespace {

// What a fresh start of the game would find on disk.
int savedInt(const ScratchFolders& folders, const char* key) {
  // A missing key reads as -1, which cannot be mistaken for a real coin count.
  return kelp::Store(folders.data()).getInt(key, -1);
}

class SaveTest : public SceneTest {};

TEST_F(SaveTest, CoinsReachTheDiskEveryMinuteOfPlay) {
  startScene();
  CUser::getInstance()->addUserCoins(1000);
  tickSeconds(59.5f);
  EXPECT_NE(savedInt(folders, storekey::kUserCoin), coins()) << "saved before the minute was up";
  tickSeconds(1);
  EXPECT_EQ(savedInt(folders, storekey::kUserCoin), coins());

  CUser::getInstance()->addUserCoins(7);
  tickSeconds(60);
  EXPECT_EQ(savedInt(folders, storekey::kUserCoin), coins()) << "every minute, not only the first";
}

TEST_F(SaveTest, AnUpgradeSavesTheCoinsWithTheGrade) {
  CUser::getInstance()->setUserGrade(1, 450);
  GameScene2* layer = startScene();
  CUser::getInstance()->addUserCoins(77);
  layer->doJudgeAndDealUserUpgrade();
  EXPECT_EQ(savedInt(folders, storekey::kUserGrade), 2);
  EXPECT_EQ(savedInt(folders, storekey::kUserCoin), coins());
  // The upgrade uses up 300 of the 450 won in grade 1, and the remaining 150 count towards grade
  // 2.
  EXPECT_EQ(savedInt(folders, storekey::kUserWinCoinThisGrade), 150);
}

}  // namespace
}  // namespace scenetest
