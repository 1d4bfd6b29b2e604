// Every special shot and tool-fish effect of stage 1 on the real GL driver, offscreen, caught at the
// moment it fires: the pictures are kept for review beside the stage screenshot, and each frame must
// still go out in a few draw calls, the lightning and bullets inside their batches.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "combat/CannonControler.h"
#include "core/ConfigInfo.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"
#include "tests/core/ProfileFixture.h"

namespace {

class SpecialEffectsScreenshot : public testing::Test {
 protected:
  SpecialEffectsScreenshot() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
    kelp::DesktopShell::Options options;
    options.window.vsync = false;
    shell = std::make_unique<kelp::DesktopShell>(options);
    std::filesystem::create_directories(PELAVO_ARTIFACTS_DIR);
  }
  ~SpecialEffectsScreenshot() override { ConfigInfo::releaseObj(); }

  void tick(int frames) {
    for (int i = 0; i < frames; ++i) context.director().tick(1.0f / 60);
  }
  bool tickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) tick(1);
    return done();
  }
  CannonControler* cannon() const { return GameScene2::getInstance()->getCannonControler(); }
  // The fish nearest the middle of the water that is free to be caught.
  Fish* middleFish() {
    Fish* best = nullptr;
    float bestDistance = 1e9f;
    const kelp::Size size = context.director().getVisibleSize();
    for (const kelp::Ref<Fish>& fish : *GameScene2::getInstance()->getFishControler()->getFishes()) {
      if (fish->getCaught() || fish->getFishToolType() != 0 || !fish->getSprite()) continue;
      const float d =
          CannonControler::worldPositionOf(fish->getSprite()).distance({size.width / 2, size.height * 0.6f});
      if (d < bestDistance) {
        bestDistance = d;
        best = fish.get();
      }
    }
    return best;
  }
  kelp::Point at(Fish* fish) const { return CannonControler::worldPositionOf(fish->getSprite()); }
  // Draws the frame, keeps it under `name` and answers its draw calls.
  unsigned keep(const std::string& name) {
    shell->drawFrame();
    EXPECT_TRUE(shell->writeScreenshot(std::string(PELAVO_ARTIFACTS_DIR) + "/" + name + ".png"));
    return context.renderer().lastFrameStats().drawCalls;
  }

  profile_test::ScratchFolders folders;
  kelp::Context context;
  std::unique_ptr<kelp::DesktopShell> shell;
};

TEST_F(SpecialEffectsScreenshot, EachSpecialShotAndToolEffectIsCaughtAsItFires) {
  AppDelegate delegate([] { return enterStageDirectly(1); }, [] { return timeval{1767000000, 0}; });
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  tick(12 * 60);
  // The stage alone takes a couple of dozen draw calls; each effect may add a few, never one a sprite.
  constexpr unsigned kMostDrawCalls = 36;

  cannon()->setCannonBulletType(CannonBulletTypeLaser);
  tick(20);
  EXPECT_LE(keep("special-laser-armed"), kMostDrawCalls);
  tick(12);
  ASSERT_NE(middleFish(), nullptr);
  cannon()->fire2Point(at(middleFish()));
  tick(6);
  cannon()->fire2Point(at(middleFish()));
  tick(2);
  EXPECT_LE(keep("special-laser"), kMostDrawCalls);
  tick(4 * 60);

  cannon()->setCannonBulletType(CannonBulletTypeDispersed);
  tick(31);
  cannon()->fire2Point(at(middleFish()));
  auto subBullets = [&] { return cannon()->getSpecialBullets()->count() >= 64; };
  ASSERT_TRUE(tickUntil(subBullets, 20 * 60));
  tick(6);
  EXPECT_LE(keep("special-scatter"), kMostDrawCalls);
  tick(4 * 60);

  cannon()->setCannonBulletType(CannonBulletTypeLine);
  tick(31);
  cannon()->fire2Point(at(middleFish()));
  ASSERT_TRUE(tickUntil([&] { return cannon()->getLink().isRunning(); }, 5 * 60));
  tick(24);
  EXPECT_LE(keep("special-golden-link"), kMostDrawCalls);
  ASSERT_TRUE(tickUntil([&] { return !cannon()->getLink().isRunning(); }, 10 * 60));
  tick(3 * 60);

  Fish* blue = middleFish();
  ASSERT_NE(blue, nullptr);
  blue->setFishToolType(3);
  cannon()->setToolFishDeadAction(blue);
  tick(30);
  EXPECT_LE(keep("special-blue-link"), kMostDrawCalls);
  tick(3 * 60);

  Fish* card = middleFish();
  ASSERT_NE(card, nullptr);
  card->setFishToolType(5);
  cannon()->setToolFishDeadAction(card);
  tick(40);
  EXPECT_LE(keep("special-card"), kMostDrawCalls);

  // The game goes while the engine and the delegate still live.
  context.director().shutdown();
  GameScene2::releaseInstance();
}

}  // namespace
