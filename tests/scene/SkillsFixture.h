#pragma once
// A fishing scene on a grade table that unlocks the top buttons at grades 5 and 6 and card 1 at grade
// 7, with helpers to press and read the skill and card buttons.

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/DigitLable.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Scheduler.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"

namespace scenetest {

// One cannon, one multiplier, 100 coins of play per grade; 5 unlocks fast fire, 6 the other two top
// buttons, 7 a card of type 1.
inline const char* kSkillsGradeTable =
    "grade,maxCannon,minCannon,upgradeReward,multipliers,upgradeNeedWinCoins,winFactor,unlockCannon,"
    "unlockFunction,unlockCard,unlockStage,#\n"
    "1,1,1,0,1,0,2.04,0,0,0,0,#\n"
    "2,1,1,0,1,100,2.04,0,0,0,0,#\n"
    "3,1,1,0,1,100,2.04,0,0,0,0,#\n"
    "4,1,1,0,1,100,2.04,0,0,0,0,#\n"
    "5,1,1,0,1,100,2.04,0,1,0,0,#\n"
    "6,1,1,0,1,100,2.04,0,2,0,0,#\n"
    "7,1,1,0,1,100,2.04,0,0,3,0,#";

class SkillsTest : public SceneTest {
 protected:
  SkillsTest() : SceneTest(kSkillsGradeTable) {}

  /// A scene at `grade` with plenty of coins.
  GameScene2* startAt(int grade) {
    CUser::getInstance()->setUserGrade(grade, 0);
    CUser::getInstance()->setUserCoins(100000);
    layer = startScene();
    return layer;
  }
  /// Gives the player `count` cards of type `card` (from never having had one).
  void giveCards(int card, int count) {
    for (int i = 0; i < count; ++i) CUser::getInstance()->setUserRightCardCanUseTime(card, +1);
  }
  int cards(int card) { return CUser::getInstance()->getUserRightCardCanUseTime(card); }

  kelp::ControlButton* button(int tag) {
    return dynamic_cast<kelp::ControlButton*>(layer->getChildByTag(tag));
  }
  /// A tap through the touch dispatcher, as a finger gives it.
  void tap(kelp::Vec2 point) {
    touches().touchBegan(7, point);
    touches().touchEnded(7, point);
  }
  void tapButton(int tag) { tap(button(tag)->getPosition()); }
  bool ready(int tag) { return button(tag)->isSelected(); }
  kelp::Node* overlay(int tag) { return button(tag)->getChildByTag(125); }
  bool repeating() {
    return context.scheduler().isScheduled(layer, kelp::scheduleSelector(&GameScene2::autoFire));
  }
  kelp::Node* guide() { return layer->getChildByTag(GameSceneTag::kCardGuide); }
  kelp::Node* finger(int tag) { return layer->getChildByTag(tag); }

  /// The number a digit label shows, read from its glyph frames.
  std::string shown(DigitLable* label) {
    std::string digits;
    for (const auto& child : label->getBatchNode()->getChildren()) {
      kelp::SpriteFrame* frame = static_cast<kelp::Sprite*>(child.get())->getDisplayFrame();
      for (int d = 0; d <= 9; ++d) {
        if (context.spriteFrames().spriteFrameByName("gd" + std::to_string(d) + ".png") == frame) {
          digits.insert(digits.begin(), static_cast<char>('0' + d));
        }
      }
    }
    return digits;
  }
  bool showsFrame(kelp::Node* cardButton, const std::string& frame) {
    auto* picture = static_cast<kelp::Sprite*>(cardButton->getChildByTag(100));
    return picture->getDisplayFrame() == context.spriteFrames().spriteFrameByName(frame);
  }

  /// Fish in reach whose middle lies in no other fish's tap box, so a tap there can only mean it.
  std::vector<Fish*> loneFishes() {
    std::vector<Fish*> lone;
    const auto& all = *layer->getFishControler()->getFishes();
    for (const kelp::Ref<Fish>& fish : all) {
      kelp::Vec2 p = fish->getSprite()->getPosition();
      if (p.x < 100 || p.x > screen().width - 100 || p.y < 150 || p.y > screen().height - 150) continue;
      bool alone = true;
      for (const kelp::Ref<Fish>& other : all) {
        if (other != fish && tapBox(other.get()).containsPoint(p)) alone = false;
      }
      if (alone) lone.push_back(fish.get());
    }
    return lone;
  }
  static kelp::Rect tapBox(Fish* fish) {
    kelp::Rect b = fish->getSprite()->boundingBox();
    return {b.origin.x + 0.1f * b.size.width, b.origin.y + 0.2f * b.size.height, 0.7f * b.size.width,
            0.6f * b.size.height};
  }
  int markedCount() {
    int marked = 0;
    for (const kelp::Ref<Fish>& fish : *layer->getFishControler()->getFishes())
      marked += fish->getAutoTarget();
    return marked;
  }

  GameScene2* layer = nullptr;
};

}  // namespace scenetest
