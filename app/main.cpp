// The pelavo program. Until the game's scenes exist it shows the engine's demo scene, in a window
// or, with --headless, without one (printing what the demo's nodes did).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/DemoScene.h"
#include "engine/DesktopShell.h"
#include "engine/Director.h"
#include "engine/HeadlessShell.h"

namespace {

int runHeadless(kelp::Context& context, int frames) {
  kelp::HeadlessShell::Options options;
  options.frames = frames;
  kelp::DemoScene* demo = nullptr;
  auto launch = [&] {
    demo = kelp::DemoScene::create();
    context.director().runWithScene(demo);
  };
  auto report = [&](int frame) {
    if (frame % 60 != 0) return;
    std::printf("second %d:\n", frame / 60);
    for (const std::string& text : demo->describe()) std::printf("  %s\n", text.c_str());
  };
  kelp::HeadlessShell::run(options, launch, report);
  std::printf("demo ran %llu frames; the swimmer finished %d round trips\n",
              static_cast<unsigned long long>(context.director().getTotalFrames()), demo->turnsCompleted());
  return 0;
}

int runWindow(kelp::Context& context, const kelp::DesktopShell::Options& options) {
  auto launch = [&] {
    context.director().runWithScene(kelp::DemoScene::create());
    return true;
  };
  return kelp::DesktopShell::run(
      options, launch, [] {}, [] {});
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  int headlessFrames = 600;
  std::vector<const char*> shellArgs{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else {
      if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) headlessFrames = std::atoi(argv[i + 1]);
      shellArgs.push_back(argv[i]);
    }
  }
  std::string error;
  std::optional<kelp::DesktopShell::Options> options =
      kelp::DesktopShell::parseArguments(static_cast<int>(shellArgs.size()), shellArgs.data(), error);
  if (!options) {
    std::fprintf(stderr, "pelavo: %s\nusage: pelavo [--headless] [--frames N] [--screenshot FILE.png]\n",
                 error.c_str());
    return 2;
  }
  kelp::Context context;
  return headless ? runHeadless(context, headlessFrames) : runWindow(context, *options);
}
