// The front end on the real GL driver, offscreen: the sign-in pop-up, the stage select, its two dialogs,
// the closing iris, the in-game menu and its two dialogs, each kept as a picture for review.

#include <gtest/gtest.h>

#include "engine/nodes/Scale9Sprite.h"
#include "frontend/SignLayer.h"
#include "scene/LayerSetting.h"
#include "tests/app/GameSession.h"
#include "tests/app/ScreenshotWindow.h"

namespace {

namespace tag = StartSceneTag;

// Walks one session from sign-in to the in-game settings, and each stop depends on the one before:
// a pop-up left open or a wait cut short would send the next tap to the wrong place. Pixel checks
// read the frame last kept, so a check must follow the keep() of its own picture.
TEST(FrontScreenshot, TheFrontEndAsThePlayerSeesIt) {
  test_support::ScratchFolders folders("pelavo_front_shots");
  app_test::Session session(folders);
  app_test::ScreenshotWindow window;
  // Draws the frame, keeps it under `name` and reads it back.
  auto keep = [&](const char* name) {
    // The frame has to be drawn before it is saved or read back, and at() is used only after
    // read().
    window.draw();
    window.keep(name);
    window.read();
  };
  auto black = [&](kelp::Vec2 point) {
    const unsigned char* p = window.at(point);
    return p[0] < 8 && p[1] < 8 && p[2] < 8;
  };

  session.launch(1767009600);
  StartScene* start = session.stageSelect();
  auto* sign = static_cast<SignLayer*>(start->getChildByTag(tag::kSignLayer));
  ASSERT_NE(sign, nullptr);
  kelp::Node* today = sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag);
  // Samples halfway across the cell and 12 units above its lower edge.
  kelp::Vec2 cell = today->convertToWorldSpace(kelp::Vec2(today->getContentSize().width / 2, 12));
  keep("front-1-signin.png");
  const unsigned char* gold = window.at(cell);
  EXPECT_GT(gold[0], gold[2] + 60) << "today's cell is warm";
  session.tapOn(today);
  session.seconds(1);
  keep("front-1b-reward.png");
  session.seconds(6);

  keep("front-2-stage-select.png");
  const unsigned char* go = window.at({568, 60});
  EXPECT_GT(go[1], go[2]) << "the wheel's sign is green";
  session.backKey();
  keep("front-3-leave.png");
  // The dialog is removed directly rather than through its buttons, so the next tap reaches the
  // scene below.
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
  // Stops partway through the closing iris, when the corners are covered and the middle is not;
  // the later waits let the fishing scene arrive.
  session.seconds(1.6f);
  keep("front-5-iris.png");
  EXPECT_TRUE(black({4, 4}) && black({1130, 636})) << "the iris closes in from the corners";
  EXPECT_FALSE(black({568, 320})) << "the middle is still open";
  session.seconds(2);
  ASSERT_NE(session.game(), nullptr);
  session.seconds(3);

  session.tapOn(session.game()->getChildByTag(GameSceneTag::kSettings));
  session.seconds(0.3f);
  keep("front-6-menu.png");
  kelp::Node* home = session.menuButton(LayerSetting::kReturnButtonTag);
  ASSERT_NE(home, nullptr);
  kelp::Vec2 homeIcon = home->convertToWorldSpace(kelp::Vec2(49, 51));
  const unsigned char* icon = window.at(homeIcon);
  // The three channels add up to 765 at most, so 300 asks for an average above 100.
  EXPECT_GT(icon[0] + icon[1] + icon[2], 300) << "the home icon shows bright on the bar";
  session.game()->showAboutUsLayer();
  keep("front-7-about.png");
  session.game()->getChildByTag(GameSceneTag::kAboutDialog)->removeFromParent();
  session.game()->showGameSettingLayer();
  keep("front-8-settings.png");
  // The window is declared after the session and so is destroyed first; quitting here releases the
  // game while the window still exists.
  session.quit();
}

}  // namespace
