// The pelavo program. Until the game's scenes exist it runs the engine's demo scene.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Context.h"
#include "engine/DemoScene.h"
#include "engine/Director.h"
#include "engine/HeadlessShell.h"

namespace {

struct CommandLine {
  kelp::HeadlessShell::Options shell;
  bool ok = true;
};

CommandLine parse(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      line.shell.frames = std::atoi(argv[++i]);
    } else if (arg == "--headless") {
      // The only mode until the window shell lands.
    } else {
      std::fprintf(stderr, "pelavo: unknown option %s\nusage: pelavo [--headless] [--frames N]\n", arg.c_str());
      line.ok = false;
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = parse(argc, argv);
  if (!line.ok) return 2;
  kelp::Context context;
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
  kelp::HeadlessShell::run(line.shell, launch, report);
  std::printf("demo ran %llu frames; the swimmer finished %d round trips\n",
              static_cast<unsigned long long>(context.director().getTotalFrames()), demo->turnsCompleted());
  return 0;
}
