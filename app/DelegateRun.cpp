#include "app/DelegateRun.h"

#include <utility>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, AppDelegate::Clock clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra) {
  AppDelegate delegate([stage] { return stage > 0 ? enterStageDirectly(stage) : StartScene::scene(); },
                       std::move(clock));
  kelp::DesktopShell::Callbacks callbacks = extra(delegate);
  // The first scene's images decode, and its frame lists parse, while the window and the GL driver
  // come up.
  callbacks.beforeWindow = [&delegate, stage] {
    if (stage > 0) {
      delegate.prefetchLaunchFiles(GameScene2::sheetImages(), GameScene2::sheetFrameLists());
    } else {
      delegate.prefetchLaunchFiles(StartScene::sheetImages(), StartScene::sheetFrameLists());
    }
  };
  callbacks.onLaunch = [&] { return delegate.applicationDidFinishLaunching(); };
  int status = kelp::DesktopShell::run(options, callbacks);
  // Take the scene off the stage (it saves as it leaves) while Common and the profile still live,
  // then let go of it before the delegate releases Common and the context goes.
  kelp::Context::current().director().shutdown();
  GameScene2::releaseInstance();
  return status;
}

int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, timeval clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra) {
  return runWithDelegate(options, stage, [clock] { return clock; }, extra);
}
