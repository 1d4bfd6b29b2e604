// The simulator and the seeded soak game of the scene tests, played over the same seed, frames and
// taps, must end with the same coins: the simulator is only worth its figures if it is the game.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/CUser.h"
#include "core/Common.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/SoakPlayer.h"
#include "tools/sim/EconomyRun.h"
#include "tools/sim/SimBot.h"
#include "tools/sim/SimHudHand.h"

namespace {

constexpr long kSeed = 20261223;
constexpr int kStartCoins = 1000000;
constexpr double kSeconds = 120;

struct Outcome {
  int coins = 0;
  long long spent = 0;
  int grade = 0;
};

// The soak game of the scene tests, made by hand inside another test.
class SoakGame : public scenetest::SceneTest {
 public:
  void TestBody() override {}

  Outcome play() {
    CUser* user = CUser::getInstance();
    user->setUserGrade(1, 0);
    user->setUserCoins(kStartCoins);
    GameScene2* layer = startScene();
    srand48(kSeed);
    scenetest::SoakPlayer player;
    // The card an upgrade gives opens its guide, which takes every touch until it is tapped through;
    // both games tap it with the same hand.
    SimHudHand hand(false, false);
    const int frames = static_cast<int>(kSeconds * 60);
    for (int frame = 0; frame < frames; ++frame) {
      hand.play(layer, touches());
      player.play(touches(), layer->getFishControler(), screen(), frame);
      tick();
    }
    player.finish(touches());
    tickSeconds(5);
    Outcome outcome{coins(), user->getWinCoinsThisGrade(), user->getUserGrade()};
    for (int g = 2; g <= outcome.grade; ++g)
      outcome.spent += Common::getInstance()->getUpgradeNeedWinCoins(g);
    return outcome;
  }
};

TEST(SimAgreementTest, TheSimulatorAndTheSoakGameEndWithTheSameCoins) {
  Outcome soak;
  {
    SoakGame game;
    soak = game.play();
  }
  ASSERT_GT(soak.spent, 0);
  ASSERT_GT(soak.grade, 1) << "the soak should upgrade on the way";

  // The same small grade table in front of the built ones.
  test_support::ScratchFolders folders("pelavo_sim_tables");
  folders.writeAsset("config/userGrade.csv", scenetest::kGradeTable);
  SimOptions options;
  options.tables = folders.assets().string();
  options.grade = 1;
  options.coins = kStartCoins;
  options.seconds = kSeconds;
  options.aim = BotAim::First;
  options.tapEvery = scenetest::SoakPlayer::kTapFrames / 60.0;
  options.collectFreeCoins = false;
  const RunResult sim = EconomyRun(options, kSeed).run();

  EXPECT_EQ(sim.endCoins, soak.coins);
  EXPECT_EQ(sim.spent, soak.spent);
  EXPECT_EQ(sim.gradeReached.empty() ? 1 : sim.gradeReached.rbegin()->first, soak.grade);
  // The ledger's count of what the catches paid agrees with the coins themselves.
  long long paid = 0;
  for (const auto& [type, fish] : sim.fish) paid += fish.coins;
  EXPECT_EQ(paid, sim.credited);
}

TEST(SimAgreementTest, ANewPlayerOutOfCoinsTapsThroughTheCardGuideAndCollectsTheFreeCoins) {
  // A new profile spends its coins within a few minutes of a held touch; a card then opens its guide,
  // which takes every touch. A bot that did not tap it through would sit there and never collect the
  // free coins that come due at five minutes.
  SimOptions options;
  options.seconds = 330;
  const RunResult run = EconomyRun(options, 1).run();
  ASSERT_GE(run.belowShotCostAt, 0) << "the coins should run out on the way";
  EXPECT_GE(run.freeCoins, SimBot::kFreeCoinsPerCollect);
  EXPECT_GT(run.spent, options.coins + run.freeCoins / 2) << "and the bot goes on shooting with them";
}

}  // namespace
