/*
 * Checks the three special-bullet cards through their HUD buttons, pointing fingers and guide
 * layer. A card's number fixes its tags: the button is 199 plus the number, and the finger is 40
 * below the button, so card 2 has button 201 and finger 161. The number of cards left decides what
 * is shown, and using a card arms the cannon and locks the HUD until the bullet is done. Tests
 * with several cases share one store, so a case that changes the counts or the user must undo that
 * before the next scene starts.
 */
#include <vector>

#include "SkillsFixture.h"
#include "combat/CannonBulletType.h"
#include "combat/CannonControler.h"
#include "core/StoreKeys.h"
#include "engine/platform/Store.h"
#include "scene/GuideLayer.h"

namespace scenetest {
namespace {

class CardsTest : public SkillsTest {
 protected:
  // Card 1 is 150 below the top edge, and each further card is 120 lower.
  kelp::Vec2 cardSpot(int card) { return {screen().width - 45, screen().height - 30 - 120.0f * card}; }
  // Tag 123 is the count label inside the button and tag 124 the pulsing action on it; both
  // helpers need the button to exist.
  DigitLable* countLabel(int tag) { return static_cast<DigitLable*>(button(tag)->getChildByTag(123)); }
  bool pulsing(int tag) { return button(tag)->getActionByTag(124) != nullptr; }
  /// Fires the armed laser at the water and lets it run out.
  void fireLaser() {
    tickSeconds(0.6f);  // the cannon holds fire while the card arms it
    tap({screen().width / 2, screen().height / 2});
    tickSeconds(3.5f);
  }
  // Opens a second Store on the same folder, so the answer comes from what was written out and not
  // from the running scene's own store.
  bool guideSettingOnDisk(const char* key) { return kelp::Store(folders.data()).getBool(key, false); }
};

TEST_F(CardsTest, ACardButtonShowsWhatIsLeftOfItsCard) {
  struct Case {
    int card, count;
    bool button;
    const char* frame;
    bool countShown, pulse;
  };
  // A count of -1 stands for a card never held, which has no button; 0 is a card used up, which
  // keeps its button with another frame and without number or pulse.
  const Case cases[] = {
      {1, -1, false, nullptr, false, false},
      {2, 0, true, "card_22.png", false, false},
      {3, 3, true, "card_31.png", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // The count reached through the store, as a player of an earlier game left it.
    if (c.count >= 0)
      kelp::Context::current().store().setInt(
          c.card == 2 ? storekey::kUserCard2CanUseTime : storekey::kUserCard3CanUseTime, c.count);
    startAt(1);
    const int tag = 199 + c.card;
    ASSERT_EQ(button(tag) != nullptr, c.button);
    // The position is the same with and without a button, so a won card can fly to a button that
    // does not exist yet.
    EXPECT_EQ(layer->getCardButtonPos(tag), cardSpot(c.card)) << "where the button stands or would";
    if (!c.button) {
      leaveScene();
      continue;
    }
    EXPECT_EQ(button(tag)->getZOrder(), 14);
    EXPECT_TRUE(showsFrame(button(tag), c.frame));
    EXPECT_EQ(countLabel(tag)->isVisible(), c.countShown);
    if (c.countShown) {
      EXPECT_EQ(shown(countLabel(tag)), std::to_string(c.count));
    }
    EXPECT_EQ(pulsing(tag), c.pulse);
    // Short-circuiting keeps a missing finger from being dereferenced; missing and hidden both
    // count as not shown.
    EXPECT_EQ(finger(tag - 40) != nullptr && finger(tag - 40)->isVisible(), c.count > 0);
    leaveScene();
  }
}

TEST_F(CardsTest, UsingACardSpendsItAndTheHudWaitsUntilItsBulletIsDone) {
  giveCards(2, 2);
  startAt(6);
  tapButton(201);
  EXPECT_EQ(cards(2), 1);
  EXPECT_EQ(shown(countLabel(201)), "1");
  EXPECT_TRUE(pulsing(201));
  EXPECT_EQ(layer->getCannonControler()->getCannonBulletType(), CannonBulletTypeLaser);
  EXPECT_FALSE(layer->getCanTouchButton());

  // While the laser is loaded or fires, every HUD button is dead.
  const int bei = Common::getInstance()->getCurUserBei();
  // Tries the card itself, the fast-fire button and the multiplier box; the three checks below
  // show that none of them reacted.
  for (int tag : {201, 104, 102}) tapButton(tag);
  EXPECT_EQ(cards(2), 1);
  EXPECT_TRUE(ready(104));
  EXPECT_EQ(Common::getInstance()->getCurUserBei(), bei);
  fireLaser();
  EXPECT_TRUE(layer->getCanTouchButton()) << "the laser's end gives the buttons back";

  tapButton(201);  // the last card
  EXPECT_EQ(cards(2), 0);
  EXPECT_TRUE(showsFrame(button(201), "card_22.png"));
  EXPECT_FALSE(countLabel(201)->isVisible());
  EXPECT_FALSE(pulsing(201));
  // Stopping the pulse halfway could leave the button enlarged, so its scale must be back at 1.
  EXPECT_FLOAT_EQ(button(201)->getScale(), 1);
  EXPECT_FALSE(finger(161)->isVisible());
  fireLaser();
  tapButton(201);  // no card left: nothing happens
  EXPECT_TRUE(layer->getCanTouchButton());
  EXPECT_EQ(layer->getCannonControler()->getCannonBulletType(), CannonBulletTypeNormal);
}

// A card won in play (a card fish's card reaching its button, or an upgrade) makes its button; the
// first time the card's guide opens, later only its finger shows.
TEST_F(CardsTest, AWonCardGetsItsButtonWithItsGuideOnlyTheFirstTime) {
  struct Case {
    const char* name;
    bool guideSeen;
    bool byUpgrade;
  };
  const Case cases[] = {
      {"a card fish, guide never seen", false, false},
      {"a card fish, guide seen", true, false},
      {"an upgrade, guide never seen", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the scene starts, and in each case, because the setting left by the previous
    // case is still in the store.
    kelp::Context::current().store().setBool(storekey::kGuideCard1, c.guideSeen);
    startAt(6);
    ASSERT_EQ(button(200), nullptr);
    if (c.byUpgrade) {
      // Gives grade 6 enough winnings for an upgrade; the five seconds below let the upgrade tip
      // close, since the button comes only after it.
      CUser::getInstance()->setUserGrade(6, 100);
      layer->doJudgeAndDealUserUpgrade();
      tickSeconds(5);
    } else {
      // The second argument is added to the count and does not replace it, and the first card won
      // turns -1 into 1, not 0. Nothing appears on the HUD until refreshCardButtonNums runs.
      CUser::getInstance()->setUserRightCardCanUseTime(1, 1);
      layer->refreshCardButtonNums();
    }
    ASSERT_NE(button(200), nullptr);
    EXPECT_EQ(cards(1), 1);
    EXPECT_EQ(guide() != nullptr, !c.guideSeen);
    EXPECT_EQ(finger(160) && finger(160)->isVisible(), c.guideSeen) << "the finger only without the guide";
    if (guide()) {
      EXPECT_EQ(guide()->getZOrder(), 16);
    }
    leaveScene();
    // Puts the count back to never held and drops the user object, so that the next case again
    // starts without button 200.
    kelp::Context::current().store().setInt(storekey::kUserCard1CanUseTime, -1);
    CUser::releaseUser();
  }
}

// Walks through one guide from opening to use: an unaffordable shot opens it, taps outside the
// focus square are swallowed with a sound, and a tap inside spends the card. The winnings of the
// grade serve as a shot counter, because each paid shot adds to them.
TEST_F(CardsTest, OnTheCardGuideOnlyATapOnTheCardCountsAndItUsesTheCard) {
  giveCards(1, 2);
  startAt(1);
  CUser::getInstance()->setUserCoins(0);
  const int spent = CUser::getInstance()->getWinCoinsThisGrade();
  tap({screen().width / 2, screen().height / 2});  // a shot the player cannot pay
  ASSERT_NE(guide(), nullptr);
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kNoEnoughGoldTip), nullptr) << "the guide replaces the tip";
  EXPECT_FALSE(finger(160)->isVisible());
  layer->showGuideLayerWithType(201);
  EXPECT_EQ(static_cast<GuideLayer*>(guide())->getType(), 200) << "one guide at a time";
  EXPECT_EQ(static_cast<GuideLayer*>(guide())->getFocusRect(),
            kelp::Rect(cardSpot(1).x - 100, cardSpot(1).y - 100, 200, 200));

  audio->clear();
  tap({screen().width / 2, screen().height / 2});
  // The focus square reaches 100 to each side of the card, so -101 is just outside its left edge.
  tap(cardSpot(1) + kelp::Vec2(-101, 0));
  EXPECT_EQ(test_support::timesEffectPlayed(*audio, 3), 2) << "a tap outside only sounds";
  ASSERT_NE(guide(), nullptr);
  EXPECT_EQ(cards(1), 2);
  EXPECT_EQ(CUser::getInstance()->getWinCoinsThisGrade(), spent);

  // The point is about 127 from the centre, beyond a circle of radius 100 but within the square,
  // which shows that the square decides.
  tap(cardSpot(1) + kelp::Vec2(-90, 90));  // inside the circle's square, off the card itself
  EXPECT_EQ(guide(), nullptr);
  EXPECT_EQ(cards(1), 1);
  EXPECT_EQ(layer->getCannonControler()->getCannonBulletType(), CannonBulletTypeDispersed);
  EXPECT_FALSE(layer->getCanTouchButton());
  EXPECT_TRUE(guideSettingOnDisk(storekey::kGuideCard1));
  EXPECT_TRUE(finger(160)->isVisible()) << "the player still holds a card";

  // Coins still short: the guide comes back whatever its setting says.
  layer->setCanTouchButton(true);
  layer->showNoEnoughGoldTip();
  EXPECT_NE(guide(), nullptr);
}

TEST_F(CardsTest, AnUnaffordableShotPointsAtTheFirstCardHeldAndStopsAutoFire) {
  struct Case {
    const char* name;
    int counts[3];
    int guideType;  // 0: the not-enough-coins tip instead
  };
  const Case cases[] = {
      {"no card ever", {-1, -1, -1}, 0},
      {"only used-up cards", {0, 0, -1}, 0},
      {"two of card 2, none of card 1", {0, 2, -1}, 201},
      {"every card", {1, 1, 1}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int card = 1; card <= 3; ++card) {
      // Builds the wanted count in steps: -1 touches nothing, 0 gives one card and takes it back,
      // and 2 gives one and then one more.
      if (c.counts[card - 1] >= 0) giveCards(card, 1);
      if (c.counts[card - 1] == 0) CUser::getInstance()->setUserRightCardCanUseTime(card, -1);
      if (c.counts[card - 1] > 1) giveCards(card, c.counts[card - 1] - 1);
    }
    startAt(6);
    // Auto fire has to be running first, or the checks that the tip stops it would prove nothing.
    tapButton(105);
    layer->showNoEnoughGoldTip();
    EXPECT_FALSE(layer->isAutoFireOn());
    EXPECT_FALSE(repeating());
    EXPECT_EQ(layer->getChildByTag(GameSceneTag::kNoEnoughGoldTip) != nullptr, c.guideType == 0);
    ASSERT_EQ(guide() != nullptr, c.guideType != 0);
    if (guide()) {
      EXPECT_EQ(static_cast<GuideLayer*>(guide())->getType(), c.guideType);
    }
    leaveScene();
    // The cards given above were saved, so all three counts go back to -1 before the user object
    // is dropped for the next case.
    for (const char* key :
         {storekey::kUserCard1CanUseTime, storekey::kUserCard2CanUseTime, storekey::kUserCard3CanUseTime}) {
      kelp::Context::current().store().setInt(key, -1);
    }
    CUser::releaseUser();
  }
}

TEST_F(CardsTest, ATopFingerGoesForGoodWithTheFirstPressOfItsButton) {
  startAt(6);
  for (int tag = 104; tag <= 106; ++tag) {
    // A top button's finger has the button's tag plus 53, so 104 goes with 157 and 106 with 159.
    kelp::Node* pointer = finger(tag + 53);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getRotation(), -90);
    EXPECT_EQ(pointer->getPositionX(), button(tag)->getPositionX());
  }
  tapButton(104);
  EXPECT_EQ(finger(157), nullptr);
  EXPECT_TRUE(guideSettingOnDisk(storekey::kGuideTopFunctionCard1));
  tickSeconds(1);
  tapButton(105);
  tapButton(105);  // the second press, while it runs, starts nothing but still counts for the finger
  EXPECT_EQ(finger(158), nullptr);
  layer->addGuideFingerWithType(157);
  EXPECT_EQ(finger(157), nullptr) << "asked for again, it stays away";

  leaveScene();
  startAt(6);
  EXPECT_EQ(finger(157), nullptr);
  EXPECT_EQ(finger(158), nullptr);
  EXPECT_NE(finger(159), nullptr);
  leaveScene();
  // Grade 5 has button 104 alone, so finger 159 has no button 106 to point at.
  startAt(5);
  layer->addGuideFingerWithType(159);
  EXPECT_EQ(finger(159), nullptr) << "no finger for a button that is not there";
}

TEST_F(CardsTest, ACardFingerShowsWhileTheCardIsHeldAndNeverOverTheGuide) {
  giveCards(3, 1);
  startAt(1);
  ASSERT_NE(finger(162), nullptr);
  EXPECT_TRUE(finger(162)->isVisible());
  // The finger stands to the left of the card by its own width.
  EXPECT_EQ(finger(162)->getPosition(), cardSpot(3) - kelp::Vec2(finger(162)->getContentSize().width, 0));
  // Spends the only card, which hides the finger but does not remove it: the same node shows again
  // once a card is won.
  layer->specialBulletCardAction(3);
  EXPECT_FALSE(finger(162)->isVisible());
  CUser::getInstance()->setUserRightCardCanUseTime(3, 1);  // won again
  layer->refreshCardButtonNums();
  EXPECT_TRUE(finger(162)->isVisible());

  layer->showGuideLayerWithType(202);
  EXPECT_FALSE(finger(162)->isVisible());
  layer->refreshCardButtonNums();
  EXPECT_FALSE(finger(162)->isVisible()) << "no finger while the guide is up";
}

TEST_F(CardsTest, AGuideThatCannotBeMadeIsNotShownAndTakesNoTouches) {
  giveCards(1, 1);
  startAt(1);
  // Without the circle texture the guide cannot be created; a half-made one left in the scene
  // would swallow the tap below.
  Common::getInstance()->setGuideCircleTexture(nullptr);
  layer->showGuideLayerWithType(200);
  EXPECT_EQ(guide(), nullptr);
  const int spent = CUser::getInstance()->getWinCoinsThisGrade();
  tap({screen().width / 2, screen().height / 2});
  EXPECT_GT(CUser::getInstance()->getWinCoinsThisGrade(), spent) << "the water still takes shots";
}

}  // namespace
}  // namespace scenetest
