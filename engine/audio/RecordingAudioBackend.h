#pragma once
// An audio backend that makes no sound and remembers every request, for tests.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace kelp {

enum class AudioRequestKind {
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  PlayEffect,
  PreloadEffect,
  UnloadEffect,
  StopAllEffects,
  PauseAllEffects,
  ResumeAllEffects,
  SetMusicVolume,
  SetEffectsVolume,
};

/// One request as the backend received it. `file` is empty and `loop` false where they don't apply;
/// `volume` is only meaningful for the two volume requests.
struct AudioRequest {
  AudioRequestKind kind;
  std::string file;
  bool loop = false;
  float volume = 0.0f;
  bool operator==(const AudioRequest&) const = default;
};

/// Records requests in the order they arrive and keeps the music's play state like a real device would.
class RecordingAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }

  /// Ids count up from 1.
  int playEffect(const std::string& file) override;
  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  void setMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;

  const std::vector<AudioRequest>& requests() const { return requests_; }
  void clear() { requests_.clear(); }

 private:
  void record(AudioRequestKind kind, const std::string& file = {}, bool loop = false, float volume = 0.0f);

  std::vector<AudioRequest> requests_;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  int lastEffectId_ = 0;
};

}  // namespace kelp
