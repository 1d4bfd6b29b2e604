// soundgen --out DIR: writes the game's music and sound effects as DIR/music/NN.mp3.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Mp3Writer.h"
#include "Music.h"

namespace {

// Music gets the higher rate: it is long, stereo and heard all the time.
constexpr int kMusicKbps = 160;
constexpr int kEffectKbps = 128;
constexpr int kStageSelectMusic = 1;
constexpr int kFishingMusic = 2;
// The build machine is shared: a few threads are enough to hide the two long music loops.
constexpr unsigned kMostThreads = 4;

std::filesystem::path soundFile(const std::filesystem::path& out, int id) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.mp3", id);
  return out / "music" / name;
}

void writeSound(const std::filesystem::path& out, int id) {
  if (id == kStageSelectMusic) {
    soundgen::Mp3Writer(kMusicKbps).write(soundgen::stageSelectMusic(), soundFile(out, id));
  } else if (id == kFishingMusic) {
    soundgen::Mp3Writer(kMusicKbps).write(soundgen::fishingMusic(), soundFile(out, id));
  } else {
    soundgen::Mp3Writer(kEffectKbps).write(soundgen::effect(id), soundFile(out, id));
  }
}

// Every sound is made from its own fixed seeds, so the order the threads finish in changes nothing.
bool writeAll(const std::filesystem::path& out) {
  std::filesystem::create_directories(out / "music");
  std::atomic<int> next = kStageSelectMusic;
  std::mutex errorLock;
  std::vector<std::string> errors;
  auto work = [&] {
    for (int id = next++; id <= soundgen::kLastEffect; id = next++) {
      try {
        writeSound(out, id);
      } catch (const std::exception& error) {
        const std::lock_guard<std::mutex> hold(errorLock);
        errors.push_back(error.what());
      }
    }
  };
  std::vector<std::thread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
  for (std::thread& thread : threads) thread = std::thread(work);
  for (std::thread& thread : threads) thread.join();
  for (const std::string& error : errors) std::fprintf(stderr, "soundgen: %s\n", error.c_str());
  return errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
    std::fprintf(stderr, "usage: %s --out DIR\n", argv[0]);
    return 2;
  }
  return writeAll(argv[2]) ? 0 : 1;
}
