// The skill controls of the fishing scene on the real GL driver, offscreen: the HUD of a grade-6
// player holding a card, with two skills running under their radial shades, and the card guide with
// its dimmed screen and the bright circle round the card. Both pictures are kept for review.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "core/CUser.h"
#include "core/ConfigInfo.h"
#include "core/StoreKeys.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/DesktopShell.h"
#include "engine/platform/Store.h"
#include "engine/scene/Director.h"
#include "scene/GameScene2.h"
#include "tests/core/ProfileFixture.h"

namespace {

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

class SkillsScreenshot : public testing::Test {
 protected:
  SkillsScreenshot() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
    kelp::DesktopShell::Options options;
    options.window.vsync = false;
    shell = std::make_unique<kelp::DesktopShell>(options);
    std::filesystem::create_directories(PELAVO_ARTIFACTS_DIR);
    // A grade-6 player with two cards of type 1, whose card guide was seen in an earlier game.
    context.store().setInt(storekey::kUserGrade, 6);
    context.store().setInt(storekey::kUserCard1CanUseTime, 2);
  }
  ~SkillsScreenshot() override { ConfigInfo::releaseObj(); }

  void tick(int frames) {
    for (int i = 0; i < frames; ++i) context.director().tick(1.0f / 60);
  }
  GameScene2* scene() const { return GameScene2::getInstance(); }
  void tap(kelp::Vec2 point) {
    context.touches().touchBegan(3, point);
    context.touches().touchEnded(3, point);
  }
  /// Draws the frame and reads it back.
  void draw() {
    shell->drawFrame();
    frame_ = shell->readFrame(width_, height_);
  }
  /// The drawn colour at a point of the design (y up).
  Rgb pixel(kelp::Vec2 at) {
    const kelp::Size visible = context.director().getVisibleSize();
    const int x = static_cast<int>(at.x * static_cast<float>(width_) / visible.width);
    const int y = static_cast<int>(at.y * static_cast<float>(height_) / visible.height);
    const unsigned char* p = &frame_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void keep(const std::string& name) {
    EXPECT_TRUE(shell->writeScreenshot(std::string(PELAVO_ARTIFACTS_DIR) + "/" + name + ".png"));
  }

  profile_test::ScratchFolders folders;
  kelp::Context context;
  std::unique_ptr<kelp::DesktopShell> shell;
  std::vector<unsigned char> frame_;
  int width_ = 0, height_ = 0;
};

TEST_F(SkillsScreenshot, TheShadesShrinkOverTheRunningSkillsAndTheGuideDimsAllButTheCard) {
  AppDelegate delegate([] { return enterStageDirectly(1); }, [] { return timeval{1767000000, 0}; });
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  tick(6 * 60);
  for (int tag : {104, 105, 106}) ASSERT_NE(scene()->getChildByTag(tag), nullptr) << tag;
  ASSERT_NE(scene()->getChildByTag(kRightCardButton1), nullptr);

  const kelp::Vec2 fast = scene()->getChildByTag(GameSceneTag::kFastFire)->getPosition();
  const kelp::Vec2 freeze = scene()->getChildByTag(GameSceneTag::kFreeze)->getPosition();
  // Either side of twelve o'clock on each button: the shade winds back clockwise, so the upper left
  // stays shaded longest and the upper right clears first.
  const kelp::Vec2 upperLeft(-14, 18), upperRight(14, 18);
  draw();
  const Rgb fastLeft = pixel(fast + upperLeft), fastRight = pixel(fast + upperRight);
  const Rgb freezeLeft = pixel(freeze + upperLeft);

  tap(freeze);
  tick(60);
  tap(fast);
  tick(90);
  draw();
  keep("skills-hud-grade6");
  // Fast fire is 1.5 of its 5 seconds in (70 % shaded), freeze 2.5 (50 %).
  EXPECT_LT(pixel(fast + upperLeft).sum(), fastLeft.sum() * 6 / 10) << "shaded";
  EXPECT_GT(pixel(fast + upperRight).sum(), fastRight.sum() * 9 / 10) << "already cleared";
  EXPECT_LT(pixel(freeze + upperLeft).sum(), freezeLeft.sum() * 6 / 10);

  tick(30 * 60);  // every skill ready again
  const kelp::Vec2 card = scene()->getCardButtonPos(kRightCardButton1);
  const kelp::Vec2 water(context.director().getVisibleSize().width / 2, 400);
  CUser::getInstance()->setUserCoins(0);
  draw();
  const Rgb cardBefore = pixel(card), waterBefore = pixel(water);
  tap(water);  // a shot the player cannot pay: the guide points at the card
  ASSERT_NE(scene()->getChildByTag(GameSceneTag::kCardGuide), nullptr);
  draw();
  keep("skills-card-guide");
  const Rgb cardAfter = pixel(card), waterAfter = pixel(water);
  EXPECT_NEAR(cardAfter.sum(), cardBefore.sum(), 30) << "the card shows through the hole";
  EXPECT_NEAR(waterAfter.r, waterBefore.r * 0.6, 12) << "the rest is dimmed by 0.4";
  EXPECT_NEAR(waterAfter.g, waterBefore.g * 0.6, 12);
  EXPECT_NEAR(waterAfter.b, waterBefore.b * 0.6, 12);

  context.director().shutdown();
  GameScene2::releaseInstance();
}

}  // namespace
