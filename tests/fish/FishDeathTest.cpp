#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "scene/GameScene2.h"

namespace {

using fishtest::ControllerTest;
using fishtest::fishRow;

class FishDeathTest : public ControllerTest {};

TEST_F(FishDeathTest, ACaughtFishShowsItsLookFadesAndIsRetired) {
  struct Case {
    bool golden;
    float lookEnds;  // then 0.2 s of rest and 0.2 s of fading
  };
  const Case cases[] = {{false, 1.0f}, {true, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden ? "golden" : "plain");
    rows = {fishRow(0, 1, {0})};
    rows[0].canBeGolden = true;
    make(0);
    const kelp::Ref<Fish> fish(controller->showSingleFish(0, {0, 0}, 0, false, -1, c.golden, false, false));
    ASSERT_TRUE(fish);
    kelp::Sprite* sprite = fish->getSprite();
    kelp::ShaderProgram* swimmingShader = sprite->getShaderProgram();
    controller->setFishDead(fish.get());
    EXPECT_TRUE(fish->getCaught());
    EXPECT_EQ(sprite->getActionByTag(Fish::kPathActionTag), nullptr) << "it stops swimming";
    EXPECT_EQ(sprite->getShaderProgram() != swimmingShader, c.golden) << "golden fish turn grey";

    runActions(c.lookEnds + 0.3f);
    ASSERT_NE(fish->getSprite(), nullptr);
    EXPECT_LT(sprite->getOpacity(), 255) << "fading";
    EXPECT_GT(sprite->getOpacity(), 0);
    if (!c.golden) {
      EXPECT_EQ(sprite->getColor(), (kelp::Color3B{255, 0, 0}));
    }
    EXPECT_EQ(controller->getAliveCount(0), 1);
    runActions(0.15f);
    EXPECT_EQ(fish->getSprite(), nullptr);
    EXPECT_EQ(fishCount(), 0u);
    EXPECT_EQ(controller->getAliveCount(0), 0);
  }
}

TEST_F(FishDeathTest, AFrozenCatchKeepsItsStoppedPath) {
  rows = {fishRow(0, 1, {0})};
  make(0);
  Fish* fish = controller->showSingleFish(0, {0, 0}, 0, false, -1, false, false, false);
  controller->stopMove(true);
  controller->setFishDead(fish);
  EXPECT_FLOAT_EQ(fishtest::pathSpeed(fish), 0);
}

TEST_F(FishDeathTest, TheSharkShowsOffWhileItCrossesTheMiddle) {
  useRealFishList();
  make(1);
  const int direct = FishPath::getInstance()->getBezierSize();
  const kelp::Ref<Fish> shark(controller->showSingleFish(18, {0, 0}, direct, false, -1, false, false, false));
  ASSERT_TRUE(shark);
  EXPECT_EQ(controller->getShark(), shark.get());
  EXPECT_EQ(shark->getSprite()->getParent(), controller->getFishSharkBatchNode());
  float largest = 0;
  while (shark->getSprite() && shark->getSprite()->getPositionX() < 600) {
    run(0.1f);
    if (shark->getSprite()) largest = std::max(largest, shark->getSprite()->getScale());
  }
  EXPECT_GT(effectsPlayed(18), 1) << "its sound plays on every tick inside the band";
  EXPECT_GT(largest, 1.6f);
  run(30);
  EXPECT_EQ(shark->getSprite(), nullptr);
  EXPECT_EQ(controller->getShark(), nullptr);
}

// The payment goes through the fishing scene, so these catches happen in a running one.
class FishPaymentTest : public ControllerTest {
 protected:
  FishPaymentTest() {
    for (const char* sheet : {"image/common_ui", "image/gold"}) {
      context.spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                     Common::getPathWithFileName(sheet, true));
    }
    Common::getInstance()->setNumberTexture(
        context.textures().addImage(Common::getPathWithFileName("image/common_ui", true)));
    Common::getInstance()->initCommon();
    context.director().runWithScene(GameScene2::scene(1, 1));
    runActions(1.0f / 60);
  }
  ~FishPaymentTest() override {
    context.director().replaceScene(kelp::Scene::create());
    runActions(1.0f / 60);
    GameScene2::releaseInstance();
    runActions(1.0f / 60);
  }
};

TEST_F(FishPaymentTest, ACatchPaysItsPriceTimesTheMultiplierOrTheCoinFishsCoins) {
  GameScene2* scene = GameScene2::getInstance();
  ASSERT_NE(scene, nullptr);
  FishControler* fishes = scene->getFishControler();
  const int multiplier = Common::getInstance()->getCurUserBei();

  Fish* plain = fishes->showSingleFish(9, {0, 0}, 0, false, -1, false, false, false);
  ASSERT_NE(plain, nullptr);
  const int price = static_cast<int>(fishes->getFishPriceById(9) * static_cast<float>(multiplier));
  EXPECT_EQ(price, static_cast<int>(fishes->getFishWinPriceById(9)));
  const int before = CUser::getInstance()->getUserCoins();
  fishes->setFishDead(plain);
  runActions(0.9f);
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), before) << "the coins wait for the look to end";
  runActions(4);
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), before + price);

  const kelp::Ref<Fish> coinFish(Fish::createWithType(6, 7, 120));
  scene->addChild(coinFish->getSprite());
  fishes->setFishDead(coinFish.get());
  runActions(5);
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), before + price + 120);
}

}  // namespace
