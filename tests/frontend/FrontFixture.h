#pragma once
// A launched game on the stage select: the real launch (AppDelegate) over the build's assets, a scratch
// store, recorded sound and a fixed wall clock; frames advance only when the test ticks.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/StoreKeys.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "frontend/SignLayer.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"
#include "tests/support/GameContext.h"

namespace fronttest {

constexpr float kFrame = 1.0f / 60;
// Noon of a winter day; each later day is 86400 seconds on.
constexpr std::time_t kFirstDay = 1767009600;
constexpr std::time_t kDay = 86400;

class FrontTest : public testing::Test {
 protected:
  FrontTest() {
    audio = test_support::prepareGameContext(context, folders);
    context.director().setFrameSize(1136, 640);
  }
  ~FrontTest() override {
    context.director().shutdown();
    GameScene2::releaseInstance();
    delegate.reset();
    ConfigInfo::releaseObj();
    FishPath::releaseObj();
    FishGroup::releaseObj();
  }

  /// Launches on the stage select with the clock at `now` and lets one frame run.
  StartScene* launch(std::time_t now = kFirstDay) {
    delegate = std::make_unique<AppDelegate>([] { return StartScene::scene(); },
                                             [now] {
                                               return timeval{now, 0};
                                             });
    delegate->applicationDidFinishLaunching();
    tick();
    return startScene();
  }
  /// Launches with today already signed, so the buttons answer once the logo is in.
  StartScene* launchSigned(std::time_t now = kFirstDay) {
    store().setString(storekey::kSignFirstDayTime, std::to_string(now));
    store().setString(storekey::kSignRewardDatestamp, std::to_string(now));
    StartScene* start = launch(now);
    tickSeconds(1.2f);
    return start;
  }

  /// The stage select on the stage (also the one a cross-fade is bringing in), or null.
  StartScene* startScene() {
    kelp::Scene* scene = context.director().getRunningScene();
    if (auto* fade = dynamic_cast<kelp::TransitionCrossFade*>(scene)) scene = fade->getInScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<StartScene*>(scene->getChildren().front().get());
  }
  /// The fishing scene when it is the one on the stage.
  GameScene2* runningGame() {
    kelp::Scene* scene = context.director().getRunningScene();
    GameScene2* game = GameScene2::getInstance();
    return game && scene && game->getParent() == scene ? game : nullptr;
  }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) context.director().tick(kFrame);
  }
  void tickSeconds(float seconds) { tick(static_cast<int>(seconds / kFrame + 0.5f)); }
  void tap(kelp::Vec2 point) {
    context.touches().touchBegan(1, point);
    context.touches().touchEnded(1, point);
  }
  /// Taps the centre of `node` wherever it is drawn.
  void tapOn(const kelp::Node* node) {
    kelp::Size size = node->getContentSize();
    tap(node->convertToWorldSpace(kelp::Vec2(size.width / 2, size.height / 2)));
  }
  void backKey() { context.touches().dispatchBackKey(); }
  /// Taps today's cell of the open sign-in pop-up.
  void collectSignIn() {
    kelp::Node* popup = startScene()->getChildByTag(StartSceneTag::kSignLayer);
    ASSERT_NE(popup, nullptr);
    auto* sign = static_cast<SignLayer*>(popup);
    tapOn(sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag));
  }
  kelp::Store& store() { return context.store(); }
  kelp::Store disk() const { return kelp::Store(folders.data()); }
  int timesPlayed(int effect) const { return test_support::timesEffectPlayed(*audio, effect); }

  test_support::ScratchFolders folders{"pelavo_front"};
  kelp::Context context;
  kelp::RecordingAudioBackend* audio = nullptr;
  std::unique_ptr<AppDelegate> delegate;
};

}  // namespace fronttest
