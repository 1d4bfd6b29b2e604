/*
 * Checks the three timed skills on the top buttons: fast fire (104), auto fire (105) and freeze
 * (106). A grade decides which buttons exist; a press starts a run of five seconds, followed by a
 * cooldown of twenty in which further presses do nothing. The tests tap the buttons, let time pass
 * and compare the scene, the cannon and the fish with what the skill should be doing at that
 * moment. The winnings of the grade serve as the count of shots paid for.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "SkillsFixture.h"
#include "combat/CannonControler.h"
#include "engine/actions/CompositeActions.h"
#include "engine/nodes/ProgressTimer.h"

namespace scenetest {
namespace {

TEST_F(SkillsTest, TheTopButtonsFollowTheGrade) {
  struct Case {
    int grade;
    std::vector<int> buttons;
  };
  const Case cases[] = {{4, {}}, {5, {104}}, {6, {104, 105, 106}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    startAt(c.grade);
    for (int tag = 104; tag <= 106; ++tag) {
      const bool shown = std::find(c.buttons.begin(), c.buttons.end(), tag) != c.buttons.end();
      ASSERT_EQ(button(tag) != nullptr, shown) << tag;
      if (!shown) continue;
      EXPECT_TRUE(ready(tag));
      EXPECT_EQ(button(tag)->getZOrder(), 14);
      // Button 105 is centred, with 104 placed 105 points to its left and 106 the same distance to
      // its right.
      EXPECT_EQ(button(tag)->getPosition(),
                kelp::Vec2(screen().width / 2 + 105 * static_cast<float>(tag - 105), screen().height - 60));
    }
    leaveScene();
  }
}

TEST_F(SkillsTest, UpgradesAddTheTopButtonsWithTheirFingersWhenTheTipCloses) {
  startAt(4);
  // Grade 4 with 100 won is enough for the upgrade to grade 5, which is dealt with only when
  // doJudgeAndDealUserUpgrade is called.
  CUser::getInstance()->setUserGrade(4, 100);
  layer->doJudgeAndDealUserUpgrade();
  EXPECT_EQ(button(104), nullptr) << "the button waits for the tip";
  tickSeconds(5);
  ASSERT_NE(button(104), nullptr);
  EXPECT_TRUE(ready(104));
  EXPECT_NE(finger(157), nullptr);
  EXPECT_EQ(button(105), nullptr);

  // The second upgrade brings two buttons at once, each with its finger at the button's tag plus
  // 53.
  CUser::getInstance()->setUserGrade(5, 100);
  layer->doJudgeAndDealUserUpgrade();
  tickSeconds(5);
  for (int tag : {105, 106}) {
    ASSERT_NE(button(tag), nullptr);
    EXPECT_TRUE(ready(tag));
    EXPECT_NE(finger(tag + 53), nullptr);
  }
}

// Each skill, pressed by a tap on its button: five seconds of running, twenty of cooldown, then
// ready again; a press meanwhile starts nothing.
TEST_F(SkillsTest, EverySkillRunsFiveSecondsThenRechargesForTwenty) {
  struct Case {
    int tag;
    const char* name;
    std::function<bool()> running;
  };
  // A fish counts as moving when it has a path action with a speed above zero; an empty pond would
  // pass as frozen, so the test lets fish appear first.
  auto fishFrozen = [this] {
    int moving = 0;
    for (const kelp::Ref<Fish>& fish : *layer->getFishControler()->getFishes()) {
      moving += fish->getPathAction() && fish->getPathAction()->getSpeed() > 0;
    }
    return moving == 0;
  };
  // Each condition asks for the skill's effect and not for the button's look, so the effect and
  // the shade are checked independently.
  const std::vector<Case> cases = {
      {104, "fast fire", [this] { return layer->getCannonControler()->getFireSpeed() == 0.03f; }},
      {105, "auto fire", [this] { return layer->isAutoFireOn() && repeating(); }},
      {106, "freeze",
       [this, fishFrozen] {
         return layer->getFreezeTag() == 106 && Common::getInstance()->getIsPauseScreen() && fishFrozen();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAt(6);
    tickSeconds(3);  // fish on screen
    const int spent = CUser::getInstance()->getWinCoinsThisGrade();
    tapButton(c.tag);
    EXPECT_EQ(CUser::getInstance()->getWinCoinsThisGrade(), spent) << "a tap on a button fires no shot";
    EXPECT_TRUE(effectPlayed(3));
    EXPECT_TRUE(c.running());
    EXPECT_FALSE(ready(c.tag));
    // Half of the five seconds, where the shade should stand at 50 percent.
    tickSeconds(2.5f);
    auto* shade = dynamic_cast<kelp::ProgressTimer*>(overlay(c.tag));
    ASSERT_NE(shade, nullptr);
    EXPECT_NEAR(shade->getPercentage(), 50, 2) << "half the run";
    EXPECT_TRUE(shade->isReverseDirection());
    // Brackets the end of the run: 4.9 seconds after the press it still runs, and 0.2 later, at
    // 5.1, it is over.
    tickSeconds(2.4f);
    EXPECT_TRUE(c.running());
    tickSeconds(0.2f);
    EXPECT_FALSE(c.running());
    EXPECT_FALSE(ready(c.tag));
    EXPECT_NE(overlay(c.tag), nullptr) << "the cooldown's shade";
    tapButton(c.tag);
    EXPECT_FALSE(c.running()) << "a press while cooling starts nothing";
    // Brackets the end of the cooldown at 24.8 and 25.1 seconds after the press. The tap made
    // while cooling must not have started the time again.
    tickSeconds(19.7f);
    EXPECT_FALSE(ready(c.tag));
    tickSeconds(0.3f);
    EXPECT_TRUE(ready(c.tag)) << "ready 25 seconds after the press";
    EXPECT_EQ(overlay(c.tag), nullptr);
    leaveScene();
  }
}

TEST_F(SkillsTest, FastFireRepeatsAHeldTouchAtTheFasterPace) {
  startAt(5);
  const kelp::Vec2 water(screen().width / 2, screen().height / 2);
  // Holds one touch for a second and returns what the shots cost, so it works as a shot count only
  // while a shot costs one coin.
  auto shotsInOneSecond = [&] {
    const int before = CUser::getInstance()->getWinCoinsThisGrade();
    touches().touchBegan(1, water);
    tickSeconds(1);
    touches().touchEnded(1, water);
    tickSeconds(0.2f);
    return CUser::getInstance()->getWinCoinsThisGrade() - before;  // one coin a shot
  };
  const int normal = shotsInOneSecond();
  tapButton(104);
  const int fast = shotsInOneSecond();
  EXPECT_GE(normal, 5);
  // The pace goes from 0.08 to 0.03, more than twice as fast; asking for a factor of two leaves
  // room for rounding to frames.
  EXPECT_GE(fast, 2 * normal) << normal << " normal, " << fast << " fast";
  // With the 1.2 seconds of the measurement this makes 5.2 since the press, so the normal pace
  // must be back.
  tickSeconds(4);
  EXPECT_EQ(layer->getCannonControler()->getFireSpeed(), 0.08f);
}

TEST_F(SkillsTest, FreezeHoldsEveryFishAndEverySpawnThenTheyGoOnFromWhereTheyStopped) {
  startAt(6);
  tickSeconds(10);
  FishControler* fishes = layer->getFishControler();
  ASSERT_GT(fishes->getFishes()->count(), 3u);
  // Remembers where each fish was at the moment of freezing, with its address as identity.
  std::map<Fish*, kelp::Vec2> at;
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) at[fish.get()] = fish->getSprite()->getPosition();
  tapButton(106);
  tickSeconds(4.9f);
  ASSERT_EQ(fishes->getFishes()->count(), at.size()) << "none appears, none leaves";
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) {
    // Checked first because the lookup below would add an unknown fish at the origin instead of
    // failing.
    ASSERT_TRUE(at.count(fish.get()));
    EXPECT_EQ(fish->getSprite()->getPosition(), at[fish.get()]);
  }
  // Now 5.2 seconds after the press, so the fish have swum for about 0.2. A path that had kept its
  // own time during the freeze would show as a jump of 30 or more.
  tickSeconds(0.3f);
  EXPECT_FALSE(Common::getInstance()->getIsPauseScreen());
  int moved = 0;
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) {
    const float step = fish->getSprite()->getPosition().distance(at[fish.get()]);
    moved += step > 0;
    EXPECT_LT(step, 30) << "a fish goes on from where it stopped, it does not jump";
  }
  EXPECT_EQ(moved, static_cast<int>(at.size()));
  tickSeconds(10);
  int spawned = 0;
  // Fish that were not in the map appeared after the freeze; count does not add them to it.
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) spawned += at.count(fish.get()) == 0;
  EXPECT_GT(spawned, 0) << "spawning goes on";
}

TEST_F(SkillsTest, AutoFireFollowsTheTappedFishAndATapElsewhereSwitchesOrClears) {
  startAt(6);
  tickSeconds(10);
  std::vector<Fish*> lone = loneFishes();
  ASSERT_GE(lone.size(), 2u);
  // Holds references, so both fish can still be asked for their state if the scene lets go of
  // them.
  kelp::Ref<Fish> first(lone[0]), second(lone[1]);
  tapButton(105);
  const int spent = CUser::getInstance()->getWinCoinsThisGrade();
  touches().touchBegan(1, first->getSprite()->getPosition());
  EXPECT_EQ(CUser::getInstance()->getWinCoinsThisGrade(), spent) << "the tap only chooses";
  touches().touchEnded(1, first->getSprite()->getPosition());
  EXPECT_TRUE(first->getAutoTarget());
  EXPECT_EQ(markedCount(), 1);
  kelp::Sprite* marker = layer->getAutoTargetMarker();
  // The marker is drawn for a fish 100 points wide: one of 150 gives a final scale of 1.5, and the
  // marker starts at three times that, 4.5, before it shrinks.
  const float size = first->getSprite()->getContentSize().width * first->getSprite()->getScale() / 100;
  EXPECT_FLOAT_EQ(marker->getScale(), 3 * size);
  tickSeconds(0.6f);
  EXPECT_FLOAT_EQ(marker->getScale(), size);
  EXPECT_EQ(marker->getOpacity(), 255);
  // Looks after each single tick, because an aim or marker lagging one frame behind the fish would
  // go unseen in a longer step.
  for (int frame = 0; frame < 20; ++frame) {
    tick();
    EXPECT_EQ(layer->getAimPoint(), first->getSprite()->getPosition());
    EXPECT_EQ(marker->getPosition(), layer->getAimPoint());
  }
  EXPECT_GT(CUser::getInstance()->getWinCoinsThisGrade(), spent + 3) << "it shoots without taps";

  // Marking another fish must clear the first, so that there is one target at a time.
  tap(second->getSprite()->getPosition());
  EXPECT_FALSE(first->getAutoTarget());
  EXPECT_TRUE(second->getAutoTarget());
  tick();
  EXPECT_EQ(layer->getAimPoint(), second->getSprite()->getPosition());

  // Open water: no fish is marked, the aim stays, the shooting goes on.
  const kelp::Vec2 water(screen().width - 20, 90);
  tap(water);
  EXPECT_EQ(markedCount(), 0);
  // Read after the tap, so it is the aim left behind by the cleared target.
  const kelp::Vec2 aim = layer->getAimPoint();
  const int before = CUser::getInstance()->getWinCoinsThisGrade();
  tickSeconds(0.5f);
  EXPECT_EQ(layer->getAimPoint(), aim);
  EXPECT_GT(CUser::getInstance()->getWinCoinsThisGrade(), before);

  // The steps of 0.6, 0.5 and 4 seconds make 5.1 even without the single ticks.
  tickSeconds(4);  // the five seconds are over
  EXPECT_FALSE(layer->isAutoFireOn());
  EXPECT_FALSE(repeating());
  EXPECT_EQ(marker->getOpacity(), 0);
}

TEST_F(SkillsTest, RunningOutOfCoinsEndsAutoFireAtOnceAndItsCooldownStartsThen) {
  startAt(6);
  tickSeconds(1);
  // The coins go before the press, so the run starts normally and it is the first shot that fails.
  // With no card held, the tip appears and not a guide.
  CUser::getInstance()->setUserCoins(0);
  tapButton(105);
  tickSeconds(0.2f);  // the timer's first shot cannot be paid
  EXPECT_FALSE(layer->isAutoFireOn());
  EXPECT_FALSE(repeating());
  EXPECT_NE(layer->getChildByTag(GameSceneTag::kNoEnoughGoldTip), nullptr);
  ASSERT_NE(overlay(105), nullptr);
  // Twenty seconds from the stop, not 25 from the press: the run's own end never comes.
  tickSeconds(19.6f);
  EXPECT_FALSE(ready(105));
  // Goes from 19.8 to 20.3 seconds after the press; a cooldown begun at the normal end of the run
  // would last until 25.
  tickSeconds(0.5f);
  EXPECT_TRUE(ready(105));
  EXPECT_EQ(overlay(105), nullptr);
  // Passes the 25 second mark, where a leftover timer of the cancelled run would have shown itself
  // by locking the button again.
  tickSeconds(6);
  EXPECT_TRUE(ready(105));
}

}  // namespace
}  // namespace scenetest
