#include "app/DelegateRun.h"

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, timeval clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra) {
  AppDelegate delegate([stage] { return stage > 0 ? enterStageDirectly(stage) : StartScene::scene(); },
                       [clock] { return clock; });
  kelp::DesktopShell::Callbacks callbacks = extra(delegate);
  callbacks.onLaunch = [&] { return delegate.applicationDidFinishLaunching(); };
  int status = kelp::DesktopShell::run(options, callbacks);
  kelp::Context::current().director().shutdown();
  GameScene2::releaseInstance();
  return status;
}
