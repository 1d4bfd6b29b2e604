// The front end on the real GL driver, offscreen: the sign-in pop-up, the stage select, its two dialogs,
// the closing iris, the in-game menu and its two dialogs, each kept as a picture for review.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/DesktopShell.h"
#include "frontend/SignLayer.h"
#include "scene/LayerSetting.h"
#include "tests/app/GameSession.h"

namespace {

namespace tag = StartSceneTag;

class Picture {
 public:
  explicit Picture(kelp::DesktopShell& shell) { pixels_ = shell.readFrame(width_, height_); }
  /// The pixel at design point (x, y), y up, of a 1136 x 640 screen.
  const unsigned char* at(float x, float y) const {
    int px = static_cast<int>(x * static_cast<float>(width_) / 1136);
    int py = height_ - 1 - static_cast<int>(y * static_cast<float>(height_) / 640);
    return &pixels_[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + px) * 4];
  }
  bool black(float x, float y) const {
    const unsigned char* p = at(x, y);
    return p[0] < 8 && p[1] < 8 && p[2] < 8;
  }

 private:
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

TEST(FrontScreenshot, TheFrontEndAsThePlayerSeesIt) {
  test_support::ScratchFolders folders("pelavo_front_shots");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  app_test::Session session(folders);
  kelp::DesktopShell::Options options;
  options.window.vsync = false;
  kelp::DesktopShell shell(options);
  std::filesystem::create_directories(PELAVO_ARTIFACTS_DIR);
  auto keep = [&](const char* name) {
    shell.drawFrame();
    EXPECT_TRUE(shell.writeScreenshot(std::string(PELAVO_ARTIFACTS_DIR) + "/" + name)) << name;
    return Picture(shell);
  };

  session.launch(1767009600);
  StartScene* start = session.stageSelect();
  auto* sign = static_cast<SignLayer*>(start->getChildByTag(tag::kSignLayer));
  ASSERT_NE(sign, nullptr);
  kelp::Node* today = sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag);
  kelp::Vec2 cell = today->convertToWorldSpace(kelp::Vec2(today->getContentSize().width / 2, 12));
  Picture signIn = keep("front-1-signin.png");
  const unsigned char* gold = signIn.at(cell.x, cell.y);
  EXPECT_GT(gold[0], gold[2] + 60) << "today's cell is warm";
  session.tapOn(today);
  session.seconds(1);
  keep("front-1b-reward.png");
  session.seconds(6);

  Picture select = keep("front-2-stage-select.png");
  const unsigned char* go = select.at(568, 60);
  EXPECT_GT(go[1], go[2]) << "the wheel's sign is green";
  session.backKey();
  keep("front-3-leave.png");
  start->getChildByTag(tag::kLeaveLayer)->removeFromParent();
  session.tapOn(start->getChildByTag(tag::kService));
  keep("front-4-service.png");
  start->getChildByTag(tag::kServiceLayer)->removeFromParent();
  session.tapOn(start->getChildByTag(tag::kRightArrow));
  session.seconds(2.5f);
  keep("front-2b-locked-stage.png");
  session.tapOn(start->getChildByTag(tag::kLeftArrow));
  session.seconds(2.5f);

  session.tapOn(start->getChildByTag(tag::kWheel));
  session.seconds(1.6f);
  Picture iris = keep("front-5-iris.png");
  EXPECT_TRUE(iris.black(4, 4) && iris.black(1130, 636)) << "the iris closes in from the corners";
  EXPECT_FALSE(iris.black(568, 320)) << "the middle is still open";
  session.seconds(2);
  ASSERT_NE(session.game(), nullptr);
  session.seconds(3);

  session.tapOn(session.game()->getChildByTag(GameSceneTag::kSettings));
  session.seconds(0.3f);
  Picture menu = keep("front-6-menu.png");
  kelp::Node* home = session.menuButton(LayerSetting::kReturnButtonTag);
  ASSERT_NE(home, nullptr);
  kelp::Vec2 homeIcon = home->convertToWorldSpace(kelp::Vec2(49, 51));
  const unsigned char* icon = menu.at(homeIcon.x, homeIcon.y);
  EXPECT_GT(icon[0] + icon[1] + icon[2], 300) << "the home icon shows bright on the bar";
  session.game()->showAboutUsLayer();
  keep("front-7-about.png");
  session.game()->getChildByTag(GameSceneTag::kAboutDialog)->removeFromParent();
  session.game()->showGameSettingLayer();
  keep("front-8-settings.png");
  session.quit();
}

}  // namespace
