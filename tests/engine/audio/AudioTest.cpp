// The audio service over its recording backend, and the SDL_mixer backend on SDL's dummy and on a missing
// driver.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/WorkerPool.h"

// Expected requests name only the fields that matter for their kind; GCC would warn about the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

namespace fs = std::filesystem;
using kelp::AudioRequest;
using Kind = kelp::AudioRequestKind;

TEST(Audio, RecordingBackendListsEveryRequestInOrder) {
  auto owned = std::make_unique<kelp::RecordingAudioBackend>();
  kelp::RecordingAudioBackend& recording = *owned;
  kelp::Audio audio(std::move(owned));

  audio.playMusic("music/02.mp3");
  audio.preloadEffect("music/05.mp3");
  EXPECT_EQ(audio.playEffect("music/17.mp3"), 1);
  EXPECT_EQ(audio.playEffect("music/07.mp3"), 2);
  audio.pauseMusic();
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.resumeMusic();
  audio.stopAllEffects();
  audio.unloadEffect("music/05.mp3");
  audio.playMusic("music/01.mp3", false);
  audio.stopMusic();

  std::vector<AudioRequest> expected = {
      {Kind::PlayMusic, "music/02.mp3", true},
      {Kind::PreloadEffect, "music/05.mp3"},
      {Kind::PlayEffect, "music/17.mp3"},
      {Kind::PlayEffect, "music/07.mp3"},
      {Kind::PauseMusic},
      {Kind::PauseAllEffects},
      {Kind::ResumeAllEffects},
      {Kind::ResumeMusic},
      {Kind::StopAllEffects},
      {Kind::UnloadEffect, "music/05.mp3"},
      {Kind::PlayMusic, "music/01.mp3", false},
      {Kind::StopMusic},
  };
  EXPECT_EQ(recording.requests(), expected);
}

TEST(Audio, MusicPlayStateFollowsPlayPauseResumeStop) {
  kelp::Audio audio(std::make_unique<kelp::RecordingAudioBackend>());
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.pauseMusic();
  audio.resumeMusic();
  EXPECT_FALSE(audio.isMusicPlaying()) << "resuming music that never started";
  audio.playMusic("music/02.mp3");
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(Audio, VolumesAreClampedToZeroThroughOne) {
  auto owned = std::make_unique<kelp::RecordingAudioBackend>();
  kelp::RecordingAudioBackend& recording = *owned;
  kelp::Audio audio(std::move(owned));
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_EQ(audio.effectsVolume(), 1.0f);
  struct Case {
    float asked, kept;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    recording.clear();
    audio.setMusicVolume(c.asked);
    audio.setEffectsVolume(c.asked);
    EXPECT_EQ(audio.musicVolume(), c.kept);
    EXPECT_EQ(audio.effectsVolume(), c.kept);
    std::vector<AudioRequest> expected = {{Kind::SetMusicVolume, "", false, c.kept},
                                          {Kind::SetEffectsVolume, "", false, c.kept}};
    EXPECT_EQ(recording.requests(), expected);
  }
}

// ---- the SDL_mixer backend ----

class MixerAudioBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("pelavo-audio-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    writeSineWav(folder_ / "tone.wav", 5.0);
    files_.setSearchPath({folder_});
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A mono 16-bit sine; long enough that nothing it starts ends while the test runs.
  static void writeSineWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::ostringstream out;
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    put32(36 + frames * 2);
    out << "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out << "data";
    put32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
      put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    std::ofstream(path, std::ios::binary) << out.str();
  }

  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

  fs::path folder_;
  kelp::FileUtils files_{{}};
};

TEST_F(MixerAudioBackendTest, PlaysMusicAndOverlappingEffectsOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  {
    kelp::MixerAudioBackend mixer(files_);
    ASSERT_FALSE(mixer.isSilent());

    mixer.playMusic("tone.wav", true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.resumeMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());

    // Every shot and coin of a busy moment gets its own channel, up to 32 at once.
    mixer.preloadEffect("tone.wav");
    std::set<int> ids;
    for (int i = 0; i < 32; ++i) ids.insert(mixer.playEffect("tone.wav"));
    EXPECT_EQ(ids.size(), 32u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(mixer.playEffect("tone.wav"), 0) << "a 33rd overlapping effect has no channel";
    mixer.pauseAllEffects();
    mixer.resumeAllEffects();
    mixer.stopAllEffects();
    EXPECT_GT(mixer.playEffect("tone.wav"), 0) << "stopping frees the channels";
    mixer.unloadEffect("tone.wav");
    EXPECT_GT(mixer.playEffect("tone.wav"), 0) << "an unloaded effect loads again when played";

    mixer.stopMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MixerAudioBackendTest, AMissingOrDamagedSoundIsNamedOnceAndNothingPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ofstream(folder_ / "damaged.mp3", std::ios::binary) << "this is no sound at all";
  std::ofstream(folder_ / "empty.wav", std::ios::binary);
  testing::internal::CaptureStderr();
  {
    kelp::MixerAudioBackend mixer(files_);
    ASSERT_FALSE(mixer.isSilent());
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_EQ(mixer.playEffect("music/99.mp3"), 0);
      EXPECT_EQ(mixer.playEffect("damaged.mp3"), 0);
      EXPECT_EQ(mixer.playEffect("empty.wav"), 0);
      mixer.playMusic("music/98.mp3", true);
      EXPECT_FALSE(mixer.isMusicPlaying());
    }
  }
  std::vector<std::string> printed = lines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(printed.size(), 4u) << testing::PrintToString(printed);
  const char* named[] = {"music/99.mp3", "damaged.mp3", "empty.wav", "music/98.mp3"};
  for (size_t i = 0; i < printed.size(); ++i)
    EXPECT_NE(printed[i].find(named[i]), std::string::npos) << printed[i];
}

TEST_F(MixerAudioBackendTest, EffectsPreloadOnWorkersAndTheDeviceClosesInTheBackground) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ofstream(folder_ / "damaged.mp3", std::ios::binary) << "this is no sound at all";
  writeSineWav(folder_ / "short.wav", 0.5);
  kelp::WorkerPool workers(2);
  testing::internal::CaptureStderr();
  {
    kelp::MixerAudioBackend mixer(files_, &workers);
    // Asked while the device still opens in the background: the music starts and the decodes run
    // once it is open.
    mixer.playMusic("tone.wav", true);
    for (const char* file : {"tone.wav", "damaged.mp3", "short.wav", "music/99.mp3"})
      mixer.preloadEffect(file);
    ASSERT_FALSE(mixer.isSilent());
    EXPECT_TRUE(mixer.isMusicPlaying());
    // One still decoding may be unloaded; another played at once waits for its decode.
    mixer.unloadEffect("short.wav");
    EXPECT_GT(mixer.playEffect("tone.wav"), 0);
    EXPECT_GT(mixer.playEffect("short.wav"), 0);
    EXPECT_EQ(mixer.playEffect("damaged.mp3"), 0);
    EXPECT_EQ(mixer.playEffect("damaged.mp3"), 0);
    mixer.playMusic("tone.wav", true);

    mixer.beginClose();
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(mixer.playEffect("tone.wav"), 0);
    mixer.playMusic("tone.wav", true);
    mixer.preloadEffect("short.wav");
    EXPECT_FALSE(mixer.isMusicPlaying());
  }
  // What closed in the background has closed with the backend, SDL's sound with it.
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // The damaged file is named once, when it was played; one never played says nothing.
  std::vector<std::string> printed = lines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(printed.size(), 1u) << testing::PrintToString(printed);
  EXPECT_NE(printed[0].find("damaged.mp3"), std::string::npos) << printed[0];
}

// The size in bytes of the buffer SDL_mixer fills at each turn of the audio thread. Where the driver
// takes another size, SDL converts behind it: asked for 384 frames, the silent driver ran at 512.
std::atomic<std::promise<int>*> g_mixedBytes = nullptr;
void takeMixedBytes(void*, Uint8*, int bytes) {
  if (std::promise<int>* promise = g_mixedBytes.exchange(nullptr)) promise->set_value(bytes);
}

TEST_F(MixerAudioBackendTest, TheDeviceMixesInBuffersOfTheSizeItsDriverTakes) {
  // 16-bit stereo: four bytes a frame. The silent driver takes powers of two only; the file driver,
  // like the sound servers, takes any size.
  struct Case {
    const char* driver;
    int frames;
  };
  setenv("SDL_DISKAUDIOFILE", (folder_ / "mixed.raw").c_str(), 1);
  for (Case c : {Case{"dummy", 256}, Case{"disk", 384}}) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    kelp::MixerAudioBackend mixer(files_);
    ASSERT_FALSE(mixer.isSilent());
    std::promise<int> mixed;
    std::future<int> bytes = mixed.get_future();
    g_mixedBytes = &mixed;
    Mix_SetPostMix(takeMixedBytes, nullptr);
    std::future_status status = bytes.wait_for(std::chrono::seconds(10));
    // Unhooked before anything can fail, so that the audio thread never sees `mixed` gone.
    Mix_SetPostMix(nullptr, nullptr);
    g_mixedBytes = nullptr;
    ASSERT_EQ(status, std::future_status::ready);
    EXPECT_EQ(bytes.get(), c.frames * 4);
  }
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(MixerAudioBackendTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  kelp::WorkerPool workers(2);
  // Opened at once, and in the background with music and a preload asked before the opening failed.
  for (kelp::WorkerPool* pool : {static_cast<kelp::WorkerPool*>(nullptr), &workers}) {
    SCOPED_TRACE(pool ? "in the background" : "at once");
    testing::internal::CaptureStderr();
    {
      kelp::MixerAudioBackend mixer(files_, pool);
      mixer.playMusic("tone.wav", true);
      mixer.preloadEffect("short.wav");
      EXPECT_TRUE(mixer.isSilent());
      mixer.playMusic("tone.wav", true);
      EXPECT_FALSE(mixer.isMusicPlaying());
      mixer.preloadEffect("tone.wav");
      EXPECT_EQ(mixer.playEffect("tone.wav"), 0);
      EXPECT_EQ(mixer.playEffect("short.wav"), 0);
      EXPECT_EQ(mixer.playEffect("music/99.mp3"), 0);
      mixer.pauseMusic();
      mixer.resumeMusic();
      mixer.stopAllEffects();
      mixer.setMusicVolume(0.5f);
    }
    std::vector<std::string> printed = lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(printed.size(), 1u) << testing::PrintToString(printed);
    EXPECT_NE(printed[0].find("no audio device"), std::string::npos) << printed[0];
  }
}

}  // namespace
