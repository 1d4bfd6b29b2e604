/*
 * These tests kill a tool fish by handing it straight to the cannon's setToolFishDeadAction, then
 * check which fish are held, what is paid and what is drawn. The fixture supplies a cannon, a fish
 * list and a recording screen, and a test steps time with tick, where 60 ticks make one second.
 * Link tests read the running link through the cannon, card tests look for the picture among the
 * layer's children. The last test takes the longer way round: it places a bullet on an ordinary
 * fish and lets one cannon update turn that fish into a card fish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "combat/DispersedBulletNode.h"
#include "combat/LinkLightning.h"
#include "combat/ToolFishEffects.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/SpriteBatchNode.h"

using kelp::Point;

namespace {

// The fixture sets the multiplier to 2, so a cheap fish pays 3 * 2 = 6 coins and a dear one 70 * 2
// = 140.
constexpr int kCheap = 2;  // price 3
constexpr int kDear = 16;  // price 70
// Values for the tool type argument of addFish; its default of 0 makes an ordinary fish.
enum Tool { kBubble = 1, kGolden = 2, kBlue = 3, kCard1 = 4, kCard2 = 5, kCard3 = 6, kCoins = 7 };

class ToolFishTest : public combattest::WorldTest {
 protected:
  // The card frames must be in the cache before flyingCard looks them up, since an unknown frame
  // makes it return null just as a missing picture does.
  ToolFishTest() { loadSheet("image/common_ui"); }
  // A fish that swims on a path of its own, the way the controller launches one.
  Fish* addSwimmer(int type, Point at) {
    // The path moves 10 units a second and carries the path tag, so a fish that a link fails to
    // stop would drift about 14 units in the 87 ticks the link test waits.
    Fish* fish = addFish(type, at);
    kelp::Speed* path = kelp::Speed::create(kelp::MoveBy::create(20, {200, 0}), 1);
    path->setTag(Fish::kPathActionTag);
    fish->getSprite()->runAction(path);
    return fish;
  }
  const LinkLightning& link() const { return cannon->getLink(); }
  std::vector<Fish*> linked() const {
    std::vector<Fish*> fish;
    for (const kelp::Ref<Fish>& f : link().getLinkFishes()) fish.push_back(f.get());
    return fish;
  }
  // The card picture flying over the layer, if any.
  kelp::Sprite* flyingCard(const std::string& frame) {
    // Cards are recognised by the frame they display, because the layer also holds fish and bullet
    // sprites. The first match is returned, so a card left over from an earlier case would be
    // found too.
    kelp::SpriteFrame* wanted = context.spriteFrames().spriteFrameByName(frame);
    for (const kelp::Ref<kelp::Node>& child : layer->getChildren()) {
      auto* sprite = dynamic_cast<kelp::Sprite*>(child.get());
      if (sprite && wanted && sprite->isFrameDisplayed(wanted)) return sprite;
    }
    return nullptr;
  }
};

// A link chooses at most eight fish besides the one that triggered it. Here three cheap fish
// qualify, so five of the ten dear ones fill the remaining places, and the trigger comes last in
// the list.
TEST_F(ToolFishTest, ABlueLinkTakesCheapFishFirstInListOrderAndFillsUpWithDearOnes) {
  std::vector<Fish*> dear;
  std::vector<Fish*> cheap;
  dear.push_back(addFish(kDear, {100, 400}));
  cheap.push_back(addSwimmer(kCheap, {150, 300}));
  Fish* caught = addFish(kCheap, {200, 300});
  // Already caught, so the link must pass it over. The test set this flag itself, so only its
  // absence from the expected list proves the point.
  caught->setCaught(true);
  Fish* tool = addFish(kCheap, {250, 300}, kBubble);
  Fish* offScreen = addFish(kCheap, {-20, 300});
  for (int i = 0; i < 4; ++i) dear.push_back(addFish(kDear, {300.0f + 60 * static_cast<float>(i), 450}));
  cheap.push_back(addFish(kCheap, {350, 200}));
  for (int i = 0; i < 5; ++i) dear.push_back(addFish(kDear, {600.0f + 60 * static_cast<float>(i), 450}));
  cheap.push_back(addFish(kCheap, {900, 200}));
  Fish* trigger = addFish(kCheap, {568, 320}, kBlue);
  // A chosen fish in the middle of a hit flash stays held when the flash ends.
  cheap[0]->showFishHitedState(false);

  cannon->setToolFishDeadAction(trigger);
  const std::vector<Fish*> expected = {cheap[0], cheap[1], cheap[2], dear[0], dear[1],
                                       dear[2],  dear[3],  dear[4],  trigger};
  EXPECT_EQ(linked(), expected);
  EXPECT_EQ(link().getPointsB().size(), 8u);
  EXPECT_EQ(link().getScales().size(), 9u);
  // The trigger is not counted: 3 * 6 + 5 * 140 = 718 coins come from the eight chosen fish alone.
  EXPECT_EQ(link().getLinkCoins(), 3 * 6 + 5 * 140);
  for (Fish* fish : expected) {
    EXPECT_TRUE(fish->getCaught());
    EXPECT_FALSE(fish->getFishGoldMoveDone());
  }
  for (Fish* fish : {tool, offScreen}) EXPECT_FALSE(fish->getCaught());
  // Eight chosen fish give seven rays, one from the last chosen to each of the others.
  EXPECT_EQ(cannon->getLineLayer()->getChildren().size(), 7u) << "the star's rays, from the last chosen fish";
  EXPECT_TRUE(effectPlayed(13));

  const Point held = cheap[0]->getSprite()->getPosition();
  // A blue star lasts a second and a half.
  tick(87);
  EXPECT_TRUE(link().isRunning());
  EXPECT_EQ(cheap[0]->getSprite()->getPosition(), held);
  tick(6);
  EXPECT_FALSE(link().isRunning());
  // All nine fish pay out when the link ends, the trigger included, although its coins are not
  // part of the link's total.
  EXPECT_EQ(screen.coinsWon.size(), 9u);
  ASSERT_EQ(screen.winTips.size(), 1u);
  EXPECT_EQ(screen.winTips[0].type, 14) << "718 coins";
  EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
  tick(20);
  EXPECT_TRUE(cannon->getLineLayer()->getChildren().empty()) << "the lightning fades away";
}

// The time a blue link lasts does not depend on its catch: 87 ticks (1.45 s) are too few and 93
// (1.55 s) are enough, even with no chosen fish at all.
TEST_F(ToolFishTest, EveryBlueLinkEndsAfterItsStarHoweverFewFishItChose) {
  struct StarCase {
    int chosen;
    size_t rays;
  };
  const StarCase cases[] = {{0, 0}, {1, 1}, {3, 2}};
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.chosen);
    // The cases share one world, so the fish of the last case and its recorded button states must
    // go before the next begins.
    fishes->getFishes()->removeAllObjects();
    screen.buttonStates.clear();
    for (int i = 0; i < c.chosen; ++i) addFish(kCheap, {200.0f + 100 * static_cast<float>(i), 400});
    Fish* trigger = addFish(kCheap, {568, 320}, kBlue);
    cannon->setToolFishDeadAction(trigger);
    EXPECT_EQ(link().getLinkFishes().size(), static_cast<size_t>(c.chosen + 1));
    EXPECT_EQ(cannon->getLineLayer()->getChildren().size(), c.rays);
    tick(87);
    EXPECT_TRUE(link().isRunning());
    tick(6);
    EXPECT_FALSE(link().isRunning());
    EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
    // Gives the lightning time to fade, so that the next case counts its rays on an empty line
    // layer.
    tick(20);
  }
}

TEST_F(ToolFishTest, AGoldenLinkWithNoOtherFishEndsAtOnceOnTheTriggeringFish) {
  addFish(kCheap, {-30, 300});  // off screen
  Fish* trigger = addFish(kCheap, {568, 320}, kGolden);
  // No tick follows this call: unlike a blue link, a golden one with nothing to choose is over
  // before the call returns.
  cannon->setToolFishDeadAction(trigger);
  EXPECT_FALSE(link().isRunning());
  EXPECT_TRUE(trigger->getCaught());
  EXPECT_EQ(screen.coinsWon.size(), 1u) << "just the triggering fish dies";
  EXPECT_EQ(test_support::timesEffectPlayed(*audio, 14), 1) << "its hub showed";
  ASSERT_EQ(screen.winTips.size(), 1u);
  EXPECT_EQ(screen.winTips[0].type, 5);
  EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
}

// The first link's fish are caught and paid before the second link chooses, so only the fish added
// later is left for it. The payouts run 3, then 3 + 2 = 5.
TEST_F(ToolFishTest, ALinkStartedWhileAnotherRunsEndsTheFirstWithItsFishPaid) {
  addFish(kCheap, {200, 400});
  addFish(kCheap, {300, 400});
  cannon->setToolFishDeadAction(addFish(kCheap, {568, 320}, kBlue));
  ASSERT_EQ(link().getLinkFishes().size(), 3u);

  Fish* late = addFish(kCheap, {800, 450});
  Fish* golden = addFish(kCheap, {700, 300}, kGolden);
  cannon->setToolFishDeadAction(golden);
  EXPECT_EQ(screen.coinsWon.size(), 3u) << "the first link's fish died as the second began";
  // Only the end of a link records a button state: two links have begun here, yet there is a
  // single entry.
  EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
  const std::vector<Fish*> second = {late, golden};
  EXPECT_EQ(linked(), second);

  tick(60);
  EXPECT_FALSE(link().isRunning());
  EXPECT_EQ(screen.coinsWon.size(), 5u);
  EXPECT_EQ(screen.buttonStates, (std::vector<bool>{true, true}));
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) EXPECT_TRUE(fish->getCaught());
}

TEST_F(ToolFishTest, ACardFishAddsOneCardAndFliesItToItsButton) {
  struct CardCase {
    int tool;
    int card;
    const char* frame;
    int button;
  };
  const CardCase cases[] = {
      {kCard1, 1, "card_11.png", 200}, {kCard2, 2, "card_21.png", 201}, {kCard3, 3, "card_31.png", 202}};
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.card);
    // Starting from a count of 1 makes the expected result 2 in each case, whatever the earlier
    // tests left in the shared user object.
    CUser::getInstance()->setUserRightCardCanUseTime(c.card, 1);
    Fish* fish = addFish(kCheap, {300, 300}, c.tool);
    const int refreshes = screen.cardRefreshes;
    cannon->setToolFishDeadAction(fish);
    EXPECT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(c.card), 2);
    EXPECT_TRUE(fish->getCaught());
    kelp::Sprite* card = flyingCard(c.frame);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getZOrder(), ToolFishEffects::kZOrderCard);

    const Point button = screen.getCardButtonPos(c.button);
    // The flight is half a second plus the distance at card speed. Cutting it to whole frames and
    // taking one off stops just short of landing, and three more ticks carry the card past it.
    const float flight = 0.5f + Point(300, 300).distance(button) / ToolFishEffects::kCardSpeed;
    tick(static_cast<int>(flight * 60) - 1);
    ASSERT_EQ(flyingCard(c.frame), card);
    EXPECT_LT(card->getPosition().distance(button), 20);
    EXPECT_EQ(screen.cardRefreshes, refreshes);
    tick(3);
    EXPECT_EQ(flyingCard(c.frame), nullptr);
    EXPECT_EQ(screen.cardRefreshes, refreshes + 1);
  }
}

TEST_F(ToolFishTest, BubbleAndCoinFishBurstOrPayAsTheyDie) {
  Fish* bubble = addFish(kCheap, {400, 300}, kBubble);
  cannon->setToolFishDeadAction(bubble);
  EXPECT_TRUE(bubble->getCaught());
  EXPECT_EQ(cannon->getSpecialBullets()->count(), 8u);
  // The cast is unchecked, so it relies on the bubble adding nothing but dispersed bullets to a
  // list that was empty before.
  for (const kelp::Ref<SpecialBulletNode>& b : *cannon->getSpecialBullets()) {
    EXPECT_FALSE(static_cast<DispersedBulletNode*>(b.get())->isOrigin());
    EXPECT_EQ(b->getPosition(), Point(400, 300));
  }

  // Built by hand because addFish passes 0 as the coin amount. The 120 coins are paid as given,
  // without the multiplier of 2.
  Fish* coins = Fish::createWithType(kCheap, kCoins, 120);
  coins->getSprite()->setPosition({500, 300});
  layer->addChild(coins->getSprite());
  fishes->getFishes()->addObject(coins);
  cannon->setToolFishDeadAction(coins);
  EXPECT_TRUE(coins->getCaught());
  EXPECT_EQ(screen.coinsWon.back().coins, 120);
}

TEST_F(ToolFishTest, UntilThePlayerHoldsCard3TheFirstFishHitPastFiftyCoinsOfProgressDropsIt) {
  struct DropCase {
    const char* what;
    bool holdsCard3;
    int progress;
    bool drops;
  };
  const DropCase cases[] = {{"49 coins of progress is not enough", false, 49, false},
                            {"50 coins drop the card", false, 50, true},
                            {"a player who held it gets no second one", true, 500, false}};
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases run in order: the card dropped by the second is held in the third.
    ASSERT_EQ(CUser::getInstance()->getUserRightCardCanUseTime(3) != -1, c.holdsCard3);
    CUser::getInstance()->setUserGrade(1, c.progress);
    // The seed makes the next draw give base coins of 0, so the shot itself wins nothing and a
    // caught fish can only come from the card drop. It must be set right before the update that
    // draws.
    srand48(combattest::seedForCannon1Bases({0}));
    fishes->getFishes()->removeAllObjects();
    cannon->getBullets()->removeAllObjects();
    Fish* fish = addFish(kCheap, {500, 300});
    placeBullet(fish->getSprite()->getPosition());
    cannon->update(combattest::kFrame);
    EXPECT_EQ(fish->getCaught(), c.drops);
    // The fish starts out ordinary; dropping the card changes its tool type to that of a card 3
    // fish.
    EXPECT_EQ(fish->getFishToolType(), c.drops ? kCard3 : 0);
    EXPECT_EQ(flyingCard("card_31.png") != nullptr, c.drops);
    // Two seconds let the dropped card land, since the third case expects to find no card in
    // flight.
    tick(120);
  }
}

}  // namespace
