#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "SceneFixture.h"
#include "SoakPlayer.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "combat/LineBulletNode.h"
#include "engine/actions/CompositeActions.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/ShotReach.h"
#include "scene/GuideLayer.h"

namespace scenetest {
namespace {

// Everything the game made that must be gone once the scene is. The census holds one reference to
// each; sweeping away what only the census holds (and so what only that held) must free them all, so
// anything left is held from outside the game's own objects, or by a cycle: a leak.
class Census {
 public:
  void note(kelp::Object* object) {
    if (object && seen_.insert(object).second) held_.emplace_back(object);
  }
  size_t size() const { return held_.size(); }
  /// Sweeps and answers how many objects survive.
  int sweepLeaks() {
    for (bool freed = true; freed;) {
      freed = false;
      for (kelp::Ref<kelp::Object>& object : held_) {
        if (object && object->refCount() == 1) {
          object.reset();
          freed = true;
        }
      }
    }
    return static_cast<int>(std::count_if(held_.begin(), held_.end(), [](const auto& o) { return bool(o); }));
  }

 private:
  std::set<kelp::Object*> seen_;
  std::vector<kelp::Ref<kelp::Object>> held_;
};

// The scene tests' small table with two more grades: 5 brings fast fire, 6 auto fire and freeze.
constexpr const char* kSoakGradeTable =
    "grade,maxCannon,minCannon,upgradeReward,multipliers,upgradeNeedWinCoins,winFactor,unlockCannon,"
    "unlockFunction,unlockCard,unlockStage,#\n"
    "1,1,1,0,1,0,2.04,0,0,0,0,#\n"
    "2,2,1,60,1_2,300,2.04,2,0,0,0,#\n"
    "3,2,1,100,1_2_5,100,2.04,0,0,4,0,#\n"
    "4,2,1,120,1_2_5_10,200,2.04,0,0,0,2,#\n"
    "5,2,1,150,1_2_5_10,300,2.04,0,1,0,0,#\n"
    "6,2,1,200,1_2_5_10,300,2.04,0,2,0,0,#";

class SoakTest : public SceneTest {
 protected:
  SoakTest() : SceneTest(kSoakGradeTable) {}

  int winCoins() { return CUser::getInstance()->getWinCoinsThisGrade(); }
  int grade() { return CUser::getInstance()->getUserGrade(); }

  /// What the shots cost so far: the progress counter adds every cost, and each upgrade took its need
  /// out of it.
  int spentSince(int startGrade, int startWin) {
    int spent = winCoins() - startWin;
    for (int g = startGrade + 1; g <= grade(); ++g) spent += Common::getInstance()->getUpgradeNeedWinCoins(g);
    return spent;
  }

  bool inReach(Fish* f) {
    return isInShotReach(CannonControler::worldPositionOf(f->getSprite()), screen());
  }
  /// The first live, uncaught ordinary fish well inside the water, or null: the next to carry a tool.
  Fish* ordinaryFish(FishControler* fish) {
    for (const kelp::Ref<Fish>& ref : *fish->getFishes()) {
      Fish* f = ref.get();
      if (!f || !f->getSprite() || f->getCaught() || f->getFishToolType() != 0) continue;
      if (inReach(f)) return f;
    }
    return nullptr;
  }

  /// Prices of the fish caught so far, taken when they are first seen caught, as the death pays them:
  /// a coin fish pays what it carries. A fish held by a lightning link dies, and is priced, when the
  /// link ends: an upgrade meanwhile may raise the multiplier. Notes the tool kinds caught on the way.
  void notePaid(FishControler* fish, const CannonControler* cannon) {
    const std::vector<kelp::Ref<Fish>>& linked = cannon->getLink().getLinkFishes();
    for (const kelp::Ref<Fish>& ref : *fish->getFishes()) {
      Fish* f = ref.get();
      if (!f || !f->getCaught() || std::find(linked.begin(), linked.end(), ref) != linked.end()) continue;
      if (!paid_.emplace(f, ref).second) continue;
      const bool coinFish = f->getFishToolType() == kCoinFish;
      paidCoins += coinFish ? f->getWinGold() : static_cast<int>(fish->getFishWinPriceById(f->getFishType()));
      if (f->getFishToolType() != 0) toolKindsCaught.insert(f->getFishToolType());
    }
  }

  /// The next tool kind not caught yet, or 0 when every kind has been.
  int missingToolKind() const {
    for (int kind = 1; kind <= kCoinFish; ++kind) {
      if (!toolKindsCaught.count(kind)) return kind;
    }
    return 0;
  }

  /// The fish the player hunts for its tool: once a tool fish is caught or gone, the next fish in
  /// reach carries the next kind not caught yet.
  Fish* toolTarget(FishControler* fish) {
    if (hunted_ && !hunted_->getCaught() && hunted_->getSprite() && inReach(hunted_.get()))
      return hunted_.get();
    const int kind = missingToolKind();
    Fish* next = kind ? ordinaryFish(fish) : nullptr;
    if (next) {
      next->setFishToolType(kind);
      if (kind == kCoinFish) next->setWinGold(150);
    }
    hunted_ = next;
    return next;
  }

  /// The player's hand on the HUD, between two shots: taps through a card guide, uses a card as soon
  /// as the buttons take one, and until the last half minute presses each top skill in turn when it
  /// is ready, at most one every ten seconds.
  void useHud(GameScene2* layer, int frame) {
    if (auto* guide = dynamic_cast<GuideLayer*>(layer->getChildByTag(GameSceneTag::kCardGuide))) {
      tapAt(layer->getCardButtonPos(guide->getType()));
      return;
    }
    if (!layer->getCanTouchButton()) return;
    for (int card = 1; card <= 3; ++card) {
      if (CUser::getInstance()->getUserRightCardCanUseTime(card) > 0) {
        tapAt(layer->getCardButtonPos(kRightCardButton1 + card - 1));
        return;
      }
    }
    if (frame > 270 * 60 || frame - lastSkillFrame_ < 600) return;
    auto* skill =
        dynamic_cast<kelp::ControlButton*>(layer->getChildByTag(GameSceneTag::kFastFire + nextSkill_));
    if (!skill || !skill->isSelected()) return;
    tapAt(skill->getPosition());
    lastSkillFrame_ = frame;
    nextSkill_ = (nextSkill_ + 1) % (layer->getChildByTag(GameSceneTag::kFreeze) ? 3 : 1);
  }
  void tapAt(kelp::Vec2 point) {
    touches().touchBegan(2, point);
    touches().touchEnded(2, point);
  }
  /// The skills seen running and the cards seen spent.
  void noteSkills(GameScene2* layer) {
    if (layer->getCannonControler()->getFireSpeed() < 0.05f) skillsRun.insert(GameSceneTag::kFastFire);
    if (layer->isAutoFireOn()) skillsRun.insert(GameSceneTag::kAutoFire);
    if (layer->getFreezeTag() == GameSceneTag::kFreeze) skillsRun.insert(GameSceneTag::kFreeze);
    for (int card = 1; card <= 3; ++card) {
      const int count = CUser::getInstance()->getUserRightCardCanUseTime(card);
      if (count < cardCounts_[card - 1]) cardsUsed.insert(card);
      cardCounts_[card - 1] = count;
    }
  }

  void noteObjects(GameScene2* layer) {
    for (const kelp::Ref<Fish>& ref : *layer->getFishControler()->getFishes()) {
      Fish* f = ref.get();
      census.note(f);
      if (f) census.note(f->getSprite());
    }
    for (const kelp::Ref<Bullet>& ref : *layer->getCannonControler()->getBullets()) {
      Bullet* b = ref.get();
      census.note(b);
      if (b) census.note(b->getSprite());
    }
    for (const auto& coin : layer->getGoldBatchNode()->getChildren()) census.note(coin.get());
    for (const auto& child : layer->getChildren()) census.note(child.get());
  }

  static constexpr int kCoinFish = 7;
  // Held, so that a later fish made at a freed one's address is not taken for it.
  std::map<Fish*, kelp::Ref<Fish>> paid_;
  int paidCoins = 0;
  std::set<int> toolKindsCaught;
  std::set<int> skillsRun;
  std::set<int> cardsUsed;
  int cardCounts_[3] = {-1, -1, -1};
  int lastSkillFrame_ = -600;
  int nextSkill_ = 0;
  kelp::Ref<Fish> hunted_;
  Census census;
};

TEST_F(SoakTest, FiveMinutesOfShootingSkillsAndCardsKeepTheBooksAndLeaveNothingBehind) {
  // From the first grade, so that upgrades (a new cannon, a card, a new stage, the top skills) happen
  // during play. The cards come from that upgrade and from the card fish the player hunts.
  CUser::getInstance()->setUserGrade(1, 0);
  CUser::getInstance()->setUserCoins(1000000);
  GameScene2* layer = startScene();
  // The fish controller seeds the draws from its fish list when it is built; the game's seed follows it.
  srand48(20261223);
  census.note(layer);
  census.note(layer->getFishControler());
  census.note(layer->getCannonControler());
  FishControler* fish = layer->getFishControler();
  CannonControler* cannon = layer->getCannonControler();
  const int start = coins();
  const int startWin = winCoins();
  const int startGrade = grade();
  SoakPlayer player;
  bool lineBulletFlew = false;
  const int frames = static_cast<int>(300 / kFrame);
  for (int frame = 0; frame < frames; ++frame) {
    // From 20 seconds on the player hunts tool fish, one kind after the other; between two shots
    // their other hand is on the HUD.
    Fish* hunted = frame >= 1200 && frame % SoakPlayer::kTapFrames == 0 ? toolTarget(fish) : nullptr;
    player.play(touches(), fish, screen(), frame, hunted);
    if (frame % SoakPlayer::kTapFrames == SoakPlayer::kTapFrames / 2) useHud(layer, frame);
    tick();
    notePaid(fish, cannon);
    noteSkills(layer);
    for (const kelp::Ref<SpecialBulletNode>& bullet : *cannon->getSpecialBullets()) {
      lineBulletFlew = lineBulletFlew || dynamic_cast<LineBulletNode*>(bullet.get());
    }
    if (frame % 30 == 0) noteObjects(layer);
    int spent = spentSince(startGrade, startWin);
    ASSERT_LE(coins(), start - spent + paidCoins) << "frame " << frame;
  }
  player.finish(touches());
  // The last coins land, the last labels fade, the last link ends; a bullet still in flight may catch
  // one more fish, which dies and leaves within these seconds.
  for (int frame = 0; frame < static_cast<int>(5 / kFrame); ++frame) {
    tick();
    notePaid(fish, cannon);
  }
  int spent = spentSince(startGrade, startWin);
  EXPECT_EQ(grade(), 6);
  EXPECT_GT(player.taps(), 100);
  EXPECT_GT(spent, 0);
  EXPECT_GT(paidCoins, 0);
  EXPECT_EQ(coins(), start - spent + paidCoins);
  EXPECT_EQ(layer->getPendingGold(), 0);

  EXPECT_EQ(toolKindsCaught, (std::set<int>{1, 2, 3, 4, 5, 6, 7})) << "every kind of tool fish";
  EXPECT_TRUE(effectPlayed(15)) << "the laser fired";
  EXPECT_TRUE(effectPlayed(16)) << "a scatter shot burst";
  EXPECT_TRUE(lineBulletFlew);
  EXPECT_EQ(cannon->getCannonBulletType(), CannonBulletTypeNormal);
  EXPECT_FALSE(cannon->getLink().isRunning());
  EXPECT_TRUE(layer->getCanTouchButton()) << "every special shot gave the buttons back";
  EXPECT_EQ(skillsRun, (std::set<int>{104, 105, 106})) << "every top skill";
  EXPECT_EQ(cardsUsed, (std::set<int>{1, 2, 3})) << "every card";
  EXPECT_EQ(layer->getChildByTag(GameSceneTag::kCardGuide), nullptr);
  EXPECT_EQ(layer->getFreezeTag(), 0);
  EXPECT_FALSE(Common::getInstance()->getIsPauseScreen());
  EXPECT_FALSE(layer->isAutoFireOn());
  EXPECT_EQ(cannon->getFireSpeed(), 0.08f);
  for (int tag : {104, 105, 106}) {
    auto* skill = static_cast<kelp::ControlButton*>(layer->getChildByTag(tag));
    EXPECT_TRUE(skill->isSelected()) << tag << " ready again";
    EXPECT_EQ(skill->getChildByTag(125), nullptr);
  }
  for (const kelp::Ref<Fish>& f : *fish->getFishes()) {
    EXPECT_FALSE(f->getCaught()) << "a caught fish is gone within seconds";
    kelp::Speed* path = f->getPathAction();
    EXPECT_TRUE(!path || path->getSpeed() > 0) << "no fish is left frozen";
  }

  paid_.clear();
  leaveScene();
  EXPECT_GT(census.size(), 200u);
  EXPECT_EQ(census.sweepLeaks(), 0);
}

}  // namespace
}  // namespace scenetest
