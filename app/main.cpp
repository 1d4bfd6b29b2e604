// The pelavo program: the game in a window, starting on the stage select. `--stage N` goes straight
// into the fishing scene of stage N (stored as the current stage) when the player has unlocked it.
// `--demo` shows the engine's own demo scene instead, in a window or, with --headless, without one
// (printing what it did). `--view-paths` shows the path and formation viewer; --help and --version
// say what they say. `--record FILE` writes the game's seed and input to FILE; `--replay FILE` plays
// such a file back, printing a hash of the game's state every 60 frames. `--bot MINUTES [--seed S]`
// lets the seeded bot play that long on a scratch profile, checking the game at every frame.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/BotRun.h"
#include "app/DelegateRun.h"
#include "app/PathViewerScene.h"
#include "app/ProgramInfo.h"
#include "app/RecordedRun.h"
#include "core/Common.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"
#include "engine/platform/DemoScene.h"
#include "engine/platform/DesktopShell.h"
#include "engine/platform/HeadlessShell.h"
#include "engine/scene/Director.h"

namespace {

struct CommandLine {
  bool demo = false;
  bool headless = false;
  bool viewPaths = false;
  int frames = 600;
  int stage = 0;  // 0: the stage select
  std::string record;
  std::string replay;
  int botMinutes = 0;  // 0: no bot
  unsigned long botSeed = 1;
  std::vector<const char*> shellArgs;
};

bool parse(int argc, char** argv, CommandLine& line, std::string& error) {
  line.shellArgs.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--demo") == 0) {
      line.demo = true;
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      line.headless = true;
    } else if (std::strcmp(argv[i], "--view-paths") == 0) {
      line.viewPaths = true;
    } else if ((std::strcmp(argv[i], "--record") == 0 || std::strcmp(argv[i], "--replay") == 0) &&
               i + 1 < argc) {
      (std::strcmp(argv[i], "--record") == 0 ? line.record : line.replay) = argv[i + 1];
      ++i;
    } else if (std::strcmp(argv[i], "--bot") == 0) {
      line.botMinutes = i + 1 < argc ? std::atoi(argv[++i]) : 0;
      if (line.botMinutes < 1) {
        error = "--bot takes a number of minutes";
        return false;
      }
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      line.botSeed = std::strtoul(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--stage") == 0) {
      line.stage = i + 1 < argc ? std::atoi(argv[++i]) : 0;
      if (line.stage < 1 || line.stage > 4) {
        error = "--stage takes a stage from 1 to 4";
        return false;
      }
    } else {
      if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) line.frames = std::atoi(argv[i + 1]);
      line.shellArgs.push_back(argv[i]);
    }
  }
  if ((!line.record.empty()) + (!line.replay.empty()) + (line.botMinutes > 0) > 1) {
    error = "--record, --replay and --bot go one at a time";
    return false;
  }
  if (line.headless && !line.demo) {
    error = "--headless runs only the engine demo (--demo --headless)";
    return false;
  }
  return true;
}

int runHeadlessDemo(kelp::Context& context, int frames) {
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

int runDemoWindow(kelp::Context& context, const kelp::DesktopShell::Options& options) {
  auto launch = [&] {
    context.director().runWithScene(kelp::DemoScene::create());
    return true;
  };
  return kelp::DesktopShell::run(
      options, launch, [] {}, [] {});
}

int runGame(const kelp::DesktopShell::Options& options, int stage) {
  return runWithDelegate(options, stage, AppDelegate::systemClock, [](AppDelegate& delegate) {
    kelp::DesktopShell::Callbacks callbacks;
    callbacks.onBackground = [&delegate] { delegate.applicationDidEnterBackground(); };
    callbacks.onForeground = [&delegate] { delegate.applicationWillEnterForeground(); };
    callbacks.onQuit = endGameAtOnce;
    return callbacks;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = answerInfoRequest(argc, argv)) return *status;
  CommandLine line;
  std::string error;
  std::optional<kelp::DesktopShell::Options> options;
  if (parse(argc, argv, line, error)) {
    options = kelp::DesktopShell::parseArguments(static_cast<int>(line.shellArgs.size()),
                                                 line.shellArgs.data(), error);
  }
  if (!options) {
    std::fprintf(stderr, "pelavo: %s\nTry 'pelavo --help' for the options.\n", error.c_str());
    return 2;
  }
  kelp::Context context;
  if (line.demo)
    return line.headless ? runHeadlessDemo(context, line.frames) : runDemoWindow(context, *options);
  // The game's own assets come with a manifest; without it a damaged file would pass unseen.
  context.files().setManifestCheck(kelp::FileUtils::ManifestCheck::kRequired);
  if (line.viewPaths) return runPathViewer(*options);
  // Before anything opens the store: a replay plays on a copy of the profile it was recorded on.
  if (!line.replay.empty()) return replayGame(*options, line.replay);
  // The bot plays on a profile of its own too.
  if (line.botMinutes > 0) return runBot(*options, line.botMinutes, static_cast<std::uint32_t>(line.botSeed));
  // A shortcut into a stage, not around the grades that unlock it.
  if (int unlocked = Common::readSceneUnlockMaxIndex(); line.stage > unlocked) {
    std::fprintf(stderr, "pelavo: stage %d is locked; stages 1 to %d are unlocked\n", line.stage, unlocked);
    return 2;
  }
  if (!line.record.empty()) return recordGame(*options, line.stage, line.record);
  return runGame(*options, line.stage);
}
