// What the window loop costs the machine: the CPU it takes per second of wall time, and its peak
// memory, on a still screen ("rest") or the fishing scene of stage 1 ("stage").
//
//   xvfb-run -a build/bench/bench_shell rest|stage [SECONDS]     the real-time loop, SECONDS long
//   SDL_VIDEODRIVER=offscreen build/bench/bench_shell stage --frames N   N frames as fast as it goes
//
// CPU counts every thread of the process (the software GL driver draws on several).

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "scene/GameScene2.h"

namespace {

/// Counts the pictures drawn, and ends the program after a number of steps.
class Meter : public kelp::Node {
 public:
  static Meter* create(unsigned long long endAfterSteps) {
    Meter* meter = kelp::makeAutoreleased<Meter>();
    meter->endAfter_ = endAfterSteps;
    meter->scheduleUpdate();
    return meter;
  }
  void update(float) override {
    if (++steps_ >= endAfter_) kelp::Director::getInstance()->end();
  }
  void draw(kelp::Renderer&, const kelp::AffineTransform&) override { ++pictures; }
  unsigned long long pictures = 0;

 private:
  unsigned long long endAfter_ = 0;
  unsigned long long steps_ = 0;
};

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

kelp::Scene* stillScreen() {
  kelp::Scene* scene = kelp::Scene::create();
  scene->addChild(kelp::LayerColor::create({20, 60, 120, 255}));
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  std::string which = argc > 1 ? argv[1] : "rest";
  bool fixedFrames = argc > 3 && std::strcmp(argv[2], "--frames") == 0;
  int count = fixedFrames ? std::atoi(argv[3]) : argc > 2 ? std::atoi(argv[2]) : 10;
  if ((which != "rest" && which != "stage") || count <= 0) {
    std::fprintf(stderr, "usage: bench_shell rest|stage [SECONDS | --frames N]\n");
    return 2;
  }
  bool stage = which == "stage";
  std::string data = (std::filesystem::temp_directory_path() / "pelavo-bench-shell").string();
  std::filesystem::remove_all(data);
  setenv("PELAVO_DATA_DIR", data.c_str(), 1);

  kelp::Context context;
  context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
  kelp::DesktopShell::Options options;
  if (fixedFrames) options.frames = count;
  // The real-time loop makes 60 steps a second, so this many steps take `count` seconds.
  unsigned long long steps = fixedFrames ? static_cast<unsigned long long>(count) : 60ull * count;
  kelp::Ref<Meter> meter;
  double cpuStart = 0;
  auto wallStart = std::chrono::steady_clock::now();
  AppDelegate delegate([stage] { return stage ? enterStageDirectly(1) : stillScreen(); },
                       [] {
                         return timeval{1767000000, 0};
                       });
  auto launch = [&] {
    delegate.applicationDidFinishLaunching();
    meter = Meter::create(steps);
    context.director().getRunningScene()->addChild(meter.get(), 1000);
    cpuStart = cpuSeconds();
    wallStart = std::chrono::steady_clock::now();
    return true;
  };
  int status = kelp::DesktopShell::run(
      options, launch, [] {}, [] {});
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  double cpu = cpuSeconds() - cpuStart;
  std::printf(
      "scene=%s loop=%s steps=%llu pictures=%llu wall_s=%.2f cpu_s=%.2f cpu_percent=%.0f peak_rss_mb=%.0f\n",
      which.c_str(), fixedFrames ? "frames" : "real-time",
      static_cast<unsigned long long>(context.director().getTotalFrames()), meter ? meter->pictures : 0ull,
      wall, cpu, 100 * cpu / wall, static_cast<double>(peakRssKb()) / 1024);
  context.director().shutdown();
  GameScene2::releaseInstance();
  return status;
}
