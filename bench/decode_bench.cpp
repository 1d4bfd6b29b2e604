// What the images of a launch's first picture cost to read and decode on one thread: the yardstick
// for the time to the first frame. Launches the game on the null renderer (the stage select, or a
// stage with --stage N), runs its first step, then reads and decodes every image file the texture
// cache holds once more, one after another on this thread, ROUNDS times. Prints each file's median
// and the median of the whole set.
//
// Each round runs on the next of the cores the program may use, in turn: on a virtual machine one
// core can run a quarter faster or slower than another for minutes at a time (its host's other
// guests), so a single thread left where it started measures that core. The launch it is set
// against spreads over all of them. Give at least as many ROUNDS as there are cores.
//
//   build/bench/bench_decode [--stage N] [ROUNDS]

#include <sched.h>
#include <stdlib.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The image files behind the textures of the launch's first step (not the textures made in memory).
std::vector<std::string> launchImages(kelp::Context& context, int stage) {
  AppDelegate delegate([stage] { return stage > 0 ? enterStageDirectly(stage) : StartScene::scene(); },
                       [] {
                         return timeval{1767000000, 0};
                       });
  delegate.applicationDidFinishLaunching();
  context.director().tick(1.0f / 60);
  std::vector<std::string> files;
  for (const std::string& key : context.textures().keys()) {
    if (context.files().getFileData(key)) files.push_back(key);
  }
  context.director().shutdown();
  GameScene2::releaseInstance();
  return files;
}

// The cores this process may run on, to take one after another.
std::vector<int> allowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    if (CPU_ISSET(core, &set)) cores.push_back(core);
  }
  return cores;
}

void runOn(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv) {
  int stage = 0, rounds = 9;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stage") == 0 && i + 1 < argc) {
      stage = std::atoi(argv[++i]);
    } else {
      rounds = std::max(1, std::atoi(argv[i]));
    }
  }
  std::string data = (std::filesystem::temp_directory_path() / "pelavo-bench-decode").string();
  std::filesystem::remove_all(data);
  setenv("PELAVO_DATA_DIR", data.c_str(), 1);

  kelp::Context context;
  context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
  std::vector<std::string> files = launchImages(context, stage);
  std::map<std::string, std::vector<double>> perFile;
  std::vector<double> totals;
  const std::vector<int> cores = allowedCores();
  for (int round = 0; round < rounds; ++round) {
    if (!cores.empty()) runOn(cores[round % cores.size()]);
    double total = 0;
    for (const std::string& file : files) {
      auto start = std::chrono::steady_clock::now();
      std::optional<kelp::Bytes> bytes = context.files().getFileData(file);
      kelp::ImageResult image =
          context.imageKinds().decode(file, kelp::ByteView(bytes->data(), bytes->size()));
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (!image) {
        std::fprintf(stderr, "bench_decode: %s\n", image.error().c_str());
        return 1;
      }
      perFile[file].push_back(ms);
      total += ms;
    }
    totals.push_back(total);
  }
  for (const std::string& file : files)
    std::printf("image=%s median_ms=%.2f\n", file.c_str(), median(perFile[file]));
  std::printf("launch=%s images=%zu rounds=%d cores=%zu decode_median_ms=%.1f\n",
              stage > 0 ? "stage" : "start", files.size(), rounds, cores.size(), median(totals));
  return 0;
}
