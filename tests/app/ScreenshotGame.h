#pragma once
// A test of the program drawn on the real GL driver: a scratch store, a context whose sound goes to
// a recording backend, the offscreen window, and the program launched at a fixed clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "core/ConfigInfo.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "scene/GameScene2.h"
#include "tests/app/ScreenshotWindow.h"
#include "tests/support/ScratchFolders.h"

namespace app_test {

class ScreenshotGame : public testing::Test {
 protected:
  explicit ScreenshotGame(const std::string& prefix = "pelavo") : folders(prefix) {
    context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
  }
  /// The game goes while the engine and the delegate still live.
  ~ScreenshotGame() override {
    context.director().shutdown();
    GameScene2::releaseInstance();
    delegate.reset();
    ConfigInfo::releaseObj();
  }

  /// Launches the program on `first`; false when the launch fails.
  bool launch(AppDelegate::SceneFactory first) {
    delegate = std::make_unique<AppDelegate>(std::move(first), [] { return timeval{1767000000, 0}; });
    return delegate->applicationDidFinishLaunching();
  }
  void tick(int frames) {
    for (int i = 0; i < frames; ++i) context.director().tick(1.0f / 60);
  }

  test_support::ScratchFolders folders;
  kelp::Context context;
  ScreenshotWindow window;
  std::unique_ptr<AppDelegate> delegate;
};

}  // namespace app_test
