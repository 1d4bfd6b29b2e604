#include "app/DelegateRun.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "core/Common.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/scene/Director.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

namespace {

// A leak checker reads what is still allocated as the process ends: its builds free everything.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kTearDownAtEnd = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kTearDownAtEnd = true;
#else
constexpr bool kTearDownAtEnd = false;
#endif
#else
constexpr bool kTearDownAtEnd = false;
#endif

}  // namespace

int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, AppDelegate::Clock clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra) {
  AppDelegate delegate([stage] { return stage > 0 ? enterStageDirectly(stage) : StartScene::scene(); },
                       std::move(clock));
  kelp::DesktopShell::Callbacks callbacks = extra(delegate);
  // The first scene's images decode, and its frame lists parse, while the window and the GL driver
  // come up.
  callbacks.beforeWindow = [&delegate, stage] {
    std::vector<std::string> images = stage > 0 ? GameScene2::sheetImages() : StartScene::sheetImages();
    // Both first screens show a stage's background: the stage entered, or the one the stage select
    // opens on.
    if (const char* background =
            Common::stageBackgroundFileName(stage > 0 ? stage : Common::savedSceneIndex()))
      images.emplace_back(background);
    delegate.prefetchLaunchFiles(images,
                                 stage > 0 ? GameScene2::sheetFrameLists() : StartScene::sheetFrameLists());
  };
  callbacks.onLaunch = [&] { return delegate.applicationDidFinishLaunching(); };
  // Programs linked in an earlier run come back as the driver's own binaries, without its compiler.
  kelp::DesktopShell::Options shellOptions = options;
  if (shellOptions.programBinaries.empty())
    shellOptions.programBinaries = kelp::Store::defaultFolder() / kelp::ProgramBinaryCache::kFolderName;
  int status = kelp::DesktopShell::run(shellOptions, callbacks);
  // Take the scene off the stage (it saves as it leaves) while Common and the profile still live,
  // then let go of it before the delegate releases Common and the context goes.
  kelp::Context::current().director().shutdown();
  GameScene2::releaseInstance();
  return status;
}

int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, timeval clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra) {
  return runWithDelegate(
      options, stage, [clock] { return clock; }, extra);
}

void endGameAtOnce(int status) {
  kelp::Context& context = kelp::Context::current();
  context.director().shutdown();
  context.beginClosingAudio();
  if (kTearDownAtEnd) return;
  // Past the save, tearing down only hands back memory: the GL driver's textures and threads, the
  // window, the engine's objects, block by block, then the kernel unmaps it all again. That took a
  // third of a second once and 10 ms or more still, after the player had closed the window; the
  // kernel alone takes it all back at once. Nor is the sound device's closing waited for: it plays
  // silence now, and SDL's close waits until the sound server has room for more of it, which took
  // 1.5 s against a server's null sink. The server (or the kernel, for a bare device) drops the
  // stream of a process that has ended.
  std::fflush(nullptr);
  std::_Exit(status);
}
