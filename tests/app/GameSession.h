#pragma once
// One run of the program on a scratch store, as the app tests drive it: the game's context, the launch
// on the stage select, frames, taps and the back key.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "app/AppDelegate.h"
#include "app/RunningScreen.h"
#include "core/ConfigInfo.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"
#include "scene/LayerSetting.h"
#include "tests/support/GameContext.h"

namespace app_test {

/// One run of the program on the scratch store, launched on the stage select and ended as the program
/// ends it.
class Session {
 public:
  explicit Session(const test_support::ScratchFolders& folders) {
    test_support::prepareGameContext(context, folders);
    context.director().setFrameSize(1136, 640);
  }
  Session(const test_support::ScratchFolders& folders, std::time_t now) : Session(folders) { launch(now); }
  ~Session() { quit(); }

  /// Takes the scene off the stage (it saves as it goes) and releases the game, as main does.
  void quit() {
    context.director().shutdown();
    GameScene2::releaseInstance();
    delegate.reset();
    ConfigInfo::releaseObj();
    FishPath::releaseObj();
    FishGroup::releaseObj();
  }

  /// Launches with the clock at `now` and lets the stage select come in.
  void launch(std::time_t now) {
    delegate = std::make_unique<AppDelegate>([] { return StartScene::scene(); },
                                             [now] {
                                               return timeval{now, 0};
                                             });
    delegate->applicationDidFinishLaunching();
    seconds(1.2f);
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) context.director().tick(1.0f / 60);
  }
  void tap(kelp::Vec2 point) {
    context.touches().touchBegan(1, point);
    context.touches().touchEnded(1, point);
  }
  void tapOn(const kelp::Node* node) {
    ASSERT_NE(node, nullptr);
    kelp::Size size = node->getContentSize();
    tap(node->convertToWorldSpace(kelp::Vec2(size.width / 2, size.height / 2)));
  }
  void backKey() { context.touches().dispatchBackKey(); }

  StartScene* stageSelect() { return RunningScreen::stageSelect(); }
  GameScene2* game() { return RunningScreen::game(); }
  /// Taps the wheel and waits for the fishing scene.
  void playShownStage() {
    tapOn(stageSelect()->getChildByTag(StartSceneTag::kWheel));
    seconds(3);
    ASSERT_NE(game(), nullptr);
    seconds(2);
  }
  /// The in-game menu's button `tag`, or null when the menu is not open.
  kelp::Node* menuButton(int tag) {
    LayerSetting* menu = game() ? game()->getSettingLayer() : nullptr;
    if (!menu) return nullptr;
    for (const auto& holder : menu->getPanel()->getChildren().front()->getChildren()) {
      kelp::Node* button = holder->getChildren().front().get();
      if (button->getTag() == tag) return button;
    }
    return nullptr;
  }
  /// Shoots a few times at open water.
  void shoot() {
    for (int i = 0; i < 5; ++i) {
      tap({568, 400});
      seconds(0.5f);
    }
  }

  kelp::Context context;
  std::unique_ptr<AppDelegate> delegate;
};

}  // namespace app_test
