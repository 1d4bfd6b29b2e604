// One frame of the real fishing scene, offscreen at 1136 x 640: a scripted player fires at a
// steady pace while fish swim. Prints the median and 95th-percentile frame time (tick + draw +
// swap, the GPU waited for) and the draw calls and fish of the last frame.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/bench/bench_scene [FRAMES]

#include <stdlib.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "combat/CannonControler.h"
#include "core/Common.h"
#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Renderer.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"

namespace {

constexpr int kWarmUpFrames = 20 * 60;  // long enough for the screen to fill with fish

}  // namespace

int main(int argc, char** argv) {
  int timed = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string data = (std::filesystem::temp_directory_path() / "pelavo-bench-scene").string();
  std::filesystem::remove_all(data);
  setenv("PELAVO_DATA_DIR", data.c_str(), 1);

  kelp::Context context;
  context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
  kelp::DesktopShell::Options options;
  options.window.vsync = false;
  kelp::DesktopShell shell(options);
  std::vector<double> ms;
  kelp::RenderStats stats;
  int fish = 0;
  {
    AppDelegate delegate([] { return enterStageDirectly(1); }, [] { return timeval{1767000000, 0}; });
    delegate.applicationDidFinishLaunching();
    GameScene2* game = GameScene2::getInstance();
    auto frame = [&](int n) {
      // Four shots a second, swept across the water.
      if (n % 15 == 0)
        game->getCannonControler()->fire2Point({200.0f + (n * 37) % 760, 360.0f + (n * 13) % 200});
      context.director().tick(1.0f / 60);
      shell.drawFrame();
      shell.swap();
      context.renderer().finish();
    };
    for (int n = 0; n < kWarmUpFrames; ++n) frame(n);
    for (int n = 0; n < timed; ++n) {
      auto start = std::chrono::steady_clock::now();
      frame(kWarmUpFrames + n);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    stats = context.renderer().lastFrameStats();
    fish = static_cast<int>(game->getFishControler()->getFishes()->count());
    context.director().shutdown();
    GameScene2::releaseInstance();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("scene=stage1 frames=%d fish=%d median_ms=%.2f p95_ms=%.2f draw_calls=%u vertices=%u\n", timed,
              fish, ms[ms.size() / 2], ms[ms.size() * 95 / 100], stats.drawCalls, stats.vertices);
  return 0;
}
