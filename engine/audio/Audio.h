#pragma once
// The engine's audio service: background music and sound effects by file name.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace kelp {

/// Music and effects over a backend: the mixer in the program, a recording backend in tests.
class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend);

  void playMusic(const std::string& file, bool loop = true);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  bool isMusicPlaying() const;

  /// Plays the effect once; returns an id above 0, or 0 when nothing plays.
  int playEffect(const std::string& file);
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();

  /// Volumes run from 0 to 1; values outside are clamped. Both start at 1.
  float musicVolume() const { return musicVolume_; }
  void setMusicVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  /// See AudioBackend::beginClose: the program ends, its sound goes silent for good.
  void beginClose() { backend_->beginClose(); }

  AudioBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace kelp
