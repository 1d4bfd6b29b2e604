#pragma once
// A cannon over a fish controller of the real fish list (stage 0: nothing spawns by itself), both
// telling a recording screen, with fish placed by hand where a test wants them.

#include <stdlib.h>

#include <initializer_list>
#include <vector>

#include "CombatFixture.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/SceneFishData.h"
#include "tests/fish/RecordingScreen.h"

namespace combattest {

// The first seed whose first draws give cannon 1 the base coins `bases`, in order.
inline long seedForCannon1Bases(std::initializer_list<int> bases) {
  for (long seed = 1;; ++seed) {
    srand48(seed);
    bool all = true;
    for (int base : bases) {
      all = all && CannonControler::baseCoinsForDraw(
                       1, static_cast<double>(lrand48()) / 2147483648.0 * 10000) == base;
    }
    if (all) return seed;
  }
}

class WorldTest : public CombatTest {
 protected:
  WorldTest() {
    Common::getInstance()->setUserBei(2);
    CUser::getInstance()->setUserCoins(1000);
    const CSVTable table = ConfigInfo::getInstance()->getSceneFishConfig(1);
    for (std::size_t row = 0; row < table.size(); ++row) rows.push_back(SceneFishData::fromRow(table, row));
    std::vector<SceneFishData*> list;
    for (SceneFishData& row : rows) list.push_back(&row);
    fishes = FishControler::create(layer, 0, list);
    fishes->setScreen(&screen);
    cannon = kelp::Ref<CannonControler>::adopt(new CannonControler(layer));
    cannon->setScreen(&screen);
    cannon->setFishControler(fishes.get());
    cannon->init(1, 15);
  }

  Fish* addFish(int type, kelp::Point at, int toolType = 0) {
    Fish* fish = Fish::createWithType(type, toolType, 0);
    fish->getSprite()->setPosition(at);
    layer->addChild(fish->getSprite());
    fishes->getFishes()->addObject(fish);
    return fish;
  }
  // An ordinary bullet of the current cannon standing at `at`, carrying `spendCoins`.
  Bullet* placeBullet(kelp::Point at, int spendCoins = 4) {
    Bullet* bullet =
        Bullet::createWithPosition(at, at, cannon->getCannonTable()[0].bulletFrame, 1.5707963f, 90);
    bullet->setSpendCoins(spendCoins);
    layer->addChild(bullet->getSprite());
    cannon->getBullets()->addObject(bullet);
    return bullet;
  }
  bool tipShown() const { return layer->getChildByTag(CannonControler::kTagWinTip) != nullptr; }

  fishtest::RecordingScreen screen;
  std::vector<SceneFishData> rows;
  kelp::Ref<FishControler> fishes;
  kelp::Ref<CannonControler> cannon;
};

}  // namespace combattest
