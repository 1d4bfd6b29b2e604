// Decodes the generated sounds with SDL2_mixer, the decoder the game plays them with.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"

namespace {

// The mixer is opened with this rate and channel count, and the sample arithmetic below relies on
// both.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

struct Decoded {
  std::vector<std::vector<float>> channels;
  // Needs at least one channel. decode() sizes `channels` before it can return, so a failed load
  // counts as 0 frames.
  std::size_t frames() const { return channels.front().size(); }
  double seconds() const { return static_cast<double>(frames()) / kRate; }
};

// Pads to two digits: 3 gives "music/03.mp3".
std::string soundName(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "music/%02d.mp3", id);
  return name;
}

class SoundgenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before SDL_Init, which reads it to pick the driver. The dummy driver needs no
    // sound device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Has to be open before decode(), since SDL_mixer converts a loaded chunk to the format given
    // here.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  static Decoded decode(int id) {
    const std::string path = kelp::FileUtils().fullPathForFilename(soundName(id));
    // The final 1 lets SDL_mixer close the file handle.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    Decoded out;
    out.channels.resize(kChannels);
    if (chunk == nullptr) {
      ADD_FAILURE() << path << ": " << Mix_GetError();
      return out;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    // alen is in bytes, and a frame takes 4 (two 16-bit channels): 176400 bytes are 44100 frames,
    // or one second.
    const std::size_t frames = chunk->alen / (sizeof(Sint16) * kChannels);
    for (std::size_t i = 0; i < frames; ++i)
      for (int c = 0; c < kChannels; ++c) out.channels[c].push_back(samples[i * kChannels + c] / 32768.0f);
    Mix_FreeChunk(chunk);
    return out;
  }
};

double toDb(double level) {
  // The floor keeps silence finite, at -180 dB instead of minus infinity. Full scale is 0 dB, half
  // of it about -6 dB.
  return 20.0 * std::log10(std::max(level, 1e-9));
}

double peakDb(const Decoded& sound) {
  float peak = 0.0f;
  for (const auto& channel : sound.channels)
    for (float s : channel) peak = std::max(peak, std::fabs(s));
  return toDb(peak);
}

// Covers `from` up to but not including `to`; an empty range divides by 1 and gives the -180 dB
// floor.
double rmsDb(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return toDb(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1))));
}

// The loudest 50 ms: how loud a short effect seems.
double loudnessDb(const Decoded& sound) {
  // 2205 samples, moved on by a quarter window so that a short burst is not split between two
  // windows. A sound with no full window stays at -200, below the floor of toDb().
  const std::size_t window = kRate / 20;
  double loudest = -200.0;
  for (const auto& channel : sound.channels)
    for (std::size_t at = 0; at + window <= channel.size(); at += window / 4)
      loudest = std::max(loudest, rmsDb(channel, at, at + window));
  return loudest;
}

// Ids from first to last inclusive, with their allowed length in seconds.
struct Expected {
  int first;
  int last;
  double shortest;
  double longest;
};

TEST_F(SoundgenTest, EverySoundDecodesWithItsLengthAndNoClipping) {
  const Expected table[] = {{1, 2, 20.0, 40.0}, {3, 18, 0.05, 1.5}};
  for (const Expected& kind : table) {
    for (int id = kind.first; id <= kind.last; ++id) {
      SCOPED_TRACE(soundName(id));
      const Decoded sound = decode(id);
      EXPECT_GE(sound.seconds(), kind.shortest);
      EXPECT_LE(sound.seconds(), kind.longest);
      // -0.5 dB is about 94% of full scale.
      EXPECT_LT(peakDb(sound), -0.5);
    }
  }
}

// A gap or a jump where the loop wraps is heard as a click once per loop.
TEST_F(SoundgenTest, MusicWrapsAroundWithoutGapOrJump) {
  for (int id : {1, 2}) {
    SCOPED_TRACE(soundName(id));
    const Decoded music = decode(id);
    const std::size_t frames = music.frames();
    // An assert, because `frames - 256` is unsigned and would wrap around for a shorter sound.
    ASSERT_GT(frames, 4096u);
    for (const auto& channel : music.channels) {
      // Encoder delay or padding left in by the decoder would show as near-silence at either end.
      EXPECT_GT(rmsDb(channel, 0, 256), -50.0);
      EXPECT_GT(rmsDb(channel, frames - 256, frames), -50.0);
      std::vector<float> steps;
      for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(channel[i] - channel[i - 1]));
      // Finds the step that 99.9% of the steps do not exceed: of 1000000 steps, the one at index
      // 999000 in sorted order. The jump from the last sample to the first may be no larger, so it
      // passes as normal movement of the music.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
      const float largeStep = steps[steps.size() * 999 / 1000];
      EXPECT_LE(std::fabs(channel.front() - channel.back()), largeStep);
    }
  }
}

TEST_F(SoundgenTest, EffectsShareOneLoudnessAboveTheMusic) {
  // Both start at the far end of the scale: no level here exceeds 0 dB, and none is below -200.
  double quietest = 0.0;
  double loudest = -200.0;
  for (int id = 3; id <= 18; ++id) {
    const double loudness = loudnessDb(decode(id));
    quietest = std::min(quietest, loudness);
    loudest = std::max(loudest, loudness);
  }
  EXPECT_LE(loudest - quietest, 6.0);
  for (int id : {1, 2}) {
    const Decoded music = decode(id);
    // Compares the average level of the whole track with the loudest 50 ms of the quietest effect.
    EXPECT_LT(rmsDb(music.channels.front(), 0, music.frames()), quietest) << soundName(id);
  }
}

}  // namespace
