// One frame of the real fishing scene, offscreen at 1136 x 640: a scripted player fires at a
// steady pace while fish swim. Prints the median and 95th-percentile frame time (tick + draw +
// swap, the GPU waited for) and the draw calls and fish of the last frame.
//
// Then the worst frame the special shots make, set up ten times over: 64 scatter sub-bullets, a
// golden lightning chain through 12 fish and the full coin shower, over 40 fish. Prints the median
// of the combat step alone (the cannon's update) in microseconds, the median frame time and the
// most draw calls of those frames.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/bench/bench_scene [FRAMES]

#include <stdlib.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "combat/CannonControler.h"
#include "core/Common.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"

namespace {

constexpr int kWarmUpFrames = 20 * 60;  // long enough for the screen to fill with fish
constexpr int kWorstRounds = 10;
constexpr int kFramesPerWorstRound = 30;  // while the sub-bullets, the chain and the shower all run
constexpr int kWorstFish = 40;
constexpr int kShowerRounds = 40;  // the biggest reward's shower

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Tops the water up to 40 fish and lets the newcomers swim in.
void fillWithFish(FishControler* fish, const std::function<void()>& frame) {
  for (int attempt = 0; attempt < 400 && static_cast<int>(fish->getFishes()->count()) < kWorstFish;
       ++attempt) {
    fish->addSingleFish(false, -1, false);
  }
  for (int n = 0; n < 3 * 60; ++n) frame();
}

// Eight scatter bursts across the water, a 12-fish golden chain from the fish nearest the middle,
// and the shower. Answers the fish the chain links, the one it starts from included.
int startWorstFrame(GameScene2* game) {
  CannonControler* cannon = game->getCannonControler();
  for (int i = 0; i < 8; ++i) {
    kelp::Ref<kelp::Node> burst = kelp::Node::create();
    burst->setPosition(200.0f + 100 * static_cast<float>(i), 250.0f + 40 * static_cast<float>(i % 3));
    cannon->dispersedBulletNodeCallBack(burst.get());
  }
  Fish* middle = nullptr;
  for (const kelp::Ref<Fish>& fish : *game->getFishControler()->getFishes()) {
    if (fish->getCaught() || !fish->getSprite()) continue;
    const kelp::Point at = CannonControler::worldPositionOf(fish->getSprite());
    if (at.x > 100 && at.x < 1036 && at.y > 100 && at.y < 540) {
      middle = fish.get();
      break;
    }
  }
  if (middle) cannon->lineBulletMoveActionDone(middle, true, false);
  game->showFullScreenGolds(kShowerRounds);
  return static_cast<int>(cannon->getLink().getLinkFishes().size());
}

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
  std::vector<double> combatUs;
  std::vector<double> worstMs;
  unsigned worstDrawCalls = 0;
  int worstFish = 0;
  int worstSpecials = 0;
  int chainFish = 1000;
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

    // The worst frame: the scene's own update is stopped so that the combat step can be timed alone.
    // Each frame answers how long its combat step took, in microseconds.
    auto combatFrame = [&] {
      auto start = std::chrono::steady_clock::now();
      game->getCannonControler()->update(1.0f / 60);
      double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      game->changeGoldDigitLabel();
      context.director().tick(1.0f / 60);
      shell.drawFrame();
      shell.swap();
      context.renderer().finish();
      return us;
    };
    game->unscheduleUpdate();
    for (int round = 0; round < kWorstRounds; ++round) {
      fillWithFish(game->getFishControler(), [&] { combatFrame(); });
      worstFish = std::max(worstFish, static_cast<int>(game->getFishControler()->getFishes()->count()));
      chainFish = std::min(chainFish, startWorstFrame(game));
      for (int k = 0; k < kFramesPerWorstRound; ++k) {
        auto start = std::chrono::steady_clock::now();
        combatUs.push_back(combatFrame());
        worstMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        worstDrawCalls = std::max(worstDrawCalls, context.renderer().lastFrameStats().drawCalls);
        worstSpecials = std::max(worstSpecials,
                                 static_cast<int>(game->getCannonControler()->getSpecialBullets()->count()));
      }
      for (int k = 0; k < 4 * 60; ++k) combatFrame();
    }
    context.director().shutdown();
    GameScene2::releaseInstance();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("scene=stage1 frames=%d fish=%d median_ms=%.2f p95_ms=%.2f draw_calls=%u vertices=%u\n", timed,
              fish, ms[ms.size() / 2], ms[ms.size() * 95 / 100], stats.drawCalls, stats.vertices);
  std::printf(
      "scene=worst frames=%zu fish=%d special_bullets=%d chain_fish=%d combat_median_us=%.1f "
      "frame_median_ms=%.2f "
      "max_draw_calls=%u\n",
      combatUs.size(), worstFish, worstSpecials, chainFish, median(combatUs), median(worstMs),
      worstDrawCalls);
  return 0;
}
