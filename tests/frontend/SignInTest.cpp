// The daily sign-in on the stage select: the pop-up of the day, collecting, and the reward.

#include <string>
#include <vector>

#include "FrontFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "scene/GameTipLayer.h"

namespace fronttest {
namespace {

namespace tag = StartSceneTag;

class SignInTest : public FrontTest {
 protected:
  /// Yesterday was ladder day `day`: today is the next one.
  void signedYesterday(int day, std::time_t today) {
    // Both stamps lie exactly one day before today, so the run counts as a visit on the following
    // day. The stored day is the last one already signed: 3 makes the pop-up offer day 4, and 0
    // makes it offer day 1.
    store().setString(storekey::kSignFirstDayTime, std::to_string(today - kDay));
    store().setString(storekey::kSignRewardDatestamp, std::to_string(today - kDay));
    store().setInt(storekey::kSignContinueDay, day);
  }
  /// Ends this run as the program would and launches anew on the same store.
  StartScene* relaunch(std::time_t now) {
    // The old run is taken down completely before the launch: director first, then the singletons
    // and the delegate, so no scene or cached state carries over and the new run knows only what
    // the store holds. Clearing the audio matters for the sound counts: days 1 and 3 both use
    // effect 10, and each expects to hear it exactly once.
    context.director().shutdown();
    GameScene2::releaseInstance();
    delegate.reset();
    ConfigInfo::releaseObj();
    audio->clear();
    return launch(now);
  }
  // Looked up anew on each call, so it turns null as soon as the pop-up has left the scene.
  SignLayer* popup() { return static_cast<SignLayer*>(startScene()->getChildByTag(tag::kSignLayer)); }
  /// The sprites on the pop-up's dialog that show `frame`.
  std::vector<kelp::Node*> showing(const char* frame) {
    std::vector<kelp::Node*> found;
    // Frames are compared by pointer. A name the cache does not know gives null and matches
    // nothing, rather than matching sprites that have no frame. Matches keep the order of the
    // dialog's children, which the stamp test relies on.
    kelp::SpriteFrame* wanted = context.spriteFrames().spriteFrameByName(frame);
    for (const auto& node : popup()->getBackground()->getChildren()) {
      auto* sprite = dynamic_cast<kelp::Sprite*>(node.get());
      if (sprite && wanted && sprite->getDisplayFrame() == wanted) found.push_back(sprite);
    }
    return found;
  }
};

// One rung of the seven-day ladder. Either coins or card is set, and coins above 0 selects which
// half of the checks runs.
struct Reward {
  int day;
  int coins;   // 0 for a card
  int effect;  // the coin reward's sound
  int card;    // the card type, 0 for coins
};

TEST_F(SignInTest, EachDayPaysItsRewardAndTheButtonsAnswerOnceItIsShown) {
  const std::vector<Reward> rewards = {
      {1, 500, 10, 0},  {2, 0, 0, 2},      {3, 4000, 10, 0}, {4, 0, 0, 3},
      {5, 8000, 11, 0}, {6, 16000, 12, 0}, {7, 0, 0, 1},
  };
  std::time_t today = kFirstDay;
  for (const Reward& reward : rewards) {
    SCOPED_TRACE(reward.day);
    // The three-day step puts the next seeded "yesterday" two days after the previous round's
    // sign-in, so every round's stamps are newer than those the round before left behind.
    today += 3 * kDay;
    signedYesterday(reward.day - 1, today);
    // The store lives on through all rounds, so the balance is read before each launch and the
    // reward is checked as a difference. The default of 500 applies while no balance is saved: day
    // 1 then has to end at 500 + 500 = 1000.
    int coins = disk().getInt(storekey::kUserCoin, 500);
    StartScene* start = relaunch(today);
    tickSeconds(1.2f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getDay(), reward.day);
    EXPECT_FALSE(start->getButtonsEnabled());
    collectSignIn();
    // After 0.6 seconds the pop-up is gone but its reward is still on show, which is the state the
    // checks below need.
    tickSeconds(0.6f);
    EXPECT_EQ(popup(), nullptr);
    if (reward.coins > 0) {
      EXPECT_EQ(disk().getInt(storekey::kUserCoin), coins + reward.coins);
      EXPECT_NE(start->getChildByTag(tag::kRewardTip), nullptr);
      EXPECT_EQ(timesPlayed(reward.effect), 1);
    } else {
      // The count is exactly 1 even though the store is shared, because each card type occurs once
      // in the table: type 2 on day 2, type 3 on day 4 and type 1 on day 7.
      EXPECT_EQ(disk().getInt(("key_user_card" + std::to_string(reward.card) + "_can_use_time").c_str()), 1);
      // The card is found by its picture among the scene's direct children; for type 2 the frame
      // is "card_21.png".
      kelp::Node* card = nullptr;
      std::string frame = "card_" + std::to_string(reward.card) + "1.png";
      for (const auto& node : start->getChildren()) {
        auto* sprite = dynamic_cast<kelp::Sprite*>(node.get());
        if (sprite && sprite->getDisplayFrame() == context.spriteFrames().spriteFrameByName(frame))
          card = sprite;
      }
      ASSERT_NE(card, nullptr) << frame;
      // The card is caught in mid-animation: already past half size, and not fully opaque.
      EXPECT_GT(card->getScale(), 0.5f);
      EXPECT_LT(card->getOpacity(), 255);
    }
    // Collecting alone does not bring the buttons back; they answer only after the reward has run
    // its course.
    EXPECT_FALSE(start->getButtonsEnabled());
    tickSeconds(5);
    EXPECT_TRUE(start->getButtonsEnabled());
    EXPECT_EQ(start->getChildByTag(tag::kRewardTip), nullptr);
  }
}

TEST_F(SignInTest, OnDayFourTheDaysBeforeAreStampedAndTodayIsTheOnlyButton) {
  signedYesterday(3, kFirstDay);
  launch();
  tickSeconds(1.2f);
  ASSERT_NE(popup(), nullptr);
  std::vector<kelp::Node*> covers = showing("had_sign_cover.png");
  ASSERT_EQ(covers.size(), 3u);
  for (int day = 1; day <= 3; ++day) {
    std::string content = "sign_content_" + std::to_string(day) + ".png";
    ASSERT_EQ(showing(content.c_str()).size(), 1u) << content;
    // Pairing by index holds only while the dialog adds its stamps in day order: covers[0] belongs
    // to day 1.
    kelp::Node* cover = covers[static_cast<std::size_t>(day - 1)];
    kelp::Node* shown = showing(content.c_str())[0];
    EXPECT_EQ(cover->getPosition(), shown->getPosition());
    // A stamp smaller than the day lets the old reward read through around "CLAIMED".
    EXPECT_GE(cover->getContentSize().width, shown->getContentSize().width) << content;
    EXPECT_GE(cover->getContentSize().height, shown->getContentSize().height) << content;
  }
  int buttons = 0;
  // Each child that is a control button adds one to the sum. Only direct children of the dialog
  // are visited, so a picture inside a button is not found by showing() either.
  for (const auto& node : popup()->getBackground()->getChildren())
    buttons += dynamic_cast<kelp::ControlButton*>(node.get()) != nullptr;
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(showing("sign_content_4.png").empty());  // it is on the button
  for (int day = 5; day <= 7; ++day)
    EXPECT_EQ(showing(("sign_content_" + std::to_string(day) + ".png").c_str()).size(), 1u);
}

TEST_F(SignInTest, ASecondVisitTheSameDayOffersNothingAndTheButtonsAnswer) {
  launch();
  tickSeconds(1.2f);
  collectSignIn();
  tickSeconds(6);
  // An hour later the store still carries the first visit's record, so no second pop-up may come.
  StartScene* again = relaunch(kFirstDay + 3600);
  tickSeconds(1.2f);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(again->getButtonsEnabled());
  // 500 to begin with plus day 1's 500; a second payment would make it 1500.
  EXPECT_EQ(disk().getInt(storekey::kUserCoin), 1000);
}

}  // namespace
}  // namespace fronttest
